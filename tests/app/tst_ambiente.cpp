// Where the registration lives: the program folder when a new file can be
// created there, otherwise the per-user folder, which takes the program
// folder's registration along once.
#include "TestUtil.h"

#include "app/Ambiente.h"
#include "app/TravaCadastro.h"
#include "data/ArquivoIni.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QtTest>

namespace {
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

void escrever(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every entry of a folder, hidden ones included: no probe is left behind.
QStringList entradas(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
}

class TstAmbiente : public QObject {
    Q_OBJECT
private slots:
    void decisao_data();
    void decisao();
    void decididaNaPartida();
    void destinoPadrao();
    void nomesComAcentosEBrancos();
    void travaDeixadaComONossoNumero();
};

void TstAmbiente::decisao_data()
{
    QTest::addColumn<bool>("somenteLeitura");
    QTest::addColumn<QByteArray>("iniPrograma");  // "" = none
    QTest::addColumn<QByteArray>("iniUsuario");   // "" = none
    QTest::addColumn<QString>("usuario");         // per-user folder below the temporary one; "@" below the program folder
    QTest::addColumn<QString>("esperado");        // "programa" or "usuario"
    QTest::addColumn<QByteArray>("depoisUsuario"); // the per-user Vilgo.ini afterwards

    const QByteArray a = "[FORNECEDOR]\r\nCodigo=111.444.777-35\r\n";
    const QByteArray b = "[FORNECEDOR]\r\nCodigo=418.736.205-35\r\n";
    const QByteArray nada = "(ausente)";
    QTest::newRow("pasta gravável: como sempre") << false << a << QByteArray() << "" << "programa" << nada;
    QTest::newRow("somente leitura: pasta do usuário criada") << true << QByteArray() << QByteArray()
                                                              << "nova/Tabrel" << "usuario" << nada;
    QTest::newRow("somente leitura: cadastro trazido uma vez") << true << a << QByteArray() << "" << "usuario" << a;
    QTest::newRow("somente leitura: o do usuário prevalece") << true << a << b << "" << "usuario" << b;
    QTest::newRow("somente leitura: usuário com acentos e brancos")
        << true << a << QByteArray() << "José da Silva/Ficha Eletrônica de Cadastro" << "usuario" << a;
    QTest::newRow("somente leitura, usuário impossível: fica na pasta do programa")
        << true << a << QByteArray() << "@" << "programa" << nada;
}

void TstAmbiente::decisao()
{
    QFETCH(bool, somenteLeitura);
    QFETCH(QByteArray, iniPrograma);
    QFETCH(QByteArray, iniUsuario);
    QFETCH(QString, usuario);
    QFETCH(QString, esperado);
    QFETCH(QByteArray, depoisUsuario);

    PastaTeste pasta(false);
    QString pastaUsuario = pasta.pastaUsuario();
    if (usuario == QLatin1String("@"))
        pastaUsuario = pasta.caminho() + QStringLiteral("/usuario");
    else if (!usuario.isEmpty())
        pastaUsuario += QLatin1Char('/') + usuario;
    Ambiente::definirPastaUsuario(pastaUsuario);
    if (!iniPrograma.isEmpty())
        escrever(pasta.arquivoIni(), iniPrograma);
    if (!iniUsuario.isEmpty())
        escrever(pastaUsuario + QStringLiteral("/Vilgo.ini"), iniUsuario);
    const QStringList antesPrograma = entradas(pasta.caminho());

    PastaSomenteLeitura protegida(pasta.caminho());
    if (somenteLeitura && !protegida.ativa())
        QSKIP("no way to make a folder read-only here (Windows: Program Files' access list, "
              "which Wine does not enforce; the per-user folder's names are in nomesComAcentosEBrancos)");
    if (!somenteLeitura)
        protegida.liberar();

    const QString decidida = Ambiente::decidirPastaCadastro();
    const QString pastaEsperada = esperado == QLatin1String("programa") ? pasta.caminho() : pastaUsuario;
    QCOMPARE(decidida, pastaEsperada);
    QCOMPARE(Ambiente::pastaCadastro(), pastaEsperada);
    QCOMPARE(Ambiente::arquivoCadastro(), pastaEsperada + QStringLiteral("/Vilgo.ini"));
    QCOMPARE(Ambiente::arquivoCadastroAnterior(), pastaEsperada + QStringLiteral("/Vilgo.anterior.ini"));
    // Reference files and help always come from the program folder.
    QCOMPARE(Ambiente::arquivoReferencia(QStringLiteral("MG.txt")), pasta.caminho() + QStringLiteral("/Dados/MG.txt"));
    QCOMPARE(Ambiente::arquivoAjuda(), pasta.caminho() + QStringLiteral("/Ajuda/Ajuda.txt"));

    QCOMPARE(QFileInfo(pastaUsuario).isDir(), esperado == QLatin1String("usuario") || usuario.isEmpty());
    QCOMPARE(ler(pastaUsuario + QStringLiteral("/Vilgo.ini")), depoisUsuario);
    protegida.liberar();
    // The program folder is as it was: its file untouched, no probe left.
    QCOMPARE(entradas(pasta.caminho()), antesPrograma);
    if (!iniPrograma.isEmpty())
        QCOMPARE(ler(pasta.arquivoIni()), iniPrograma);
    if (QFileInfo(pastaUsuario).isDir())
        QVERIFY(!entradas(pastaUsuario).join(QLatin1Char(' ')).contains(QStringLiteral("sonda")));
    // A writable program folder leaves the per-user folder alone.
    if (!somenteLeitura)
        QCOMPARE(entradas(pastaUsuario), QStringList());
}

// The place is decided at start-up and kept: a program folder that turns
// read-only later does not move the registration mid-run (its writes fail
// and say so); deciding again moves it.
void TstAmbiente::decididaNaPartida()
{
    PastaTeste pasta(false);
    QCOMPARE(Ambiente::pastaCadastro(), pasta.caminho());
    PastaSomenteLeitura protegida(pasta.caminho());
    if (!protegida.ativa())
        QSKIP("no way to make a folder read-only here (Windows: Program Files' access list, "
              "which Wine does not enforce)");
    QCOMPARE(Ambiente::pastaCadastro(), pasta.caminho());
    QCOMPARE(Ambiente::decidirPastaCadastro(), pasta.pastaUsuario());
    // Pointing a folder elsewhere (tests do) asks for a new decision.
    protegida.liberar();
    Ambiente::definirPastaPrograma(pasta.caminho());
    QCOMPARE(Ambiente::pastaCadastro(), pasta.caminho());
}

// "Salvar em Disco" proposes the root of the system drive on Windows, as
// the registration office expects, and the home folder elsewhere.
void TstAmbiente::destinoPadrao()
{
    Ambiente::definirDestinoCopia(QString());
#ifdef Q_OS_WIN
    QCOMPARE(Ambiente::destinoCopia(), QStringLiteral("c:\\Vilgo.ini"));
#else
    QCOMPARE(Ambiente::destinoCopia(), QDir::homePath() + QStringLiteral("/Vilgo.ini"));
#endif
}

// A registration folder named as Windows names a user's folders
// ("C:\Users\José da Silva\Área de Trabalho"), and a copy destination with
// a character outside the ANSI code page: read, written and copied.
void TstAmbiente::nomesComAcentosEBrancos()
{
    PastaTeste pasta(false);
    const QString programa = pasta.pastaUsuario() + QStringLiteral("/Users/José da Silva/Área de Trabalho/Tabrel");
    const QString copia = pasta.pastaUsuario() + QStringLiteral("/Cópia Łódź 登记/Vilgo.ini");
    QVERIFY(QDir().mkpath(programa));
    QVERIFY(QDir().mkpath(QFileInfo(copia).path()));
    Ambiente::definirPastaPrograma(programa);
    QCOMPARE(Ambiente::decidirPastaCadastro(), programa);
    QCOMPARE(Ambiente::arquivoCadastro(), programa + QStringLiteral("/Vilgo.ini"));

    escrever(Ambiente::arquivoCadastro(), "[FORNECEDOR]\r\nRazaoNm=Jos\xE9\r\n");
    ArquivoIni ini(Ambiente::arquivoCadastro());
    QCOMPARE(ini.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm")), QStringLiteral("José"));
    ini.gravarTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Bairro"), QStringLiteral("Área Central"));
    const QByteArray esperado = "[FORNECEDOR]\r\nRazaoNm=Jos\xE9\r\nBairro=\xC1rea Central\r\n";
    QCOMPARE(ler(Ambiente::arquivoCadastro()), esperado);
    QString motivo;
    QVERIFY2(ArquivoIni::copiar(Ambiente::arquivoCadastro(), copia, &motivo), qPrintable(motivo));
    QCOMPARE(ler(copia), esperado);
    QCOMPARE(entradas(programa), QStringList{QStringLiteral("Vilgo.ini")});
}

QTEST_GUILESS_MAIN(TstAmbiente)
// A lock file naming this process was left by an earlier copy whose process
// id this one received (Wine hands the id of a process just ended to the
// next one): it is taken over. A lock this process really holds is not.
void TstAmbiente::travaDeixadaComONossoNumero()
{
    PastaTeste pasta;
    const QString caminho = TravaCadastro::caminhoDaTrava(pasta.arquivoIni());
    QByteArray deixada;
    {
        QLockFile anterior(caminho);
        QVERIFY(anterior.tryLock(0));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        deixada = f.readAll();
    }
    QVERIFY(!QFile::exists(caminho));
    escrever(caminho, deixada);

    TravaCadastro trava(pasta.arquivoIni());
    QVERIFY(trava.obtida());
    QVERIFY(!trava.ocupadaPorOutro());

    TravaCadastro segunda(pasta.arquivoIni());
    QVERIFY(!segunda.obtida());
    QVERIFY(segunda.ocupadaPorOutro());
}

#include "tst_ambiente.moc"
