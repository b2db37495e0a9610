// The in-memory reader of registration files against the program's own
// reader: on the fuzz corpus, on hand-made corner cases and on generated
// files, every section and key that the file names reads the same through
// both, in every letter case.
#include "TestUtil.h"

#include "data/ArquivoIni.h"
#include "data/Cp1252.h"
#include "data/IniEmMemoria.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

namespace {

// The names a file mentions: text between "[" and the line's last "]", and
// text before a line's first "=", as decoded, with case and blank variants.
QStringList nomesMencionados(const QByteArray &bytes)
{
    QSet<QString> nomes;
    const QString texto = Cp1252::decodificar(bytes);
    // Splitting on all three line ends keeps the candidate names the same however the file ends
    // its lines. The set drops names that appear more than once.
    for (const QString &linha : texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const qsizetype abre = linha.indexOf(QLatin1Char('['));
        const qsizetype fecha = linha.lastIndexOf(QLatin1Char(']'));
        // A "[" with no later "]" on the same line yields no section name. Text after the last "]"
        // is ignored.
        if (abre >= 0 && fecha > abre)
            nomes.insert(linha.mid(abre + 1, fecha - abre - 1).trimmed());
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual >= 0)
            nomes.insert(linha.left(igual).trimmed());
    }
    QStringList r;
    // Each name is also tried in upper case, in lower case, and padded with a space and a tab, so
    // the comparison covers letter case and surrounding blanks. The fixed extras add names that
    // may be absent from the file, plus an empty name.
    for (const QString &n : std::as_const(nomes))
        r << n << n.toUpper() << n.toLower() << QStringLiteral(" ") + n + QStringLiteral("\t");
    r << QStringLiteral("FORNECEDOR") << QStringLiteral("Codigo") << QString() << QStringLiteral("nada");
    return r;
}

// Joins 5 to 64 pieces drawn from a fixed pool of brackets, separators, line ends, letters,
// control and high bytes, and known section and key names. This builds malformed mixes for both
// readers, and the caller's seeded generator makes each row the same on every run.
QByteArray gerado(QRandomGenerator &g)
{
    static const char *const pedacos[] = {
        "[", "]", "=", ";", " ", "\t", "\r", "\n", "\r\n", "\r\n", "\r\n", "a", "A", "b", "B",
        "DOCS", "docs", "1", "0", "12", "\x1a", "\xe7", "\xc7", "\x80", "\x9f", "[SISTEMA]", "QtdeDocs=",
        "Codigo=", "\r\n[DOCS", "]\r\n", "CodDoc=09", "  ", "\x00",
    };
    QByteArray b;
    const int n = 5 + int(g.bounded(60));
    for (int i = 0; i < n; ++i) {
        const char *p = pedacos[g.bounded(int(std::size(pedacos)))];
        // The pool's last entry is an empty C string, because "\x00" ends the literal at once.
        // QByteArray(p) would add nothing for it, so one zero byte is appended instead.
        b += *p ? QByteArray(p) : QByteArray(1, '\0');
    }
    return b;
}

} // namespace

class TstIniEmMemoria : public QObject {
    Q_OBJECT
private slots:
    void comoArquivoIni_data();
    void comoArquivoIni();
    void utf8ComoCp1252();
};

// The rows are the committed corpus files of the leitor and escritor targets, the example file,
// hand-made corner cases and 300 generated files.
void TstIniEmMemoria::comoArquivoIni_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const char *alvo : {"leitor", "escritor"}) {
        QDirIterator it(QStringLiteral(TABREL_SOURCE_DIR "/fuzz/corpus/") + QLatin1String(alvo), QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            // A corpus file that cannot be opened fails the data function itself, before any row
            // runs.
            QVERIFY(f.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(QLatin1String(alvo) + u'/' + it.fileName())) << f.readAll();
        }
    }
    QTest::newRow("exemplo") << linhasCp1252(exemploEmpresa());
    QTest::newRow("secao repetida") << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nx=3\r\nz=4\r\n");
    QTest::newRow("chave repetida") << QByteArray("[A]\r\nx=1\r\nX = 2\r\n");
    QTest::newRow("colchete sem fim") << QByteArray("[A]\r\n[B\r\nx=1\r\n [ C ] resto ]\r\ny=2\r\n");
    QTest::newRow("comentario e brancos") << QByteArray(" ; x=1\r\n[A]\r\n ;y=2\r\n\tz\t=\t 3 \t\r\n");
    QTest::newRow("chave antes de secao") << QByteArray("x=1\r\n[A]\r\n");
    QTest::newRow("secao vazia") << QByteArray("[]\r\n=1\r\n[A]\r\n");
    QTest::newRow("fins de linha misturados") << QByteArray("[A]\rx=1\ny=2\r\n\r\nz=3");
    QTest::newRow("valor longo") << QByteArray("[A]\r\nx=" + QByteArray(3000, 'v') + " \r\n");
    QTest::newRow("acentos") << QByteArray("[A\xc7\xc3O]\r\n\xc7\xf5=\xe9\r\n[a\xe7\xe3o]\r\n\xe7\xd5=2\r\n");
    QTest::newRow("numeradas") << QByteArray("[DOCS0]\r\nx=1\r\n[docs07]\r\nx=1\r\n[DOCS12]\r\n[Docs3]\r\nx=1\r\n");
    // A fixed seed keeps the 300 generated rows identical between runs, so a failing row name
    // always points to the same bytes.
    QRandomGenerator g(20261213);
    for (int i = 0; i < 300; ++i)
        QTest::newRow(qPrintable(QStringLiteral("gerado %1").arg(i))) << gerado(g);
}

// The same bytes are written to a real file in a temporary folder for ArquivoIni and parsed
// directly by IniEmMemoria::deArquivo. The two readers must then agree on the section list, on
// whether each candidate section exists, on every section and key pair, and on limiteNumeradas.
void TstIniEmMemoria::comoArquivoIni()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Vilgo.ini"));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    const ArquivoIni arquivo(caminho);
    const IniEmMemoria memoria = IniEmMemoria::deArquivo(bytes);
    QCOMPARE(memoria.listarSecoes(), arquivo.listarSecoes());
    const QStringList nomes = nomesMencionados(bytes);
    for (const QString &secao : nomes) {
        QCOMPARE(memoria.secaoExiste(secao), arquivo.secaoExiste(secao));
        // Every candidate serves as both a section and a key, so n candidates give n×n lookups.
        // QFAIL names the first differing pair.
        for (const QString &chave : nomes)
            if (memoria.lerTexto(secao, chave) != arquivo.lerTexto(secao, chave))
                QFAIL(qPrintable(QStringLiteral("[%1] %2").arg(secao, chave)));
    }
    // limiteNumeradas is compared for an upper-case family, a lower-case family and an unrelated
    // one, at counts 0, 1, 5 and 100. The "numeradas" row feeds it gaps and mixed letter case.
    for (const QString &familia : {QStringLiteral("DOCS"), QStringLiteral("docs"), QStringLiteral("A")})
        for (int qtde : {0, 1, 5, 100})
            QCOMPARE(memoria.limiteNumeradas(familia, qtde), arquivo.limiteNumeradas(familia, qtde));
}

// A UTF-8 file (with its byte-order mark) reads as the same text in the
// exchange code page.
void TstIniEmMemoria::utf8ComoCp1252()
{
    // The same lines are read once as UTF-8 behind a byte-order mark, through deArquivo, and once
    // encoded to the code page, through deCp1252. Both must list the same sections and give the
    // same value for every key tried.
    const QStringList linhas = exemploEmpresa() << QStringLiteral("[AÇÃO]") << QStringLiteral("Ação=Açúcar");
    const QString texto = linhas.join(QStringLiteral("\r\n"));
    const IniEmMemoria utf8 = IniEmMemoria::deArquivo("\xEF\xBB\xBF" + texto.toUtf8());
    const IniEmMemoria cp1252 = IniEmMemoria::deCp1252(Cp1252::codificar(texto));
    QCOMPARE(utf8.listarSecoes(), cp1252.listarSecoes());
    QCOMPARE(utf8.lerTexto("FORNECEDOR", "RespLegal"), QStringLiteral("João Exemplo"));
    // The section "ação" finds "[AÇÃO]" and the key "AÇÃO" finds "Ação", so the case-insensitive
    // match also covers accented letters.
    QCOMPARE(utf8.lerTexto("ação", "AÇÃO"), QStringLiteral("Açúcar"));
    for (const QString &secao : utf8.listarSecoes())
        for (const char *chave : {"Codigo", "NatJur", "CodDoc", "Nm", "Ação"})
            QCOMPARE(utf8.lerTexto(secao, QString::fromUtf8(chave)), cp1252.lerTexto(secao, QString::fromUtf8(chave)));
}

QTEST_GUILESS_MAIN(TstIniEmMemoria)
#include "tst_iniemmemoria.moc"
