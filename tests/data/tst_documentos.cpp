// Legal natures, document catalogue, requirements table and print lines.
#include "data/Documentos.h"

#include <QtTest>

// Each slot checks the fixed tables of Documentos or how documentosDaNatureza and linhasImpressao
// read them. No slot keeps state, so the slots can run in any order.
class TstDocumentos : public QObject {
    Q_OBJECT
private slots:
    void catalogosFixos();
    void tabelaDeExigencias();
    void documentosDaNatureza_data();
    void documentosDaNatureza();
    void naturezaSemCabecalho();
    void linhasImpressao_data();
    void linhasImpressao();
};

void TstDocumentos::catalogosFixos()
{
    const QStringList &nat = Documentos::naturezasJuridicas();
    QCOMPARE(nat.size(), 16);
    QCOMPARE(nat.first(), QStringLiteral("01 - Cooperativa"));
    QCOMPARE(nat.at(6), QStringLiteral("07 - Pessoa Física"));
    QCOMPARE(nat.at(10), QStringLiteral("11 - Sociedade Civil Sem Fins Lucrativos e/ou de Utilidade Pública"));
    QCOMPARE(nat.last(), QStringLiteral("16 - Sociedade Limitada"));
    // Sorting a copy and comparing it with the original proves the list is already in ascending
    // order. The two-digit zero-padded prefixes make this the same as numeric order, from "01" to
    // "16".
    QStringList ordenada = nat;
    ordenada.sort();
    QCOMPARE(ordenada, nat);

    const QStringList &cat = Documentos::catalogo();
    QCOMPARE(cat.size(), 30);
    // Each entry must start with its own 1-based position as two zero-padded digits and a space,
    // followed by a non-blank character. For example, entry 0 starts with "01 " and entry 19 with
    // "20 ". So an entry's code is always its index plus one, which linhasImpressao below relies
    // on.
    for (int i = 0; i < cat.size(); ++i) {
        QCOMPARE(cat.at(i).left(3), QStringLiteral("%1 ").arg(i + 1, 2, 10, QLatin1Char('0')));
        QVERIFY(cat.at(i).size() > 3 && cat.at(i).at(3) != QLatin1Char(' '));
    }
    QCOMPARE(cat.at(19), QStringLiteral("20 Inscrição no CNPJ atualizada"));
    QCOMPARE(cat.at(29), QStringLiteral("30 Última Ata de eleição dos administradores, registrada na Junta Comercial ou órgão competente"));

    // Only the codes 09, 10, 22, 24 and 25 carry an emission date. levaData is called for every
    // catalogue code, so both the true answers and the false ones are checked.
    const QStringList comData = {"09", "10", "22", "24", "25"};
    for (const QString &e : cat)
        QCOMPARE(Documentos::levaData(e.left(2)), comData.contains(e.left(2)));
}

void TstDocumentos::tabelaDeExigencias()
{
    const QStringList &t = Documentos::exigencias();
    // 16 headers, 207 code lines, 16 "*" and 15 empty lines between natures.
    QCOMPARE(t.size(), 16 + 207 + 16 + 15);
    QCOMPARE(t.first(), QStringLiteral("COOPERATIVA"));
    QCOMPARE(t.last(), QStringLiteral("*"));
    QVERIFY(t.contains(QStringLiteral("SOCIEDADE CAPITAL INDÚSTRIAL")));
    // An empty line may only follow a "*" terminator and must be followed by a non-empty line, so
    // blocks are separated by exactly one empty line. Starting at 1 keeps t.at(i - 1) in range.
    // t.at(i + 1) stays in range because the last line is "*", never empty.
    for (int i = 1; i < t.size(); ++i) {
        if (t.at(i).isEmpty()) {
            QCOMPARE(t.at(i - 1), QStringLiteral("*"));
            QVERIFY(!t.at(i + 1).isEmpty());
        }
    }
}

// Each row gives a nature as the combo shows it and the codes of the expected documents, joined by
// spaces in the order documentosDaNatureza returns them.
void TstDocumentos::documentosDaNatureza_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("codigos");
    QTest::newRow("01") << "01 - Cooperativa" << "03 05 09 10 13 17 20 21 22 24 25 29 30";
    QTest::newRow("02") << "02 - Empresa Estrangeira" << "03 09 10 15 16 19 20 21 23 24 26 29";
    QTest::newRow("03") << "03 - Empresa Pública" << "01 03 09 10 18 20 21 22 24 25";
    QTest::newRow("04") << "04 - Firma Individual" << "03 04 07 09 10 12 14 20 21 22 24 25 27 29";
    QTest::newRow("05") << "05 - Fundação de Direito Privado" << "01 03 05 07 09 10 13 14 17 20 21 22 24 25 29 30";
    QTest::newRow("06") << "06 - Instituição Pública" << "01 09 10 20 24";
    QTest::newRow("07") << "07 - Pessoa Física" << "04 06 12 14 24 29";
    QTest::newRow("08") << "08 - Sociedade Anônima" << "03 05 07 09 10 13 14 17 20 21 22 24 25 29 30";
    // Found through the longer header "SOCIEDADE CAPITAL INDÚSTRIAL".
    QTest::newRow("09") << "09 - Sociedade Capital Indústria" << "03 05 08 09 10 11 13 14 20 21 22 24 25 29";
    // Its own header, not the longer one below it that also contains the name.
    QTest::newRow("10") << "10 - Sociedade Civil" << "01 03 05 07 09 10 13 14 17 20 21 22 24 25 29 30";
    QTest::newRow("11") << "11 - Sociedade Civil Sem Fins Lucrativos e/ou de Utilidade Pública"
                        << "01 02 03 05 07 09 10 13 14 17 20 21 22 24 25 28 29 30";
    QTest::newRow("12") << "12 - Sociedade Comandita por Ações" << "03 05 08 09 10 11 13 14 20 21 22 24 25 29";
    QTest::newRow("13") << "13 - Sociedade Comandita Simples" << "03 05 08 09 10 11 13 14 20 21 22 24 25 29";
    QTest::newRow("14") << "14 - Sociedade de Economia Mista" << "03 05 09 10 13 17 20 21 22 24 25 30";
    QTest::newRow("15") << "15 - Sociedade em Nome Coletivo" << "03 05 08 09 10 11 13 14 20 21 22 24 25 29";
    QTest::newRow("16") << "16 - Sociedade Limitada" << "03 05 07 09 10 11 13 14 20 21 22 24 25 29";
}

// Every returned item must be a whole catalogue entry, but only its two-digit code is kept. The
// joined string therefore checks the set and the order together. For example, row "07" gives six
// entries whose codes join to "04 06 12 14 24 29".
void TstDocumentos::documentosDaNatureza()
{
    QFETCH(QString, entrada);
    QFETCH(QString, codigos);
    const QStringList docs = Documentos::documentosDaNatureza(entrada);
    QStringList obtidos;
    for (const QString &d : docs) {
        QVERIFY(Documentos::catalogo().contains(d));
        obtidos << d.left(2);
    }
    QCOMPARE(obtidos.join(QLatin1Char(' ')), codigos);
}

// An empty string, a code with no name after the dash, and a name with no table header each give
// an empty list rather than an error. The last call uses "xx" as its code and still gets the six
// documents of Pessoa Física, so only the name after the dash selects the block.
void TstDocumentos::naturezaSemCabecalho()
{
    QVERIFY(Documentos::documentosDaNatureza(QString()).isEmpty());
    QVERIFY(Documentos::documentosDaNatureza(QStringLiteral("01 -")).isEmpty());
    QVERIFY(Documentos::documentosDaNatureza(QStringLiteral("99 - Autarquia")).isEmpty());
    // The name is compared in upper case, accents included.
    QCOMPARE(Documentos::documentosDaNatureza(QStringLiteral("xx - pessoa física")).size(), 6);
}

// The text after the two-digit code is printed with a "- " prefix. A long text is broken into a
// first line and a continuation line without the prefix, while row "curto" fits on one line.
void TstDocumentos::linhasImpressao_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("curto") << "20" << QStringList{"- Inscrição no CNPJ atualizada"};
    QTest::newRow("03") << "03" << QStringList{
        "- Balanço Patrimonial e Demonstrações Contábeis em moeda nacional (vedada a substituição por balancetes / balanços",
        "provisórios)"};
    QTest::newRow("14") << "14" << QStringList{
        "- Declar. da Correg. Geral da Just. do domicílio do cadastrante,com os nomes dos Cartórios de Distrib. de Pedidos de",
        "Falência e Concordata"};
    QTest::newRow("24") << "24" << QStringList{
        "- Prova de quitação com a Fazenda Federal (Secretaria da Receita Federal e Procuradoria Geral da Fazenda Nacional-Dívida",
        "Ativa)"};
}

void TstDocumentos::linhasImpressao()
{
    QFETCH(QString, codigo);
    QFETCH(QStringList, linhas);
    // The catalogue index is the code minus one, as catalogosFixos checks, so "20" reads entry 19.
    const QString entrada = Documentos::catalogo().at(codigo.toInt() - 1);
    QCOMPARE(Documentos::linhasImpressao(entrada), linhas);
}

QTEST_GUILESS_MAIN(TstDocumentos)
#include "tst_documentos.moc"
