// The registration file as Windows itself reads it. The registration
// office and older tools read Vilgo.ini through the profile API, so every
// file the program writes must read the same there: the same sections, the
// same keys and the same values. ler_perfil (beside this test) prints what
// the API returns; this compares it with the program's own reader.
#include "TestUtil.h"

#include "data/ArquivoIni.h"
#include "data/Cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifndef TABREL_SOURCE_DIR
#define TABREL_SOURCE_DIR "."
#endif

namespace {

struct Chave {
    QString nome;
    QString valor;
};
struct Secao {
    QString nome;
    QList<Chave> chaves;
    QStringList linhas; // as GetPrivateProfileSectionA returns them
};


// Undoes ler_perfil's \xHH escapes.
QByteArray bytesDe(QByteArrayView texto)
{
    QByteArray out;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == '\\' && i + 3 < texto.size() && texto.at(i + 1) == 'x') {
            out += char(texto.sliced(i + 2, 2).toByteArray().toInt(nullptr, 16));
            i += 3;
        } else {
            out += texto.at(i);
        }
    }
    return out;
}

// The file through the profile API, in the API's order.
QList<Secao> lerPeloWindows(const QString &arquivo)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ler_perfil.exe"),
            {QDir::toNativeSeparators(arquivo)});
    [&] {
        QVERIFY2(p.waitForFinished(60000), qPrintable(p.errorString()));
        QCOMPARE(p.exitCode(), 0);
    }();
    QList<Secao> secoes;
    for (const QByteArray &linha : p.readAllStandardOutput().split('\n')) {
        if (linha.size() < 2)
            continue;
        const QString texto = Cp1252::decodificar(bytesDe(QByteArrayView(linha).sliced(2)));
        if (linha.startsWith("S ")) {
            secoes.append({texto, {}, {}});
        } else if (!secoes.isEmpty() && linha.startsWith("K ")) {
            const qsizetype igual = texto.indexOf(QLatin1Char('='));
            secoes.last().chaves.append({texto.left(igual), texto.mid(igual + 1)});
        } else if (!secoes.isEmpty() && linha.startsWith("L ")) {
            secoes.last().linhas.append(texto);
        }
    }
    return secoes;
}

// The lines of a registration file split into its sections, keys and
// values as written ("[S]", then "K=v"), each section's lines as the
// section API returns them.
QList<Secao> secoesDasLinhas(const QStringList &linhas)
{
    QList<Secao> secoes;
    for (const QString &l : linhas) {
        if (l.startsWith(QLatin1Char('['))) {
            secoes.append({l.mid(1, l.size() - 2), {}, {}});
        } else if (!secoes.isEmpty()) {
            const qsizetype igual = l.indexOf(QLatin1Char('='));
            secoes.last().chaves.append({l.left(igual), l.mid(igual + 1)});
            // The section API trims the blanks around the key and the value
            // ("Cep=30100-000 " comes back without its last blank).
            secoes.last().linhas.append(l.left(igual).trimmed() + QLatin1Char('=') + l.mid(igual + 1).trimmed());
        }
    }
    return secoes;
}

QStringList linhasDoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return linhasDeBytes(f.readAll());
}

}

class TstPerfil : public QObject {
    Q_OBJECT
    QTemporaryDir pasta;

private slots:
    // Whole registrations, written key by key through ArquivoIni as the
    // form writes them, then read by the profile API and by the program.
    void cadastros_data()
    {
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("empresa do exemplo") << exemploEmpresa();
        QTest::newRow("pessoa do exemplo") << exemploPessoa();
        QTest::newRow("estrada pelo teclado")
            << linhasDoArquivo(QStringLiteral(TABREL_SOURCE_DIR "/tests/windows/estrada_wine.ini"));
        QTest::newRow("pacote") << linhasDoArquivo(QStringLiteral(TABREL_SOURCE_DIR "/tests/pacote/exemplo_empresa.ini"));
    }

    void cadastros()
    {
        QFETCH(QStringList, linhas);
        QVERIFY(linhas.size() > 10);
        const QList<Secao> escritas = secoesDasLinhas(linhas);
        const QString caminho = pasta.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".ini");
        {
            ArquivoIni ini(caminho);
            for (const Secao &s : escritas)
                for (const Chave &c : s.chaves)
                    ini.gravarTexto(s.nome, c.nome, c.valor);
        }
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The program writes these very bytes.
        QCOMPARE(f.readAll(), linhasCp1252(linhas));

        const ArquivoIni ini(caminho);
        const QList<Secao> windows = lerPeloWindows(caminho);
        QStringList nomesWindows;
        for (const Secao &s : windows)
            nomesWindows << s.nome;
        QCOMPARE(nomesWindows, ini.listarSecoes());
        QCOMPARE(windows.size(), escritas.size());
        for (qsizetype i = 0; i < windows.size(); ++i) {
            const Secao &w = windows.at(i);
            const Secao &e = escritas.at(i);
            QCOMPARE(w.nome, e.nome);
            // No line lost or added: a line the API skipped (no "=", a
            // comment) or a key seen twice would show here.
            QCOMPARE(w.linhas, e.linhas);
            QCOMPARE(w.chaves.size(), e.chaves.size());
            for (qsizetype k = 0; k < w.chaves.size(); ++k) {
                const QString onde = w.nome + QLatin1Char('/') + w.chaves.at(k).nome;
                QCOMPARE(w.chaves.at(k).nome, e.chaves.at(k).nome);
                QVERIFY2(w.chaves.at(k).valor == ini.lerTexto(w.nome, w.chaves.at(k).nome),
                         qPrintable(onde + ": Windows \"" + w.chaves.at(k).valor + "\", programa \""
                                    + ini.lerTexto(w.nome, w.chaves.at(k).nome) + '"'));
            }
        }
    }

    // Single values a user can type, written by the program and read by
    // both. Where the profile API reads a value otherwise, the row names
    // what Windows returns.
    void valores_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("lidoPeloPrograma");
        QTest::addColumn<QString>("lidoPeloWindows");
        const QString x2047(2047, QLatin1Char('x'));
        QTest::newRow("acentos") << "Construtora São José Ação Ltda" << "Construtora São José Ação Ltda"
                                 << "Construtora São José Ação Ltda";
        QTest::newRow("sinais do cp1252") << "€ “Obra” – ‰ ©" << "€ “Obra” – ‰ ©" << "€ “Obra” – ‰ ©";
        QTest::newRow("fora do cp1252") << "Ωmega" << "?mega" << "?mega";
        QTest::newRow("brancos nas pontas") << "  Centro \t" << "Centro" << "Centro";
        QTest::newRow("igual no valor") << "a=b=c" << "a=b=c" << "a=b=c";
        QTest::newRow("ponto e vírgula") << ";nota" << ";nota" << ";nota";
        QTest::newRow("colchetes") << "[SISTEMA]" << "[SISTEMA]" << "[SISTEMA]";
        QTest::newRow("quebra de linha") << "Rua A\r\nCentro" << "Rua A  Centro" << "Rua A  Centro";
        QTest::newRow("vazio") << "" << "" << "";
        QTest::newRow("aspas só de um lado") << "\"Alfa" << "\"Alfa" << "\"Alfa";
        QTest::newRow("aspas no meio") << "Loja \"Alfa\" Ltda" << "Loja \"Alfa\" Ltda" << "Loja \"Alfa\" Ltda";
        // The API drops one pair of quotes around a whole value.
        QTest::newRow("entre aspas duplas") << "\"Alfa\"" << "\"Alfa\"" << "Alfa";
        QTest::newRow("entre aspas simples") << "'Alfa'" << "'Alfa'" << "Alfa";
        QTest::newRow("2047 caracteres") << x2047 << x2047 << x2047;
        // The program reads at most 2047 characters; the API, what its
        // buffer holds.
        QTest::newRow("3000 caracteres") << QString(3000, QLatin1Char('x')) << x2047 << QString(3000, QLatin1Char('x'));
    }

    void valores()
    {
        QFETCH(QString, valor);
        QFETCH(QString, lidoPeloPrograma);
        QFETCH(QString, lidoPeloWindows);
        const QString caminho = pasta.filePath(QStringLiteral("valor.ini"));
        QFile::remove(caminho);
        ArquivoIni ini(caminho);
        ini.gravarTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo"), QStringLiteral("48.392.017/0001-68"));
        ini.gravarTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm"), valor);
        ini.gravarTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("NatJur"), QStringLiteral("16"));
        QCOMPARE(ini.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm")), lidoPeloPrograma);

        const QList<Secao> windows = lerPeloWindows(caminho);
        QCOMPARE(windows.size(), 1);
        const QList<Chave> &chaves = windows.first().chaves;
        QCOMPARE(chaves.size(), 3);
        QCOMPARE(chaves.at(0).valor, QStringLiteral("48.392.017/0001-68"));
        QCOMPARE(chaves.at(1).nome, QStringLiteral("RazaoNm"));
        QCOMPARE(chaves.at(1).valor, lidoPeloWindows);
        // The keys around it are untouched.
        QCOMPARE(chaves.at(2).valor, QStringLiteral("16"));
    }
};

QTEST_GUILESS_MAIN(TstPerfil)
#include "tst_perfil.moc"
