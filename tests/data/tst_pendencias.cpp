// The pending-field check as the print and save commands show it.
#include "TestUtil.h"
#include "data/ArquivoIni.h"
#include "data/Erros.h"
#include "data/Pendencias.h"

#include <QtTest>

// Registers CamposPendencia so it can be carried in a QTest data column.
Q_DECLARE_METATYPE(CamposPendencia)

namespace {

// The texts an untouched date mask and an untouched CEP mask show: separators with blanks where
// the digits go. The pending check treats these as empty.
const QString kDataVazia = QStringLiteral("  /  /    ");
const QString kCepVazio = QStringLiteral("     -    ");

// A company with every form field filled. With a complete file it gives an empty pending text, as
// the "empresa completa" row shows.
CamposPendencia empresaCompleta()
{
    CamposPendencia c;
    c.categoria = 1;
    c.nome = QStringLiteral("Construtora Exemplo Ltda");
    c.capital = QStringLiteral("150,000.00");
    c.dataInteg = QStringLiteral("15/03/1999");
    c.respLegal = QStringLiteral("João Exemplo");
    c.natJur = QStringLiteral("16 - Sociedade Limitada");
    c.endereco = QStringLiteral("Rua das Acácias, 100");
    c.uf = QStringLiteral("11 - MG");
    c.municipio = QStringLiteral("123456 - Cidade Exemplo");
    c.cep = QStringLiteral("30100-000 ");
    return c;
}

// A company form with nothing typed: every text is empty except the two blank masks.
CamposPendencia empresaVazia()
{
    CamposPendencia c;
    c.categoria = 1;
    c.dataInteg = kDataVazia;
    c.cep = kCepVazio;
    return c;
}

// A new natural person: category 0, nature 07 and only the blank CEP mask. The name and the
// address are empty.
CamposPendencia pessoaNova()
{
    CamposPendencia c;
    c.categoria = 0;
    c.natJur = QStringLiteral("07 - Pessoa Física");
    c.cep = kCepVazio;
    return c;
}

// "SISTEMA" with the given extra lines, then DOCSn sections for the codes
// (a code followed by "=date" also gets DtEmissao).
QStringList arquivo(const QStringList &sistema, const QStringList &docs = {})
{
    QStringList l{QStringLiteral("[SISTEMA]"), QStringLiteral("CodTpCad=2")};
    l << sistema;
    // Sections are numbered DOCS0, DOCS1 and so on in list order, so an item's index is its
    // section number. An item such as "09=…" is split at "=" into the code and its DtEmissao
    // value.
    for (int i = 0; i < docs.size(); ++i) {
        const QStringList partes = docs.at(i).split(QLatin1Char('='));
        l << QStringLiteral("[DOCS%1]").arg(i) << QStringLiteral("CodDoc=") + partes.at(0);
        if (partes.size() > 1)
            l << QStringLiteral("DtEmissao=") + partes.at(1);
    }
    return l;
}

// The fourteen codes of nature 16, in the order documentosDaNatureza lists them. Exactly the codes
// levaData accepts (09, 10, 22, 24 and 25) are given dates.
const QStringList kDocsLimitada = {"03", "05", "07", "09=02/04/2001", "10=03/04/2001", "11", "13",
                                   "14", "20", "21", "22=04/04/2001", "24=05/04/2001",
                                   "25=06/04/2001", "29"};
// The six documents of a natural person, in the order of nature 07. The dated variant gives a date
// only to 24, the one dated code in the list.
const QStringList kDocsPessoa = {"04", "06", "12", "14", "24", "29"};
const QStringList kDocsPessoaDatado = {"04", "06", "12", "14", "24=05/04/2001", "29"};

}

class TstPendencias : public QObject {
    Q_OBJECT
private slots:
    void texto_data();
    void texto();
    void itens();
    void qtdeDocsInvalida();
};

// Each row holds the form fields, the file lines (an empty list means no file is written) and the
// exact text verificarPendencias must return. The rows show that every item except "Nome" is
// prefixed with ", ". So a company's text starts with a comma, and a person's text starts with
// "Nome" when the name is missing.
void TstPendencias::texto_data()
{
    QTest::addColumn<CamposPendencia>("campos");
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("esperado");

    const QStringList completoEmpresa = arquivo({"QtdeDocs=14", "QtdeAtiv=2"}, kDocsLimitada);
    QTest::newRow("empresa completa") << empresaCompleta() << completoEmpresa << "";

    // In an empty company, the blank date and CEP masks count as missing. With no QtdeAtiv the
    // activities are pending, and with no QtdeDocs no document date is checked.
    QTest::newRow("empresa nova sem nada")
        << empresaVazia() << arquivo({"Categoria=1"})
        << ", Razão Social, Capital Social, Data Última Integralização, Responsável Legal"
           ", Natureza Jurídica, Endereço, Estado, Município, CEP, Atividades";

    // The date field of document "24" has not been visited yet.
    QTest::newRow("pessoa nova sem nada")
        << pessoaNova() << arquivo({"QtdeDocs=6", "Categoria=0"}, kDocsPessoa)
        << "Nome, Endereço, Estado, Município, CEP, Atividades, Datas de emissão dos documentos.";

    // A date that holds only the blank mask counts the same as a date that was never visited.
    QStringList docsPessoaData = kDocsPessoa;
    docsPessoaData[4] = QStringLiteral("24=  /  /    ");
    QTest::newRow("pessoa com data deixada em branco")
        << pessoaNova() << arquivo({"QtdeDocs=6"}, docsPessoaData)
        << "Nome, Endereço, Estado, Município, CEP, Atividades, Datas de emissão dos documentos.";

    CamposPendencia pessoaComNome = pessoaNova();
    pessoaComNome.nome = QStringLiteral("Maria");
    pessoaComNome.cep = QStringLiteral("49000-000 ");
    // With the name, the CEP, the date of 24 and one activity given, only the address items
    // remain. Each starts with ", " because "Nome" is no longer the first item.
    QTest::newRow("pessoa com nome sem endereco")
        << pessoaComNome << arquivo({"QtdeDocs=6", "QtdeAtiv=1"}, kDocsPessoaDatado)
        << ", Endereço, Estado, Município";

    CamposPendencia c = empresaCompleta();
    c.nome = QStringLiteral("   ");
    c.capital.clear();
    c.respLegal = QStringLiteral(" ");
    // Text made only of blanks counts as empty, the same as the cleared capital.
    QTest::newRow("so brancos contam como vazio")
        << c << completoEmpresa << ", Razão Social, Capital Social, Responsável Legal";

    // The CEP counts as filled only with all eight digits. "49000-00  " has seven digits and
    // yields ", CEP", and so does a CEP with only the first five digits.
    c = empresaCompleta();
    c.cep = QStringLiteral("49000-00  ");
    QTest::newRow("cep de sete digitos") << c << completoEmpresa << ", CEP";
    c.cep = QStringLiteral("49000-000 ");
    QTest::newRow("cep de oito digitos") << c << completoEmpresa << "";
    c.cep = QStringLiteral("49000-    ");
    QTest::newRow("cep so com os cinco") << c << completoEmpresa << ", CEP";

    c = empresaCompleta();
    // Any typed digit makes the integralization date non-blank. Only the fully blank mask is
    // pending.
    c.dataInteg = QStringLiteral("12/  /    ");
    QTest::newRow("data parcial nao conta") << c << completoEmpresa << "";
    c.dataInteg = kDataVazia;
    QTest::newRow("data em branco") << c << completoEmpresa << ", Data Última Integralização";

    // Activities are pending both when QtdeAtiv is 0 and when the key is absent.
    QTest::newRow("QtdeAtiv zero")
        << empresaCompleta() << arquivo({"QtdeDocs=14", "QtdeAtiv=0"}, kDocsLimitada) << ", Atividades";
    QTest::newRow("QtdeAtiv ausente")
        << empresaCompleta() << arquivo({"QtdeDocs=14"}, kDocsLimitada) << ", Atividades";

    QStringList tresEmBranco = kDocsLimitada;
    tresEmBranco[3] = QStringLiteral("09=  /  /    ");
    tresEmBranco[4] = QStringLiteral("10=  /  /    ");
    tresEmBranco[11] = QStringLiteral("24=12/  /    ");   // partly typed: not blank
    tresEmBranco[12] = QStringLiteral("25");              // never entered: no key
    tresEmBranco[13] = QStringLiteral("29=  /  /    ");   // not a dated document
    // The three identical items come from 09, 10 and 25, in row order. Partly typed dates and
    // undated codes add nothing.
    QTest::newRow("tres datas em branco")
        << empresaCompleta() << arquivo({"QtdeDocs=14", "QtdeAtiv=2"}, tresEmBranco)
        << ", Datas de emissão dos documentos., Datas de emissão dos documentos."
           ", Datas de emissão dos documentos.";

    // A date field never visited leaves no "DtEmissao" at all: as missing
    // as a blank one.
    QStringList semChave = kDocsLimitada;
    semChave[3] = QStringLiteral("09");
    QTest::newRow("data nunca informada")
        << empresaCompleta() << arquivo({"QtdeDocs=14", "QtdeAtiv=2"}, semChave)
        << ", Datas de emissão dos documentos.";

    // Sections past the count are left-overs of an earlier legal nature.
    QStringList sobra = kDocsPessoaDatado;
    // With QtdeDocs=6, only DOCS0 to DOCS5 are read, so the blank date in DOCS6 is never seen.
    sobra << QStringLiteral("24=  /  /    ");
    QTest::newRow("secao alem da contagem")
        << empresaCompleta() << arquivo({"QtdeDocs=6", "QtdeAtiv=1"}, sobra) << "";

    // Without QtdeDocs no document section is read, so the blank date in DOCS0 is not pending.
    // Only the cleared nature is reported.
    CamposPendencia semNatureza = empresaCompleta();
    semNatureza.natJur.clear();
    QTest::newRow("empresa sem QtdeDocs")
        << semNatureza << arquivo({"QtdeAtiv=1"}, {"09=  /  /    "}) << ", Natureza Jurídica";
    // An empty QtdeDocs behaves like zero documents. A non-numeric value such as "6x" throws
    // instead, as qtdeDocsInvalida shows.
    QTest::newRow("QtdeDocs vazio")
        << empresaCompleta() << arquivo({"QtdeDocs=", "QtdeAtiv=1"}, {"09=  /  /    "}) << "";
    // With no file at all, the activities are still pending, and no document date can be.
    QTest::newRow("sem arquivo")
        << pessoaNova() << QStringList() << "Nome, Endereço, Estado, Município, CEP, Atividades";
}

void TstPendencias::texto()
{
    QFETCH(CamposPendencia, campos);
    QFETCH(QStringList, ini);
    QFETCH(QString, esperado);

    PastaTeste pasta(false);
    // Nothing is written for a row with an empty list, so ArquivoIni reads a path where this test
    // put no lines.
    if (!ini.isEmpty())
        pasta.escreverIniLinhas(ini);
    const ArquivoIni arq(pasta.arquivoIni());
    QCOMPARE(verificarPendencias(campos, arq), esperado);
}

// The items behind the text: their fields, labels and, for the dates, the
// document's row and code.
void TstPendencias::itens()
{
    PastaTeste pasta(false);
    QStringList docs = kDocsLimitada;
    docs[3] = QStringLiteral("09");                 // never entered
    docs[11] = QStringLiteral("24=  /  /    ");     // left blank
    pasta.escreverIniLinhas(arquivo({"QtdeDocs=14"}, docs));
    const ArquivoIni arq(pasta.arquivoIni());

    // An empty company, but with the capital and nature 16 filled in, so neither of those appears
    // among the items.
    CamposPendencia c = empresaVazia();
    c.capital = QStringLiteral("10");
    c.natJur = QStringLiteral("16 - Sociedade Limitada");
    const QList<Pendencia> itens = listarPendencias(c, arq);

    using C = CampoPendente;
    // The form fields come first, in the order of the text. Then comes one DataEmissao item for
    // each dated document without a date, in row order: row 3 (09, never entered) and then row 11
    // (24, left blank).
    const QList<C> campos = {C::RazaoSocial, C::DataIntegralizacao, C::ResponsavelLegal, C::Endereco,
                             C::Estado, C::Municipio, C::Cep, C::Atividades, C::DataEmissao, C::DataEmissao};
    const QStringList rotulos = {
        "Razão Social", "Data Última Integralização", "Responsável Legal", "Endereço", "Estado", "Município",
        "CEP", "Atividades", "Data de emissão: Certidão Negativa do FGTS",
        "Data de emissão: Prova de quitação com a Fazenda Federal (Secretaria da Receita Federal e "
        "Procuradoria Geral da Fazenda Nacional-Dívida Ativa)"};
    QList<C> vistos;
    QStringList rotulosVistos;
    // The pieces of text joined together must equal the verificarPendencias text exactly, so that
    // text is the concatenation of these items.
    QString juntos;
    for (const Pendencia &p : itens) {
        vistos << p.campo;
        rotulosVistos << p.rotulo;
        juntos += p.trecho;
    }
    QCOMPARE(vistos, campos);
    QCOMPARE(rotulosVistos, rotulos);
    QCOMPARE(juntos, verificarPendencias(c, arq));
    // A form field has indiceDocumento -1. A date item carries its DOCS row and the document code.
    QCOMPARE(itens.at(0).indiceDocumento, -1);
    QCOMPARE(itens.at(8).indiceDocumento, 3);
    QCOMPARE(itens.at(8).codigoDocumento, QString("09"));
    QCOMPARE(itens.at(9).indiceDocumento, 11);
    QCOMPARE(itens.at(9).codigoDocumento, QString("24"));

    // For a natural person, the first item is "Nome", and its piece of text has no leading
    // separator.
    const QList<Pendencia> pessoa = listarPendencias(pessoaNova(), arq);
    QCOMPARE(pessoa.first().campo, C::Nome);
    QCOMPARE(pessoa.first().rotulo, QString("Nome"));
    QCOMPARE(pessoa.first().trecho, QString("Nome"));
}

// A QtdeDocs that is not a whole number makes verificarPendencias throw ErroConversao rather than
// read it as zero.
void TstPendencias::qtdeDocsInvalida()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas(arquivo({"QtdeDocs=6x", "QtdeAtiv=1"}, kDocsPessoa));
    const ArquivoIni arq(pasta.arquivoIni());
    QVERIFY_THROWS_EXCEPTION(ErroConversao, verificarPendencias(empresaCompleta(), arq));
}

QTEST_GUILESS_MAIN(TstPendencias)
#include "tst_pendencias.moc"
