// The pending-field check as the print and save commands show it.
#include "TestUtil.h"
#include "data/ArquivoIni.h"
#include "data/Erros.h"
#include "data/Pendencias.h"

#include <QtTest>

Q_DECLARE_METATYPE(CamposPendencia)

namespace {

const QString kDataVazia = QStringLiteral("  /  /    ");
const QString kCepVazio = QStringLiteral("     -    ");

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

CamposPendencia empresaVazia()
{
    CamposPendencia c;
    c.categoria = 1;
    c.dataInteg = kDataVazia;
    c.cep = kCepVazio;
    return c;
}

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
    for (int i = 0; i < docs.size(); ++i) {
        const QStringList partes = docs.at(i).split(QLatin1Char('='));
        l << QStringLiteral("[DOCS%1]").arg(i) << QStringLiteral("CodDoc=") + partes.at(0);
        if (partes.size() > 1)
            l << QStringLiteral("DtEmissao=") + partes.at(1);
    }
    return l;
}

const QStringList kDocsLimitada = {"03", "05", "07", "09=02/04/2001", "10=03/04/2001", "11", "13",
                                   "14", "20", "21", "22=04/04/2001", "24=05/04/2001",
                                   "25=06/04/2001", "29"};
const QStringList kDocsPessoa = {"04", "06", "12", "14", "24", "29"};

}

class TstPendencias : public QObject {
    Q_OBJECT
private slots:
    void texto_data();
    void texto();
    void qtdeDocsInvalida();
};

void TstPendencias::texto_data()
{
    QTest::addColumn<CamposPendencia>("campos");
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("esperado");

    const QStringList completoEmpresa = arquivo({"QtdeDocs=14", "QtdeAtiv=2"}, kDocsLimitada);
    QTest::newRow("empresa completa") << empresaCompleta() << completoEmpresa << "";

    QTest::newRow("empresa nova sem nada")
        << empresaVazia() << arquivo({"Categoria=1"})
        << ", Razão Social, Capital Social, Data Última Integralização, Responsável Legal"
           ", Natureza Jurídica, Endereço, Estado, Município, CEP, Atividades";

    QTest::newRow("pessoa nova sem nada")
        << pessoaNova() << arquivo({"QtdeDocs=6", "Categoria=0"}, kDocsPessoa)
        << "Nome, Endereço, Estado, Município, CEP, Atividades";

    QStringList docsPessoaData = kDocsPessoa;
    docsPessoaData[4] = QStringLiteral("24=  /  /    ");
    QTest::newRow("pessoa com data deixada em branco")
        << pessoaNova() << arquivo({"QtdeDocs=6"}, docsPessoaData)
        << "Nome, Endereço, Estado, Município, CEP, Atividades, Datas de emissão dos documentos.";

    CamposPendencia pessoaComNome = pessoaNova();
    pessoaComNome.nome = QStringLiteral("Maria");
    pessoaComNome.cep = QStringLiteral("49000-000 ");
    QTest::newRow("pessoa com nome sem endereco")
        << pessoaComNome << arquivo({"QtdeDocs=6", "QtdeAtiv=1"}, kDocsPessoa)
        << ", Endereço, Estado, Município";

    CamposPendencia c = empresaCompleta();
    c.nome = QStringLiteral("   ");
    c.capital.clear();
    c.respLegal = QStringLiteral(" ");
    QTest::newRow("so brancos contam como vazio")
        << c << completoEmpresa << ", Razão Social, Capital Social, Responsável Legal";

    c = empresaCompleta();
    c.cep = QStringLiteral("49000-00  ");
    QTest::newRow("cep de sete digitos") << c << completoEmpresa << ", CEP";
    c.cep = QStringLiteral("49000-000 ");
    QTest::newRow("cep de oito digitos") << c << completoEmpresa << "";
    c.cep = QStringLiteral("49000-    ");
    QTest::newRow("cep so com os cinco") << c << completoEmpresa << ", CEP";

    c = empresaCompleta();
    c.dataInteg = QStringLiteral("12/  /    ");
    QTest::newRow("data parcial nao conta") << c << completoEmpresa << "";
    c.dataInteg = kDataVazia;
    QTest::newRow("data em branco") << c << completoEmpresa << ", Data Última Integralização";

    QTest::newRow("QtdeAtiv zero")
        << empresaCompleta() << arquivo({"QtdeDocs=14", "QtdeAtiv=0"}, kDocsLimitada) << ", Atividades";
    QTest::newRow("QtdeAtiv ausente")
        << empresaCompleta() << arquivo({"QtdeDocs=14"}, kDocsLimitada) << ", Atividades";

    QStringList duasEmBranco = kDocsLimitada;
    duasEmBranco[3] = QStringLiteral("09=  /  /    ");
    duasEmBranco[4] = QStringLiteral("10=  /  /    ");
    duasEmBranco[11] = QStringLiteral("24=12/  /    ");   // partly typed: not blank
    duasEmBranco[12] = QStringLiteral("25");              // never entered: no key
    duasEmBranco[13] = QStringLiteral("29=  /  /    ");   // not a dated document
    QTest::newRow("duas datas em branco")
        << empresaCompleta() << arquivo({"QtdeDocs=14", "QtdeAtiv=2"}, duasEmBranco)
        << ", Datas de emissão dos documentos., Datas de emissão dos documentos.";

    // Sections past the count are left-overs of an earlier legal nature.
    QStringList sobra = kDocsPessoa;
    sobra << QStringLiteral("24=  /  /    ");
    QTest::newRow("secao alem da contagem")
        << empresaCompleta() << arquivo({"QtdeDocs=6", "QtdeAtiv=1"}, sobra) << "";

    CamposPendencia semNatureza = empresaCompleta();
    semNatureza.natJur.clear();
    QTest::newRow("empresa sem QtdeDocs")
        << semNatureza << arquivo({"QtdeAtiv=1"}, {"09=  /  /    "}) << ", Natureza Jurídica";
    QTest::newRow("QtdeDocs vazio")
        << empresaCompleta() << arquivo({"QtdeDocs=", "QtdeAtiv=1"}, {"09=  /  /    "}) << "";
    QTest::newRow("sem arquivo")
        << pessoaNova() << QStringList() << "Nome, Endereço, Estado, Município, CEP, Atividades";
}

void TstPendencias::texto()
{
    QFETCH(CamposPendencia, campos);
    QFETCH(QStringList, ini);
    QFETCH(QString, esperado);

    PastaTeste pasta(false);
    if (!ini.isEmpty())
        pasta.escreverIniLinhas(ini);
    const ArquivoIni arq(pasta.arquivoIni());
    QCOMPARE(verificarPendencias(campos, arq), esperado);
}

void TstPendencias::qtdeDocsInvalida()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas(arquivo({"QtdeDocs=6x", "QtdeAtiv=1"}, kDocsPessoa));
    const ArquivoIni arq(pasta.arquivoIni());
    QVERIFY_THROWS_EXCEPTION(ErroConversao, verificarPendencias(empresaCompleta(), arq));
}

QTEST_GUILESS_MAIN(TstPendencias)
#include "tst_pendencias.moc"
