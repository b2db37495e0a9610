#include "data/ArquivoIni.h"
#include "data/Erros.h"
#include "TestUtil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreverBytes(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The crash test's states: every key holds the same value, whose length
// varies from state to state so the file size changes too.
constexpr int kChavesEstado = 20;
QString valorEstado(int k) { return QString(k % 17, QLatin1Char('x')) + QString::number(k); }

void gravarEstado(ArquivoIni &ini, int k)
{
    LoteIni lote(ini);
    for (int i = 0; i < kChavesEstado; ++i)
        ini.gravarTexto(QStringLiteral("S%1").arg(i / 5), QStringLiteral("K%1").arg(i), valorEstado(k));
    lote.concluir();
}

// Child process of the crash test: rewrites the file until it is killed.
int filhoGravador(const QString &caminho)
{
    ArquivoIni ini(caminho);
    for (int k = 0;; ++k) {
        gravarEstado(ini, k);
        if (k == 0) {
            std::fputs("pronto\n", stdout);
            std::fflush(stdout);
        }
    }
}

#ifdef Q_OS_UNIX
// Lowers the largest file this process may write, so a write fails as it
// would on a full disk (root ignores permission bits, not this limit).
class LimiteTamanho {
public:
    explicit LimiteTamanho(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit novo = m_antes;
        novo.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &novo);
    }
    ~LimiteTamanho() { ::setrlimit(RLIMIT_FSIZE, &m_antes); }
private:
    rlimit m_antes;
};
#endif
// Windows has no per-process file size limit; a full disk shows there as
// ERROR_DISK_FULL from WriteFile or FlushFileBuffers, which the store
// reports like any refused write. What Windows adds, another program
// holding the file, is held below.

#ifdef Q_OS_WIN
std::wstring nativo(const QString &caminho) { return QDir::toNativeSeparators(caminho).toStdWString(); }

// The file open without sharing anything, as an antivirus or an indexer
// may hold it for a moment.
class Retido {
public:
    explicit Retido(const QString &caminho)
        : m_h(CreateFileW(nativo(caminho).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~Retido() { soltar(); }
    bool retido() const { return m_h != INVALID_HANDLE_VALUE; }
    void soltar()
    {
        if (m_h != INVALID_HANDLE_VALUE)
            CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
    }
private:
    HANDLE m_h;
};
#endif

[[maybe_unused]] bool pastaAceitaEscrita(const QString &pasta)
{
    QFile sonda(pasta + QStringLiteral("/.sonda"));
    const bool ok = sonda.open(QIODevice::WriteOnly);
    if (ok)
        sonda.remove();
    return ok;
}

} // namespace

class TstArquivoIni : public QObject {
    Q_OBJECT
private slots:
    void idaEVolta_data();
    void idaEVolta();
    void posicaoDasLinhas();
    void secaoPresenteSoComChave();
    void nomesSemDistincaoDeCaixa();
    void corte2047_data();
    void corte2047();
    void windows1252();
    void finsDeLinha_data();
    void finsDeLinha();
    void arquivoAusente();
    void utf8ComMarca_data();
    void utf8ComMarca();
    void utf8Conversao_data();
    void utf8Conversao();
    void naoComum_data();
    void naoComum();
    void dispositivosWindows_data();
    void dispositivosWindows();
    void secoesNumeradas_data();
    void secoesNumeradas();
    void limiteNumeradas();
    void alcasCompartilhadas();
    void edicaoPorForaDoPrograma();
    void lote();
    void loteAninhadoEDescartado();
    void escritaRecusada_data();
    void escritaRecusada();
    void loteRecusado();
    void arquivoRetidoPorOutroPrograma_data();
    void arquivoRetidoPorOutroPrograma();
    void permissoes();
    void quedaNoMeioDaEscrita();
};

// Values as the form writes them, read back through the layer, and the
// exact line on disk.
void TstArquivoIni::idaEVolta_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("lido");
    QTest::addColumn<QByteArray>("linha");

    QTest::newRow("data em branco") << "  /  /    " << "/  /" << QByteArray("V=  /  /    \r\n");
    QTest::newRow("cep em branco") << "     -    " << "-" << QByteArray("V=     -    \r\n");
    QTest::newRow("cep de oito digitos") << "30100-000 " << "30100-000" << QByteArray("V=30100-000 \r\n");
    QTest::newRow("vazio") << "" << "" << QByteArray("V=\r\n");
    QTest::newRow("tabulacoes") << "\tx\t" << "x" << QByteArray("V=\tx\t\r\n");
    QTest::newRow("igual no valor") << "a=b" << "a=b" << QByteArray("V=a=b\r\n");
    QTest::newRow("aspas ficam") << "\"x\"" << "\"x\"" << QByteArray("V=\"x\"\r\n");
    QTest::newRow("quebras viram brancos") << "Rua A\r\nCasa 2\nfundos\r" << "Rua A  Casa 2 fundos"
                                          << QByteArray("V=Rua A  Casa 2 fundos \r\n");
}

void TstArquivoIni::idaEVolta()
{
    QFETCH(QString, valor);
    QFETCH(QString, lido);
    QFETCH(QByteArray, linha);
    PastaTeste pasta(false);
    {
        ArquivoIni ini(pasta.arquivoIni());
        ini.gravarTexto(QStringLiteral("ENDERECO"), QStringLiteral("V"), valor);
        QCOMPARE(ini.lerTexto(QStringLiteral("ENDERECO"), QStringLiteral("V")), lido);
    }
    QCOMPARE(pasta.bytesIni(), QByteArray("[ENDERECO]\r\n") + linha);
    // A fresh parse of the file agrees with what the handle said.
    QCOMPARE(ArquivoIni(pasta.arquivoIni()).lerTexto(QStringLiteral("ENDERECO"), QStringLiteral("V")), lido);
}

void TstArquivoIni::posicaoDasLinhas()
{
    PastaTeste pasta(false);
    pasta.escreverIni("; feito a mao\r\n"
                      "[A]\r\n"
                      "  Chave = 1\r\n"
                      "\r\n"
                      "[B]\r\n"
                      "y=2\r\n");
    ArquivoIni ini(pasta.arquivoIni());
    ini.gravarTexto(QStringLiteral("A"), QStringLiteral("nova"), QStringLiteral("3"));   // after the last key of A
    ini.gravarTexto(QStringLiteral("a"), QStringLiteral("CHAVE"), QStringLiteral("9"));  // in place, spelling kept
    ini.gravarTexto(QStringLiteral("C"), QStringLiteral("k"), QStringLiteral("v"));      // new section at the end
    ini.gravarTexto(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral(" 4 "));
    QCOMPARE(pasta.bytesIni(), QByteArray("; feito a mao\r\n"
                                          "[A]\r\n"
                                          "  Chave =9\r\n"
                                          "nova=3\r\n"
                                          "\r\n"
                                          "[B]\r\n"
                                          "y=2\r\n"
                                          "z= 4 \r\n"
                                          "[C]\r\n"
                                          "k=v\r\n"));
    QCOMPARE(ini.listarSecoes(), (QStringList{"A", "B", "C"}));

    ini.removerChave(QStringLiteral("A"), QStringLiteral("chave"));
    ini.removerSecao(QStringLiteral("B"));
    ini.removerSecao(QStringLiteral("NAOHA"));
    ini.removerChave(QStringLiteral("C"), QStringLiteral("naoha"));
    QCOMPARE(pasta.bytesIni(), QByteArray("; feito a mao\r\n"
                                          "[A]\r\n"
                                          "nova=3\r\n"
                                          "\r\n"
                                          "[C]\r\n"
                                          "k=v\r\n"));
}

void TstArquivoIni::secaoPresenteSoComChave()
{
    PastaTeste pasta(false);
    pasta.escreverIni("[VAZIA]\r\n; nada\r\n[CHEIA]\r\nk=\r\n[DUPLA]\r\n[DUPLA]\r\nx=1\r\n");
    ArquivoIni ini(pasta.arquivoIni());
    QVERIFY(!ini.secaoExiste(QStringLiteral("VAZIA")));
    QVERIFY(ini.secaoExiste(QStringLiteral("CHEIA")));   // an empty value is still a key
    QVERIFY(!ini.secaoExiste(QStringLiteral("AUSENTE")));
    // A repeated header is ignored: the first block is the section.
    QVERIFY(!ini.secaoExiste(QStringLiteral("DUPLA")));
    QCOMPARE(ini.listarSecoes(), (QStringList{"VAZIA", "CHEIA", "DUPLA"}));
    ini.removerChave(QStringLiteral("CHEIA"), QStringLiteral("k"));
    QVERIFY(!ini.secaoExiste(QStringLiteral("CHEIA")));
    ini.gravarTexto(QStringLiteral("VAZIA"), QStringLiteral("k"), QString());
    QVERIFY(ini.secaoExiste(QStringLiteral("VAZIA")));
    QCOMPARE(pasta.bytesIni(), QByteArray("[VAZIA]\r\nk=\r\n; nada\r\n[CHEIA]\r\n[DUPLA]\r\n[DUPLA]\r\nx=1\r\n"));
    // Removing a section takes every block of it.
    ini.removerSecao(QStringLiteral("dupla"));
    QCOMPARE(pasta.bytesIni(), QByteArray("[VAZIA]\r\nk=\r\n; nada\r\n[CHEIA]\r\n"));
}

void TstArquivoIni::nomesSemDistincaoDeCaixa()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas({"[SISTEMA]", "QtdeDocs=14", "[ENDEREÇO]", "Município=x"});
    ArquivoIni ini(pasta.arquivoIni());
    QCOMPARE(ini.lerTexto(QStringLiteral("sistema"), QStringLiteral("qtdedocs")), QStringLiteral("14"));
    QCOMPARE(ini.lerTexto(QStringLiteral(" Sistema "), QStringLiteral("QTDEDOCS")), QStringLiteral("14"));
    QCOMPARE(ini.lerTexto(QStringLiteral("endereço"), QStringLiteral("MUNICÍPIO")), QStringLiteral("x"));
    QVERIFY(ini.secaoExiste(QStringLiteral("Sistema")));
    ini.gravarTexto(QStringLiteral("sistema"), QStringLiteral("QTDEDOCS"), QStringLiteral("6"));
    ini.removerSecao(QStringLiteral("ENDEREÇO"));
    QCOMPARE(linhasDeBytes(pasta.bytesIni()), (QStringList{"[SISTEMA]", "QtdeDocs=6"}));
}

void TstArquivoIni::corte2047_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("lido");
    QTest::newRow("2047") << 2047 << 2047;
    QTest::newRow("2048") << 2048 << 2047;
    QTest::newRow("70000") << 70000 << 2047;
}

void TstArquivoIni::corte2047()
{
    QFETCH(int, tamanho);
    QFETCH(int, lido);
    PastaTeste pasta(false);
    ArquivoIni ini(pasta.arquivoIni());
    QString valor;
    for (int i = 0; i < tamanho; ++i)
        valor += QChar(u'a' + i % 26);
    ini.gravarTexto(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("  ") + valor);
    QCOMPARE(ini.lerTexto(QStringLiteral("S"), QStringLiteral("k")), valor.left(lido));
    // The file holds the whole value.
    QCOMPARE(pasta.bytesIni().size(), qsizetype(strlen("[S]\r\nk=  \r\n")) + tamanho);
}

void TstArquivoIni::windows1252()
{
    PastaTeste pasta(false);
    ArquivoIni ini(pasta.arquivoIni());
    ini.gravarTexto(QStringLiteral("ENDERECO"), QStringLiteral("RuaAvPc"), QStringLiteral("Rua das Acácias, 100"));
    ini.gravarTexto(QStringLiteral("X"), QStringLiteral("fora"), QString::fromUtf8("€ 中 😀 Ž"));
    QCOMPARE(pasta.bytesIni(), QByteArray("[ENDERECO]\r\nRuaAvPc=Rua das Ac\xE1" "cias, 100\r\n"
                                          "[X]\r\nfora=\x80 ? ? \x8E\r\n"));
    QCOMPARE(ini.lerTexto(QStringLiteral("ENDERECO"), QStringLiteral("RuaAvPc")), QStringLiteral("Rua das Acácias, 100"));
    QCOMPARE(ini.lerTexto(QStringLiteral("X"), QStringLiteral("fora")), QString::fromUtf8("€ ? ? Ž"));

    // Every byte but the line ends, hand-written into the file: it reads as
    // the code page says (the undefined ones as the C1 control of the same
    // number) and survives a rewrite of the file byte for byte, in a key
    // and in a line that is not a key.
    QByteArray todos;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            todos.append(char(b));
    const QByteArray naoChave = QByteArray(todos).replace('=', "");
    pasta.escreverIni("[T]\r\nk=" + todos + "\r\n" + naoChave + "\r\n");
    // The code page's own table for 0x80-0x9F (0 where it defines nothing);
    // from 0xA0 on it agrees with Latin-1.
    static const char16_t k80a9F[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QString esperado;
    for (const char c : todos) {
        const uchar b = uchar(c);
        const char16_t definido = b >= 0x80 && b < 0xA0 ? k80a9F[b - 0x80] : char16_t(b);
        esperado += QChar(definido ? definido : char16_t(b));
    }
    QCOMPARE(ini.lerTexto(QStringLiteral("T"), QStringLiteral("k")), esperado);
    ini.gravarTexto(QStringLiteral("T"), QStringLiteral("z"), QStringLiteral("1"));
    QCOMPARE(pasta.bytesIni(), QByteArray("[T]\r\nk=" + todos + "\r\nz=1\r\n" + naoChave + "\r\n"));
    // And what was read writes back as the same bytes.
    ini.gravarTexto(QStringLiteral("T"), QStringLiteral("copia"), esperado);
    QCOMPARE(lerBytes(pasta.arquivoIni()).split('\n').at(3), "copia=" + todos + "\r");
}

void TstArquivoIni::finsDeLinha_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::newRow("so LF") << QByteArray("[A]\nk=1\n\n[B]\ny=2\n");
    QTest::newRow("so CR") << QByteArray("[A]\rk=1\r\r[B]\ry=2\r");
    QTest::newRow("misturado sem fim") << QByteArray("[A]\r\nk=1\n\r[B]\ry=2");
}

void TstArquivoIni::finsDeLinha()
{
    QFETCH(QByteArray, arquivo);
    PastaTeste pasta(false);
    pasta.escreverIni(arquivo);
    ArquivoIni ini(pasta.arquivoIni());
    QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    QCOMPARE(ini.lerTexto(QStringLiteral("B"), QStringLiteral("y")), QStringLiteral("2"));
    ini.gravarTexto(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("3"));
    QCOMPARE(pasta.bytesIni(), QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\ny=2\r\nz=3\r\n"));
}

void TstArquivoIni::arquivoAusente()
{
    PastaTeste pasta(false);
    ArquivoIni ini(pasta.arquivoIni());
    QCOMPARE(ini.lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("QtdeDocs")), QString());
    QVERIFY(!ini.secaoExiste(QStringLiteral("FORNECEDOR")));
    QCOMPARE(ini.listarSecoes(), QStringList());
    ini.removerChave(QStringLiteral("SISTEMA"), QStringLiteral("QtdeDocs"));
    ini.removerSecao(QStringLiteral("SISTEMA"));
    ini.removerSecoesNumeradas(QStringLiteral("DOCS"), QStringLiteral("5"));
    QVERIFY(!pasta.iniExiste());
    ini.gravarTexto(QStringLiteral("SISTEMA"), QStringLiteral("QtdeDocs"), QStringLiteral("6"));
    QCOMPARE(pasta.bytesIni(), QByteArray("[SISTEMA]\r\nQtdeDocs=6\r\n"));
    // Removing everything leaves an empty file.
    ini.removerSecao(QStringLiteral("SISTEMA"));
    QVERIFY(pasta.iniExiste());
    QCOMPARE(pasta.bytesIni(), QByteArray());
    // The file deleted behind the program's back reads as missing again.
    ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
    QVERIFY(QFile::remove(pasta.arquivoIni()));
    QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QString());
    ini.gravarTexto(QStringLiteral("B"), QStringLiteral("k"), QStringLiteral("2"));
    QCOMPARE(pasta.bytesIni(), QByteArray("[B]\r\nk=2\r\n"));
}

// The worked example re-saved by an editor as UTF-8 with its byte-order
// mark, under a handle that was already open: every value reads as in the
// Windows-1252 file, and the first change (through any handle) writes the
// file back in Windows-1252 with CR LF.
void TstArquivoIni::utf8ComMarca_data()
{
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("valor"); // null: the section is removed
    QTest::addColumn<QStringList>("esperado");

    const QStringList exemplo = exemploEmpresa();
    QTest::newRow("mesmo valor") << "FORNECEDOR" << "RazaoNm" << "Construtora Exemplo Ltda" << exemplo;
    QStringList comChave = exemplo;
    comChave.insert(comChave.indexOf(QStringLiteral("QtdeEntClass=3")) + 1, QStringLiteral("QtdeMaisDoc=0"));
    QTest::newRow("outra chave") << "SISTEMA" << "QtdeMaisDoc" << "0" << comChave;
    QTest::newRow("seção removida") << "REPRE1" << "" << QString() << exemplo.mid(0, exemplo.indexOf(QStringLiteral("[REPRE1]")));
}

void TstArquivoIni::utf8ComMarca()
{
    QFETCH(QString, secao);
    QFETCH(QString, chave);
    QFETCH(QString, valor);
    QFETCH(QStringList, esperado);
    const QStringList exemplo = exemploEmpresa();
    PastaTeste pasta(false);
    pasta.escreverIni(linhasCp1252(exemplo));
    ArquivoIni aberta(pasta.arquivoIni());
    QCOMPARE(aberta.lerTexto(QStringLiteral("ENDERECO"), QStringLiteral("RuaAvPc")), QStringLiteral("Rua das Acácias, 100"));
    QVERIFY(!aberta.lidoComoUtf8());

    pasta.escreverIni(linhasUtf8ComMarca(exemplo));
    ArquivoIni ini(pasta.arquivoIni());
    QVERIFY(ini.lidoComoUtf8());
    QVERIFY(aberta.lidoComoUtf8());
    QStringList secoes;
    QString atual;
    for (const QString &l : exemplo) {
        if (l.startsWith(QLatin1Char('['))) {
            atual = l.mid(1, l.size() - 2);
            secoes << atual;
            QVERIFY(ini.secaoExiste(atual));
            continue;
        }
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        QCOMPARE(ini.lerTexto(atual, l.left(igual)), l.mid(igual + 1).trimmed());
    }
    QCOMPARE(ini.listarSecoes(), secoes);

    if (valor.isNull())
        aberta.removerSecao(secao);
    else
        aberta.gravarTexto(secao, chave, valor);
    QCOMPARE(pasta.bytesIni(), linhasCp1252(esperado));
    QVERIFY(!ini.lidoComoUtf8());
    QVERIFY(!aberta.lidoComoUtf8());
    QCOMPARE(ini.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RespLegal")), QStringLiteral("João Exemplo"));
}

// What a UTF-8 file turns into. Characters the code page cannot hold read
// (and are written back) as "?", as typed text is; bytes that are not
// UTF-8 after all are kept as Windows-1252, so nothing is lost; without the
// mark the file is Windows-1252 as always.
void TstArquivoIni::utf8Conversao_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("lido");        // S/k
    QTest::addColumn<QByteArray>("regravado"); // after writing S/z=1

    const QByteArray marca("\xEF\xBB\xBF");
    QTest::newRow("acentos e símbolos") << marca + "[S]\r\nk=Ac\xC3\xA1" "cias \xE2\x82\xAC \xC5\xBD\xC2\xA0!\r\n" << true
                                        << QString::fromUtf8("Acácias € Ž\u00A0!")
                                        << QByteArray("[S]\r\nk=Ac\xE1" "cias \x80 \x8E\xA0!\r\nz=1\r\n");
    QTest::newRow("fora do código") << marca + "[s]\r\nk=\xE4\xB8\xAD \xF0\x9F\x98\x80 \xC4\xB1 \xEF\xBB\xBF.\r\n" << true
                                    << "? ? ? ?." << QByteArray("[s]\r\nk=? ? ? ?.\r\nz=1\r\n");
    // A lone Windows-1252 letter, a cut sequence, an overlong form, an
    // encoded surrogate.
    QTest::newRow("bytes que não são UTF-8")
        << marca + "[S]\nk=Ac\xE1" "cias \xC0\xAF \xED\xA0\x80 \xC3" << true
        << QString::fromUtf8("Acácias À¯ í\u00A0€ Ã")
        << QByteArray("[S]\r\nk=Ac\xE1" "cias \xC0\xAF \xED\xA0\x80 \xC3\r\nz=1\r\n");
    QTest::newRow("só a marca") << marca << true << "" << QByteArray("[S]\r\nz=1\r\n");
    QTest::newRow("marca repetida") << marca + marca + "[S]\r\nk=1\r\n" << true << "1"
                                    << QByteArray("[S]\r\nk=1\r\nz=1\r\n");
    QTest::newRow("UTF-8 sem marca") << QByteArray("[S]\r\nk=Ac\xC3\xA1" "cias\r\n") << false
                                     << QString::fromUtf8("AcÃ¡cias") << QByteArray("[S]\r\nk=Ac\xC3\xA1" "cias\r\nz=1\r\n");
}

void TstArquivoIni::utf8Conversao()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(bool, utf8);
    QFETCH(QString, lido);
    QFETCH(QByteArray, regravado);
    PastaTeste pasta(false);
    pasta.escreverIni(arquivo);
    ArquivoIni ini(pasta.arquivoIni());
    QCOMPARE(ini.lidoComoUtf8(), utf8);
    QCOMPARE(ini.lerTexto(QStringLiteral("S"), QStringLiteral("k")), lido);
    ini.gravarTexto(QStringLiteral("S"), QStringLiteral("z"), QStringLiteral("1"));
    QCOMPARE(pasta.bytesIni(), regravado);
    QVERIFY(!ini.lidoComoUtf8());
}

// A path that holds no regular file. The handle was opened on a good file
// that is then replaced: every read and change throws ErroLeitura naming
// the file and the reason, at once (a pipe is never opened, /dev/zero never
// read), removing a key stays silent, and nothing is written over it; once
// a regular file is back the same handle reads it. "@" is the folder.
void TstArquivoIni::naoComum_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo"); // empty: readable
#ifdef Q_OS_UNIX
    // Windows: devices and pipes in dispositivosWindows; a symbolic link
    // needs a privilege a standard user lacks (QFile::link makes a
    // shortcut there, which is a file of its own).
    QTest::newRow("pipe") << "pipe" << "Ele é um pipe (FIFO), não um arquivo comum.";
    QTest::newRow("link para pipe") << "link para pipe" << "Ele é um link para @/fila, que é um pipe (FIFO), não um arquivo comum.";
    QTest::newRow("link para /dev/zero") << "zero" << "Ele é um link para /dev/zero, que é um dispositivo, não um arquivo comum.";
#endif
    QTest::newRow("pasta") << "pasta" << "Ele é uma pasta, não um arquivo comum.";
    QTest::newRow("16 MB e um byte") << "grande" << "Ele tem mais de 16 MB, grande demais para um arquivo de cadastro.";
    QTest::newRow("16 MB exatos") << "limite" << "";
#ifdef Q_OS_UNIX
    QTest::newRow("link para arquivo comum") << "link" << "";
#endif
}

void TstArquivoIni::naoComum()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    PastaTeste pasta(false);
    const QString caminho = pasta.arquivoIni();
    const QString fila = pasta.caminho() + QStringLiteral("/fila");
    const QString alvo = pasta.caminho() + QStringLiteral("/alvo.ini");
    motivo.replace(QLatin1Char('@'), pasta.caminho());
    pasta.escreverIniLinhas({"[A]", "k=1"});
    ArquivoIni ini(caminho);
    QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));

    Vigia vigia(20);
    QVERIFY(QFile::remove(caminho));
#ifdef Q_OS_UNIX
    if (caso == u"pipe" || caso == u"link para pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(caso == u"pipe" ? caminho : fila).constData(), 0600), 0);
    if (caso == u"link para pipe")
        QVERIFY(QFile::link(fila, caminho));
    if (caso == u"zero")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), caminho));
#else
    Q_UNUSED(fila);
#endif
    if (caso == u"pasta")
        QVERIFY(QDir().mkdir(caminho));
    if (caso == u"grande" || caso == u"limite") {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(ArquivoIni::kTamanhoMaximoArquivo + (caso == u"grande" ? 1 : 0)));
    }
    if (caso == u"link") {
        escreverBytes(alvo, "[A]\r\nk=2\r\n");
        QVERIFY(QFile::link(alvo, caminho));
    }
    const QFileInfo antes(caminho);

    if (motivo.isEmpty()) {
        // Read as a registration file like any other.
        QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), caso == u"link" ? QStringLiteral("2") : QString());
        if (caso == u"link") {
            // Written through the link: the link stays, its target changes.
            ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("3"));
            QVERIFY(QFileInfo(caminho).isSymLink());
            QCOMPARE(lerBytes(alvo), QByteArray("[A]\r\nk=3\r\n"));
        }
        return;
    }

    const QString texto = QStringLiteral("Não foi possível ler o arquivo de cadastro %1. %2")
                              .arg(QDir::toNativeSeparators(caminho), motivo);
    int falhas = 0;
    auto confere = [&](const char *nome, const std::function<void()> &operacao) {
        try {
            operacao();
            QFAIL(qPrintable(QStringLiteral("no error from ") + QLatin1String(nome)));
        } catch (const ErroLeitura &e) {
            QCOMPARE(e.texto(), texto);
            QCOMPARE(e.caminho(), QDir::toNativeSeparators(caminho));
            QCOMPARE(e.motivo(), motivo);
            ++falhas;
        }
    };
    const QString a = QStringLiteral("A"), k = QStringLiteral("k");
    confere("lerTexto", [&] { ini.lerTexto(a, k); });
    confere("secaoExiste", [&] { ini.secaoExiste(a); });
    confere("listarSecoes", [&] { ini.listarSecoes(); });
    confere("limiteNumeradas", [&] { ini.limiteNumeradas(QStringLiteral("DOCS"), 3); });
    confere("nova alca", [&] { ArquivoIni(caminho).lerTexto(a, k); });
    confere("gravarTexto", [&] { ini.gravarTexto(a, k, QStringLiteral("2")); });
    confere("removerSecao", [&] { ini.removerSecao(a); });
    confere("removerSecoesNumeradas", [&] { ini.removerSecoesNumeradas(QStringLiteral("DOCS"), QStringLiteral("3")); });
    confere("lote", [&] {
        LoteIni lote(ini);
        ini.gravarTexto(a, k, QStringLiteral("2"));
        lote.concluir();
    });
    QCOMPARE(falhas, 9);
    ini.removerChave(a, k);
    QVERIFY(!ini.lidoComoUtf8());
    if (caso != u"pasta" && caso != u"grande") {
        // The copy to disk refuses such a target too.
        try {
            ArquivoIni::gravarAtomico(caminho, "x");
            QFAIL("no error");
        } catch (const ErroEscrita &e) {
            QCOMPARE(e.motivo(), motivo);
        }
    }

    // Still there as it was, and no temporary file left.
    const QFileInfo depois(caminho);
    QCOMPARE(depois.isSymLink(), antes.isSymLink());
    QCOMPARE(depois.symLinkTarget(), antes.symLinkTarget());
    QCOMPARE(depois.isFile(), antes.isFile());
    QCOMPARE(depois.isDir(), antes.isDir());
    QCOMPARE(depois.size(), antes.size());
    QCOMPARE(QDir(pasta.caminho()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).filter(QStringLiteral("Vilgo")),
             QStringList{QStringLiteral("Vilgo.ini")});

    // A regular file again: the same handle reads it and writes to it.
    if (caso == u"pasta")
        QVERIFY(QDir().rmdir(caminho));
    else
        QVERIFY(QFile::remove(caminho));
    QCOMPARE(ini.lerTexto(a, k), QString());
    ini.gravarTexto(a, k, QStringLiteral("4"));
    QCOMPARE(pasta.bytesIni(), QByteArray("[A]\r\nk=4\r\n"));
}

// Windows' own non-files: device names, which name the device in any
// folder, and named pipes. Neither is read (a console would wait for
// input), and neither is written over.
void TstArquivoIni::dispositivosWindows_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("NUL") << "@/NUL" << "Ele é um dispositivo, não um arquivo comum.";
    QTest::newRow("CON") << "@/CON" << "Ele é um dispositivo, não um arquivo comum.";
    QTest::newRow("nul.ini") << "@/nul.ini" << "Ele é um dispositivo, não um arquivo comum.";
    QTest::newRow("pipe") << "\\\\.\\pipe\\tabrel-teste" << "Ele é um pipe, não um arquivo comum.";
}

void TstArquivoIni::dispositivosWindows()
{
#ifndef Q_OS_WIN
    QSKIP("Windows device names and named pipes; Unix pipes and devices are in naoComum");
#else
    QFETCH(QString, nome);
    QFETCH(QString, motivo);
    PastaTeste pasta(false);
    nome.replace(QLatin1Char('@'), pasta.caminho());
    HANDLE servidor = INVALID_HANDLE_VALUE;
    if (nome.contains(QLatin1String("pipe"))) {
        nome += QString::number(GetCurrentProcessId());
        servidor = CreateNamedPipeW(nativo(nome).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 4, 0, 0, 0, nullptr);
        QVERIFY(servidor != INVALID_HANDLE_VALUE);
    }
    struct Fechar {
        HANDLE h;
        ~Fechar()
        {
            if (h != INVALID_HANDLE_VALUE)
                CloseHandle(h);
        }
    } fechar{servidor};

    Vigia vigia(20);
    ArquivoIni ini(nome);
    try {
        ini.lerTexto(QStringLiteral("A"), QStringLiteral("k"));
        QFAIL("no error from lerTexto");
    } catch (const ErroLeitura &e) {
        QCOMPARE(e.motivo(), motivo);
    }
    try {
        ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
        QFAIL("no error from gravarTexto");
    } catch (const ErroLeitura &e) {
        QCOMPARE(e.motivo(), motivo);
    }
    try {
        ArquivoIni::gravarAtomico(nome, "x");
        QFAIL("no error from gravarAtomico");
    } catch (const ErroEscrita &e) {
        QCOMPARE(e.motivo(), motivo);
    }
    // Nothing was made beside the device name.
    QCOMPARE(QDir(pasta.caminho()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
#endif
}

void TstArquivoIni::secoesNumeradas_data()
{
    QTest::addColumn<QString>("qtde");
    QTest::addColumn<QStringList>("restam");
    QTest::addColumn<bool>("erroConversao");

    const QStringList todas{"DOCS0", "Docs1", "DOCS2", "DOCS3", "DOCS01", "DOCSX", "OUTRA"};
    QTest::newRow("vazio") << "" << todas << false;
    QTest::newRow("negativo") << "-1" << todas << false;
    QTest::newRow("zero") << "0" << QStringList{"Docs1", "DOCS2", "DOCS3", "DOCS01", "DOCSX", "OUTRA"} << false;
    QTest::newRow("dois") << "2" << QStringList{"DOCS3", "DOCS01", "DOCSX", "OUTRA"} << false;
    QTest::newRow("brancos antes") << " 2" << QStringList{"DOCS3", "DOCS01", "DOCSX", "OUTRA"} << false;
    QTest::newRow("enorme") << "2147483647" << QStringList{"DOCS01", "DOCSX", "OUTRA"} << false;
    QTest::newRow("nao numerico") << "dois" << todas << true;
    QTest::newRow("branco depois") << "2 " << todas << true;
    QTest::newRow("so brancos") << " " << todas << true;
}

void TstArquivoIni::secoesNumeradas()
{
    QFETCH(QString, qtde);
    QFETCH(QStringList, restam);
    QFETCH(bool, erroConversao);
    PastaTeste pasta(false);
    QStringList linhas;
    for (const char *s : {"DOCS0", "Docs1", "DOCS2", "DOCS3", "DOCS01", "DOCSX", "OUTRA"})
        linhas << QStringLiteral("[%1]").arg(QLatin1String(s)) << QStringLiteral("CodDoc=01");
    pasta.escreverIniLinhas(linhas);
    const QByteArray antes = pasta.bytesIni();
    ArquivoIni ini(pasta.arquivoIni());
    if (erroConversao) {
        QVERIFY_THROWS_EXCEPTION(ErroConversao, ini.removerSecoesNumeradas(QStringLiteral("docs"), qtde));
        QCOMPARE(pasta.bytesIni(), antes);
    } else {
        ini.removerSecoesNumeradas(QStringLiteral("docs"), qtde);
    }
    QCOMPARE(ini.listarSecoes(), restam);
}

// Readers of a count walk only as far as a numbered section exists, so a
// huge hand-edited count does not walk billions of empty sections.
void TstArquivoIni::limiteNumeradas()
{
    PastaTeste pasta(false);
    QStringList linhas;
    for (const char *s : {"DOCS0", "Docs2", "DOCS01", "DOCSX", "ATIVIDADE0"})
        linhas << QStringLiteral("[%1]").arg(QLatin1String(s)) << QStringLiteral("CodDoc=01");
    pasta.escreverIniLinhas(linhas);
    ArquivoIni ini(pasta.arquivoIni());
    QCOMPARE(ini.limiteNumeradas(QStringLiteral("DOCS"), 14), 3);
    QCOMPARE(ini.limiteNumeradas(QStringLiteral("docs"), 2), 2);
    QCOMPARE(ini.limiteNumeradas(QStringLiteral("DOCS"), 2000000000), 3);
    QCOMPARE(ini.limiteNumeradas(QStringLiteral("ENTCLASSE"), 3), 0);
    QCOMPARE(ini.limiteNumeradas(QStringLiteral("DOCS"), -1), -1);
}

void TstArquivoIni::alcasCompartilhadas()
{
    PastaTeste pasta(false);
    ArquivoIni principal(pasta.arquivoIni());
    auto form = std::make_unique<ArquivoIni>(QDir(pasta.caminho()).filePath(QStringLiteral("./Vilgo.ini")));
    form->gravarTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo"), QStringLiteral("11.222.333/0001-81"));
    QVERIFY(principal.secaoExiste(QStringLiteral("FORNECEDOR")));
    QCOMPARE(principal.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo")), QStringLiteral("11.222.333/0001-81"));
    principal.removerSecao(QStringLiteral("FORNECEDOR"));
    QVERIFY(!form->secaoExiste(QStringLiteral("FORNECEDOR")));
    // Released and reopened around a copy (save to disk): nothing is lost.
    form->gravarTexto(QStringLiteral("TEL"), QStringLiteral("Ddd"), QStringLiteral("31"));
    form.reset();
    QCOMPARE(ArquivoIni(pasta.arquivoIni()).lerTexto(QStringLiteral("TEL"), QStringLiteral("Ddd")), QStringLiteral("31"));
}

void TstArquivoIni::edicaoPorForaDoPrograma()
{
    PastaTeste pasta(false);
    ArquivoIni ini(pasta.arquivoIni());
    ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
    QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    // Same size, same inode, written within the same clock tick: only the
    // bytes differ.
    for (const char *v : {"2", "3", "4"}) {
        pasta.escreverIni(QByteArray("[A]\r\nk=") + v + "\r\n");
        QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QLatin1String(v));
    }
    ini.gravarTexto(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("5"));
    QCOMPARE(pasta.bytesIni(), QByteArray("[A]\r\nk=4\r\nj=5\r\n"));
}

void TstArquivoIni::lote()
{
    // The same writes grouped and one by one give the same bytes.
    auto escrever = [](ArquivoIni &ini) {
        ini.gravarTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo"), QStringLiteral("x"));
        ini.gravarTexto(QStringLiteral("ENDERECO"), QStringLiteral("Cep"), QStringLiteral("     -    "));
        ini.gravarTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm"), QStringLiteral("y"));
        ini.removerChave(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo"));
        ini.gravarTexto(QStringLiteral("fornecedor"), QStringLiteral("codigo"), QStringLiteral("z"));
        ini.removerSecoesNumeradas(QStringLiteral("DOCS"), QStringLiteral("1"));
    };
    const QByteArray inicial = linhasCp1252({"; c", "[DOCS0]", "CodDoc=01", "[DOCS1]", "CodDoc=02", "[SISTEMA]", "QtdeDocs=2"});
    PastaTeste umAUm(false);
    umAUm.escreverIni(inicial);
    {
        ArquivoIni ini(umAUm.arquivoIni());
        escrever(ini);
    }

    PastaTeste agrupado(false);
    agrupado.escreverIni(inicial);
    ArquivoIni ini(agrupado.arquivoIni());
    ArquivoIni outra(agrupado.arquivoIni());
    {
        LoteIni lote(ini);
        escrever(ini);
        // Seen by every handle, not yet on disk.
        QCOMPARE(outra.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("codigo")), QStringLiteral("z"));
        QVERIFY(!outra.secaoExiste(QStringLiteral("DOCS0")));
        QCOMPARE(agrupado.bytesIni(), inicial);
        lote.concluir();
    }
    QCOMPARE(agrupado.bytesIni(), umAUm.bytesIni());
}

void TstArquivoIni::loteAninhadoEDescartado()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas({"[A]", "k=1"});
    const QByteArray inicial = pasta.bytesIni();
    ArquivoIni ini(pasta.arquivoIni());
    {
        LoteIni fora(ini);
        ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        try {
            LoteIni dentro(ini);
            ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("3"));
            throw ErroConversao(QStringLiteral("x"));
        } catch (const ErroConversao &) {
        }
        // Only the inner group's change was dropped.
        QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2"));
        {
            LoteIni dentro(ini);
            ini.gravarTexto(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("4"));
            dentro.concluir();
        }
        QCOMPARE(pasta.bytesIni(), inicial); // only the outermost group writes
        fora.concluir();
    }
    QCOMPARE(pasta.bytesIni(), QByteArray("[A]\r\nk=2\r\nj=4\r\n"));

    // A group left by an exception writes nothing and its changes are gone.
    try {
        LoteIni lote(ini);
        ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("9"));
        throw ErroConversao(QStringLiteral("x"));
    } catch (const ErroConversao &) {
    }
    QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2"));
    QCOMPARE(pasta.bytesIni(), QByteArray("[A]\r\nk=2\r\nj=4\r\n"));
    // An empty group writes nothing, not even a missing file.
    PastaTeste vazia(false);
    ArquivoIni nada(vazia.arquivoIni());
    LoteIni lote(nada);
    lote.concluir();
    QVERIFY(!vazia.iniExiste());
}

// Refusals that hold for root too.
void TstArquivoIni::escritaRecusada_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("pasta inexistente") << "pasta";
    QTest::newRow("pasta e um arquivo") << "arquivo";
#ifdef Q_OS_UNIX
    // Windows: no file size limit to bring one about (see LimiteTamanho).
    QTest::newRow("disco cheio") << "cheio";
#endif
}

void TstArquivoIni::escritaRecusada()
{
    QFETCH(QString, caso);
    PastaTeste pasta(false);
    QString caminho = pasta.arquivoIni();
    if (caso == QLatin1String("pasta"))
        caminho = pasta.caminho() + QStringLiteral("/naoha/Vilgo.ini");
    if (caso == QLatin1String("arquivo")) {
        escreverBytes(pasta.caminho() + QStringLiteral("/bloco"), "x");
        caminho = pasta.caminho() + QStringLiteral("/bloco/Vilgo.ini");
    }
    const QByteArray inicial("[A]\r\nk=1\r\n");
    if (caso == QLatin1String("cheio"))
        pasta.escreverIni(inicial);

    ArquivoIni ini(caminho);
    const QString mensagem = QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(caminho));
    auto confere = [&](const std::function<void()> &operacao) {
        try {
            operacao();
            QFAIL("no error");
        } catch (const ErroEscrita &e) {
            QCOMPARE(e.texto(), mensagem);
        }
        // Neither the file nor what the handles read has changed.
        QCOMPARE(lerBytes(caminho), caso == QLatin1String("cheio") ? inicial : QByteArray());
        QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")),
                 caso == QLatin1String("cheio") ? QStringLiteral("1") : QString());
        QVERIFY(!ini.secaoExiste(QStringLiteral("B")));
    };
#ifdef Q_OS_UNIX
    std::unique_ptr<LimiteTamanho> limite;
    if (caso == QLatin1String("cheio"))
        limite = std::make_unique<LimiteTamanho>(64);
#endif
    const QString grande(200, QLatin1Char('g'));
    confere([&] { ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), grande); });
    confere([&] { ini.gravarTexto(QStringLiteral("B"), QStringLiteral("k"), grande); });
#ifdef Q_OS_UNIX
    if (caso == QLatin1String("cheio")) {
        // Removals shrink the file, so they get through a full disk; make
        // the file larger than the limit allows first.
        limite.reset();
        pasta.escreverIni(inicial + "[C]\r\nk=" + QByteArray(100, 'c') + "\r\n");
        ini.lerTexto(QStringLiteral("A"), QStringLiteral("k"));
        limite = std::make_unique<LimiteTamanho>(64);
        try {
            ini.removerSecao(QStringLiteral("A"));
            QFAIL("no error");
        } catch (const ErroEscrita &e) {
            QCOMPARE(e.texto(), mensagem);
        }
        ini.removerChave(QStringLiteral("A"), QStringLiteral("k")); // never fails
        QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
        QCOMPARE(lerBytes(caminho).left(inicial.size()), inicial);
    } else
#endif
    {
        // Nothing to remove is no write and no error.
        ini.removerSecao(QStringLiteral("A"));
        ini.removerChave(QStringLiteral("A"), QStringLiteral("k"));
    }
    // No temporary file is left behind.
    QCOMPARE(QDir(pasta.caminho()).entryList(QDir::Files).filter(QStringLiteral("Vilgo.ini.")), QStringList());
}

// A group whose store is refused: a full disk on Unix, the file held by
// another program for longer than the store waits on Windows.
void TstArquivoIni::loteRecusado()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas({"[A]", "k=1"});
    const QByteArray inicial = pasta.bytesIni();
    ArquivoIni ini(pasta.arquivoIni());
    ArquivoIni outra(pasta.arquivoIni());
    {
        LoteIni lote(ini);
        ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        ini.gravarTexto(QStringLiteral("B"), QStringLiteral("k"), QString(200, QLatin1Char('b')));
#ifdef Q_OS_UNIX
        LimiteTamanho limite(64);
#else
        Retido retido(pasta.arquivoIni());
        QVERIFY(retido.retido());
#endif
        QVERIFY_THROWS_EXCEPTION(ErroEscrita, lote.concluir());
    }
    QCOMPARE(pasta.bytesIni(), inicial);
    QCOMPARE(outra.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    QVERIFY(!outra.secaoExiste(QStringLiteral("B")));
    // The next store goes through normally.
    ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("3"));
    QCOMPARE(pasta.bytesIni(), QByteArray("[A]\r\nk=3\r\n"));
}

// Windows: another program (an antivirus, the indexer) holds the file open
// without sharing it. The store waits for it up to 2 s: let go within that
// time, the store goes through; held longer, it is a refused write and the
// file stays as it was. On Unix a rename never waits for other holders.
void TstArquivoIni::arquivoRetidoPorOutroPrograma_data()
{
    QTest::addColumn<int>("soltaEmMs");
    QTest::addColumn<bool>("grava");
    // A file written a moment ago is read again before the store (its
    // times may not show a change yet): the read waits too.
    QTest::addColumn<bool>("recente");
    QTest::newRow("solto logo") << 500 << true << false;
    QTest::newRow("retido demais") << 4000 << false << false;
    QTest::newRow("recente, solto logo") << 500 << true << true;
}

void TstArquivoIni::arquivoRetidoPorOutroPrograma()
{
#ifndef Q_OS_WIN
    QSKIP("Windows sharing modes; a Unix rename replaces a file however it is held");
#else
    QFETCH(int, soltaEmMs);
    QFETCH(bool, grava);
    QFETCH(bool, recente);
    PastaTeste pasta(false);
    pasta.escreverIniLinhas({"[A]", "k=1"});
    const QByteArray inicial = pasta.bytesIni();
    if (!recente) {
        QFile f(pasta.arquivoIni());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    ArquivoIni ini(pasta.arquivoIni());
    QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));

    Retido retido(pasta.arquivoIni());
    QVERIFY(retido.retido());
    std::thread soltar([&retido, soltaEmMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(soltaEmMs));
        retido.soltar();
    });
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    try {
        ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    } catch (const ErroPrograma &e) {
        erro = e.texto();
    }
    const qint64 ms = relogio.elapsed();
    soltar.join();
    QCOMPARE(erro, grava ? QString() : QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(pasta.arquivoIni())));
    if (grava) {
        QVERIFY2(ms >= soltaEmMs - 100, qPrintable(QString::number(ms)));
        QCOMPARE(pasta.bytesIni(), QByteArray("[A]\r\nk=2\r\n"));
    } else {
        QVERIFY2(ms >= 1900 && ms < soltaEmMs, qPrintable(QString::number(ms)));
        QCOMPARE(pasta.bytesIni(), inicial);
        QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    }
    QCOMPARE(QDir(pasta.caminho()).entryList(QDir::Files).filter(QStringLiteral("Vilgo.ini.")), QStringList());
#endif
}

// Read-only folder and read-only file: the permission bits hold only for a
// user that is not root.
void TstArquivoIni::permissoes()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas({"[A]", "k=1"});
    const QByteArray inicial = pasta.bytesIni();
    ArquivoIni ini(pasta.arquivoIni());
    const QString mensagem = QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(pasta.arquivoIni()));

#ifdef Q_OS_WIN
    // A folder's read-only attribute does not keep new files out on Windows
    // (an access list does): only the read-only file is tried there.
    if (sobWine())
        QSKIP("Wine renames over a read-only file; a file held by another program is refused "
              "there instead (arquivoRetidoPorOutroPrograma)");
#else
    QVERIFY(QFile::setPermissions(pasta.caminho(), QFile::ReadOwner | QFile::ExeOwner));
    if (pastaAceitaEscrita(pasta.caminho()))
        QSKIP("this user writes to a read-only folder (root)");
    try {
        ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        QFAIL("no error");
    } catch (const ErroEscrita &e) {
        QCOMPARE(e.texto(), mensagem);
    }
    QCOMPARE(pasta.bytesIni(), inicial);
    QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));

    QVERIFY(QFile::setPermissions(pasta.caminho(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
#endif
    QVERIFY(QFile::setPermissions(pasta.arquivoIni(), QFile::ReadOwner));
    try {
        ini.removerSecao(QStringLiteral("A"));
        QFAIL("no error");
    } catch (const ErroEscrita &e) {
        QCOMPARE(e.texto(), mensagem);
    }
    QCOMPARE(pasta.bytesIni(), inicial);
}

// A child process rewrites the file in a loop and is killed at random
// moments; each time the file must hold exactly one of the written states.
// QProcess::kill() is SIGKILL on Unix and TerminateProcess on Windows.
void TstArquivoIni::quedaNoMeioDaEscrita()
{
    PastaTeste pasta(false);
    PastaTeste rascunho(false);
    auto *rng = QRandomGenerator::global();
    QElapsedTimer relogio;
    relogio.start();
    int rodadas = 0, maior = 0;
    QSet<int> estados;
    while (rodadas < 40 && relogio.elapsed() < 4000) {
        QProcess filho;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TABREL_FILHO_GRAVADOR"), pasta.arquivoIni());
        filho.setProcessEnvironment(env);
        filho.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(filho.waitForStarted());
        QVERIFY2(filho.waitForReadyRead(30000), "child wrote nothing");
        QThread::usleep(rng->bounded(20000));
        filho.kill();
        QVERIFY(filho.waitForFinished());
        ++rodadas;

        const QByteArray bytes = pasta.bytesIni();
        QVERIFY2(!bytes.isEmpty(), "empty file after a kill");
        ArquivoIni ini(pasta.arquivoIni());
        const QString v = ini.lerTexto(QStringLiteral("S0"), QStringLiteral("K0"));
        bool ok = false;
        const int k = QStringView(v).mid(v.lastIndexOf(QLatin1Char('x')) + 1).toInt(&ok);
        QVERIFY2(ok && v == valorEstado(k), qPrintable(v));
        // Exactly the bytes of state k.
        const QString ref = rascunho.caminho() + QStringLiteral("/r%1.ini").arg(rodadas);
        ArquivoIni escrito(ref);
        gravarEstado(escrito, k);
        QCOMPARE(bytes, lerBytes(ref));
        estados.insert(k);
        maior = qMax(maior, k);
    }
    qInfo("%d kills, %d distinct states, up to state %d", rodadas, int(estados.size()), maior);
    QVERIFY(rodadas >= 5);
}

int main(int argc, char **argv)
{
    const QByteArray filho = qgetenv("TABREL_FILHO_GRAVADOR");
    if (!filho.isEmpty())
        return filhoGravador(QString::fromLocal8Bit(filho));
    QCoreApplication app(argc, argv);
    TstArquivoIni t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_arquivoini.moc"
