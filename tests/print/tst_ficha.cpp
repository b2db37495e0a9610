// Recorded pages of the registration sheet and the documents list, and the
// PDF export. No window is involved.
#include "TestUtil.h"

#include "data/ArquivoIni.h"
#include "data/Documentos.h"
#include "data/Erros.h"
#include "print/Ficha.h"
#include "print/TrabalhoImpressao.h"
#include "app/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using Texto = TrabalhoImpressao::Texto;
using Pagina = TrabalhoImpressao::Pagina;

namespace {

// Converts tenths of a millimetre to device units as round(v * 96 / 254). For example, 80 gives
// 30.24, which rounds to 30.
int C(int v) { return TrabalhoImpressao::converter(v); }

// Font classes used by the layouts: T20 is the bold 20 pt title, B14 and B10 are bold, I8 and I10
// are italic, and Padrao is the job's default font.
enum Fonte { T20, B14, B10, I8, I10, Padrao };

bool fonteConfere(const Texto &t, Fonte f)
{
    // Padrao matches only the job's default font at 8 pt with no style. Every other class needs an
    // explicitly set Arial with exact size and style, so the default font never matches them.
    if (f == Padrao)
        return t.fontePadrao && t.tamanho == 8 && !t.negrito && !t.italico;
    if (t.fontePadrao || t.familia != QLatin1String("Arial"))
        return false;
    switch (f) {
    case T20: return t.tamanho == 20 && t.negrito && !t.italico;
    case B14: return t.tamanho == 14 && t.negrito && !t.italico;
    case B10: return t.tamanho == 10 && t.negrito && !t.italico;
    case I8: return t.tamanho == 8 && t.italico && !t.negrito;
    case I10: return t.tamanho == 10 && t.italico && !t.negrito;
    // This case is listed only so the switch covers every enumerator, since Padrao was handled
    // above.
    case Padrao: break;
    }
    return false;
}

QString descrever(const Texto &t)
{
    // Builds a readable form of one text for failure messages, such as "'Bairro' at (30, 416)
    // Arial 10pt bold".
    return QStringLiteral("'%1' at (%2, %3) %4 %5pt%6%7%8")
        .arg(t.texto).arg(t.x).arg(t.y).arg(t.familia).arg(t.tamanho)
        .arg(t.negrito ? QStringLiteral(" bold") : QString())
        .arg(t.italico ? QStringLiteral(" italic") : QString())
        .arg(t.fontePadrao ? QStringLiteral(" default") : QString());
}

// Expected text; x and y in device units.
struct Esperado {
    int x, y;
    Fonte fonte;
    QString texto;
};

// Expected text with its position in tenths of a millimetre.
Esperado D(int x, int y, Fonte f, const QString &t) { return {C(x), C(y), f, t}; }

// "" when every expected text is on the page at its place in its font;
// otherwise what is wrong with the first one that is not.
QString conferir(const Pagina &pagina, const QList<Esperado> &esperados)
{
    // An expected text is found when one page text matches all four of wording, x, y and font. The
    // order of texts on the page does not matter, and extra texts are allowed.
    for (const Esperado &e : esperados) {
        bool achou = false;
        for (const Texto &t : pagina) {
            if (t.texto == e.texto && t.x == e.x && t.y == e.y && fonteConfere(t, e.fonte)) {
                achou = true;
                break;
            }
        }
        if (achou)
            continue;
        // For the failure message, every page text with the same wording is listed with its actual
        // place and font. This shows whether the position or the font is off.
        QString onde;
        for (const Texto &t : pagina)
            if (t.texto == e.texto)
                onde += QStringLiteral("\n  found ") + descrever(t);
        // Returns at the first missing text, so a failure names one text; the font appears as its
        // enum number.
        return QStringLiteral("missing '%1' at (%2, %3) font %4%5")
            .arg(e.texto).arg(e.x).arg(e.y).arg(int(e.fonte)).arg(onde);
    }
    return QString();
}

// The do/while(0) makes the macro a single statement. Because QVERIFY2 expands inside the test
// function, a failure returns from the test itself, which a helper function could not do.
#define CONFERIR(pagina, esperados)                                  \
    do {                                                             \
        const QString erro_ = conferir((pagina), (esperados));       \
        QVERIFY2(erro_.isEmpty(), qPrintable(erro_));                \
    } while (0)

// Texts of a page whose text is in `textos`, in drawing order.
QList<Texto> somente(const Pagina &p, const QStringList &textos)
{
    QList<Texto> r;
    // Drawing order is kept, and for the activity and document lists it is their order on the page
    // from top to bottom.
    for (const Texto &t : p)
        if (textos.contains(t.texto))
            r << t;
    return r;
}

const Texto *achar(const Pagina &p, const QString &texto)
{
    // Returns the first text with exactly this wording, or null. The pointer points into the page
    // and is valid only while the job that owns the page exists.
    for (const Texto &t : p)
        if (t.texto == texto)
            return &t;
    return nullptr;
}

int alturaLinha(int estilo, int tamanho)
{
    // The step is measured on a fresh job that starts a new page with this style and size. Style 0
    // at 8 pt is the italic 8 pt used by the list lines, as paginaFonte shows.
    TrabalhoImpressao j;
    j.PaginaFonte(estilo, tamanho, 1);
    // The line step is the height of "X" plus 3 device units; list lines are expected to be
    // exactly this far apart.
    return j.alturaTexto(QStringLiteral("X")) + 3;
}

// This line of 105 underscores is drawn in B10 above and below each heading, and ehRegua
// recognises it by that length.
const QString kRegra(105, QLatin1Char('_'));

// Activity reference lines of the fixtures: group, blank, code, blank, text.
QString atividade(int n)
{
    // For example, n = 5 gives "01 005 Atividade de teste número 5". The zero-padded code matches
    // the Codigo= value written for that activity.
    return QStringLiteral("01 %1 Atividade de teste número %2").arg(n, 3, 10, QLatin1Char('0')).arg(n);
}
// These match Codigo=003 and Codigo=017 of iniEmpresa's two activities.
const QString kAtiv003 = QStringLiteral("01 003 Construção de edifícios");
const QString kAtiv017 = QStringLiteral("09 017 Fornecimento de cimento e argamassa");

void escreverAtividades(const PastaTeste &pasta, const QStringList &linhas)
{
    // The Dados folder is created first so the open can succeed. WriteOnly then replaces any
    // earlier content with the given lines in CP1252.
    QDir().mkpath(pasta.caminho() + QStringLiteral("/Dados"));
    QFile f(Ambiente::arquivoReferencia(QStringLiteral("Atividade.txt")));
    // A failed open fails the running test, but only this helper returns.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(linhasCp1252(linhas));
}

// The worked example company as its form displays it.
DadosFicha dadosEmpresa()
{
    DadosFicha d;
    // Categoria 1 with the CNPJ and Razão Social labels gives the company layout, with the Nome
    // Fantasia, Inscrição Estadual, Capital Social and Representante rows.
    d.categoria = 1;
    d.rotuloCodigo = QStringLiteral("CNPJ");
    d.rotuloNome = QStringLiteral("Razão Social");
    d.codigo = QStringLiteral("48.392.017/0001-68");
    d.nome = QStringLiteral("Construtora Exemplo Ltda");
    d.nomeFantasia = QStringLiteral("Exemplo Obras");
    d.inscMun = QStringLiteral("123456");
    d.inscEst = QStringLiteral("270123456");
    d.capital = QStringLiteral("150.000,00");
    d.dataInteg = QStringLiteral("15/03/1999");
    d.respLegal = QStringLiteral("João Exemplo");
    // Every legal nature is included except the ones coded 07, the code that the natural-person
    // fixtures use.
    for (const QString &n : Documentos::naturezasJuridicas())
        if (!n.startsWith(QLatin1String("07")))
            d.naturezas << n;
    d.endereco = QStringLiteral("Rua das Acácias, 100");
    d.bairro = QStringLiteral("Centro");
    d.uf = QStringLiteral("13 - MG");
    d.municipio = QStringLiteral("123456 - Cidade Exemplo");
    d.cep = QStringLiteral("30100-000");
    // An empty postal box still prints, as an empty I8 text at its place.
    d.cxPostal = QString();
    d.telDdd = QStringLiteral("31");
    d.telNum = QStringLiteral("32221234");
    d.faxDdd = QStringLiteral("31");
    d.faxNum = QStringLiteral("32221235");
    d.email = QStringLiteral("contato@exemplo.com.br");
    d.entFisc = QStringLiteral("Conselho Regional Exemplo");
    d.numFisc = QStringLiteral("12345");
    d.respNome = QStringLiteral("João Exemplo");
    d.respLocalData = QStringLiteral("Cidade Exemplo, 10/05/2001");
    d.respCargo = QStringLiteral("Diretor");
    return d;
}

QStringList iniEmpresa()
{
    QStringList l{
        "[FORNECEDOR]", "Codigo=48.392.017/0001-68", "RazaoNm=Construtora Exemplo Ltda",
        "NmFant=Exemplo Obras", "InscMun=123456", "InscEst=270123456", "CapSoc=150000",
        "DtUltInteg=15/03/1999", "RespLegal=João Exemplo", "NatJur=16",
        "[ENDERECO]", "RuaAvPc=Rua das Acácias, 100", "Bairro=Centro", "Uf=MG", "CodMun=123456",
        "NmMun=Cidade Exemplo", "Cep=30100-000 ", "CxPostal=",
        "[TEL]", "Ddd=31", "Num=32221234", "[FAX]", "Ddd=31", "Num=32221235",
        "[OUTROSCONTATOS]", "Email=contato@exemplo.com.br",
        "[ENTFISC]", "NmFisc=Conselho Regional Exemplo", "NumFisc=12345",
        "[DADOSRESP]", "Nome=João Exemplo", "Cargo=Diretor", "LocDT=Cidade Exemplo, 10/05/2001",
        "[SISTEMA]", "CodTpCad=2", "Categoria=1", "QtdeDocs=14", "QtdeAtiv=2", "QtdeEntClass=3",
    };
    // Fourteen document codes are stored as DOCS0 to DOCS13, matching QtdeDocs=14, and five of
    // them carry an issue date.
    const QStringList codigos{"03", "05", "07", "09", "10", "11", "13", "14", "20", "21", "22", "24", "25", "29"};
    const QMap<QString, QString> datas{{"09", "02/04/2001"}, {"10", "03/04/2001"}, {"22", "04/04/2001"},
                                       {"24", "05/04/2001"}, {"25", "06/04/2001"}};
    for (int i = 0; i < codigos.size(); ++i) {
        l << QStringLiteral("[DOCS%1]").arg(i) << "CodDoc=" + codigos.at(i);
        if (datas.contains(codigos.at(i)))
            l << "DtEmissao=" + datas.value(codigos.at(i));
    }
    // ENTCLASSE1 and ENTCLASSE2 are empty, so the sheet prints two blank rows before ENTCLASSE0 in
    // its descending order. REPRE1 is the only representative.
    l << "[ATIVIDADE0]" << "Codigo=003" << "[ATIVIDADE1]" << "Codigo=017"
      << "[ENTCLASSE0]" << "NmClasse=Sindicato Exemplo" << "NumClasse=987"
      << "[ENTCLASSE1]" << "NmClasse=" << "NumClasse=" << "[ENTCLASSE2]" << "NmClasse=" << "NumClasse="
      << "[REPRE1]" << "Nm=Ana Exemplo" << "Ender=Rua das Acácias, 100" << "Tel=(31) 3222-1234"
      << "Fax=" << "Email=";
    return l;
}

DadosFicha dadosPessoa()
{
    DadosFicha d;
    // Categoria 0 with the CPF and Nome labels gives the natural-person layout, which has no Nome
    // Fantasia and no Representante block.
    d.categoria = 0;
    d.rotuloCodigo = QStringLiteral("CPF");
    d.rotuloNome = QStringLiteral("Nome");
    d.codigo = QStringLiteral("418.736.205-35");
    d.nome = QStringLiteral("Maria Exemplo");
    d.inscMun = QStringLiteral("654321");
    d.naturezas = Documentos::naturezasJuridicas();
    d.endereco = QStringLiteral("Rua B, 20");
    d.bairro = QStringLiteral("Savassi");
    d.uf = QStringLiteral("13 - MG");
    d.municipio = QStringLiteral("310620 - Belo Horizonte");
    d.cep = QStringLiteral("30130-000");
    d.cxPostal = QStringLiteral("77");
    d.telDdd = QStringLiteral("31");
    d.telNum = QStringLiteral("99998888");
    d.email = QStringLiteral("maria@exemplo.com.br");
    d.entFisc = QStringLiteral("CREA Exemplo");
    d.numFisc = QStringLiteral("555");
    d.respNome = QStringLiteral("Maria Exemplo");
    d.respLocalData = QStringLiteral("Belo Horizonte, 01/06/2001");
    d.respCargo = QStringLiteral("Autônoma");
    return d;
}

QStringList iniPessoa()
{
    // NatJur=07 with six documents, of which only code 24 has a date, plus three activities, 001
    // to 003, and three filled class entities.
    return {
        "[FORNECEDOR]", "Codigo=418.736.205-35", "RazaoNm=Maria Exemplo", "InscMun=654321", "NatJur=07",
        "[DOCS0]", "CodDoc=04", "[DOCS1]", "CodDoc=06", "[DOCS2]", "CodDoc=12", "[DOCS3]", "CodDoc=14",
        "[DOCS4]", "CodDoc=24", "DtEmissao=07/05/2001", "[DOCS5]", "CodDoc=29",
        "[SISTEMA]", "QtdeDocs=6", "CodTpCad=1", "Categoria=0", "QtdeAtiv=3", "QtdeEntClass=3",
        "[ATIVIDADE0]", "Codigo=001", "[ATIVIDADE1]", "Codigo=002", "[ATIVIDADE2]", "Codigo=003",
        "[ENTCLASSE0]", "NmClasse=Classe A", "NumClasse=1",
        "[ENTCLASSE1]", "NmClasse=Classe B", "NumClasse=2",
        "[ENTCLASSE2]", "NmClasse=Classe C", "NumClasse=3",
    };
}

}

// Each test fills TrabalhoImpressao jobs directly and inspects the recorded pages. Only the PDF
// tests write files and call the poppler tools.
class TstFicha : public QObject {
    Q_OBJECT
private slots:
    void conversaoELimites();
    void paginaFonte();
    void fichaEmpresaExemplo();
    void fichaPessoaFisica();
    void representanteUnico();
    void atividadesContinuamNaPagina2();
    void pessoaFisicaDocumentosEmNovaPagina();
    void contagensAusentesEInvalidas_data();
    void contagensAusentesEInvalidas();
    void relacaoDocumentos();
    void relacaoLongaContinuaEmItalico8();
    void exportarPdfExemplo();
    void reguasTerminamNaMargem();
};

void TstFicha::conversaoELimites()
{
    // round(v * 96 / 254): the positions of the layouts and rounding both ways.
    const QList<QPair<int, int>> casos{{0, 0}, {80, 30}, {94, 36}, {100, 38}, {2000, 756},
                                       {50, 19}, {2450, 926}, {2400, 907}, {2870, 1085}, {1, 0}, {2, 1}};
    // Examples: 94 gives 35.53, which rounds to 36, and 50 gives 18.90, which rounds to 19; 1
    // gives 0.38, which rounds to 0, and 2400 gives 907.09, which rounds to 907.
    for (const auto &[v, esperado] : casos)
        QCOMPARE(TrabalhoImpressao::converter(v), esperado);

    TrabalhoImpressao j;
    QCOMPARE(j.limiteInferior(), C(2870)); // 287 mm from the top edge

    // Arial resolves to a real metric-compatible face, and the 8 pt line is
    // measured at 96 ppi (not at a printer's resolution).
    // Windows has the face itself; Linux and the Windows tests' font folder
    // have its metric twin.
    QFont arial(QStringLiteral("Arial"));
    const QString face = QFontInfo(arial).family();
    QVERIFY2(face == QStringLiteral("Arial") || face == QStringLiteral("Liberation Sans"), qPrintable(face));
    const int lh = alturaLinha(0, 8);
    // About 12 to 18 units is an 8 pt line at 96 ppi; a printer's resolution would give far larger
    // numbers.
    QVERIFY2(lh >= 12 && lh <= 18, qPrintable(QString::number(lh)));
    QVERIFY(alturaLinha(0, 10) > lh);
}

void TstFicha::paginaFonte()
{
    TrabalhoImpressao j;
    // A third argument of 1 starts a new page, and 0 changes the font on the current page, where
    // some style codes keep the attribute already set, as the comments show.
    j.PaginaFonte(1, 20, 1);
    j.desenhar(1, 1, QStringLiteral("a"));
    j.PaginaFonte(0, 8, 0);
    j.desenhar(2, 2, QStringLiteral("b"));
    j.PaginaFonte(5, 10, 0); // keeps italic
    j.desenhar(3, 3, QStringLiteral("c"));
    j.PaginaFonte(1, 14, 0);
    j.PaginaFonte(2, 14, 0); // keeps bold
    j.desenhar(4, 4, QStringLiteral("d"));
    j.PaginaFonte(7, 12, 1); // a new page starts plain: nothing to keep
    j.desenhar(5, 5, QStringLiteral("e"));

    // Two pages result, one started by the first call and one by the (7, 12, 1) call.
    QCOMPARE(j.numeroPagina(), 2);
    const Pagina &p1 = j.paginas().at(0);
    // Each page carries its number at (2000, 50) tenths of a millimetre in the default font. The
    // brace entries take x and y as raw device units, exactly as they were drawn.
    CONFERIR(p1, (QList<Esperado>{D(2000, 50, Padrao, "1"), {1, 1, T20, "a"}, {2, 2, I8, "b"},
                                  {3, 3, I10, "c"}, {4, 4, B14, "d"}}));
    const Pagina &p2 = j.paginas().at(1);
    CONFERIR(p2, (QList<Esperado>{D(2000, 50, Padrao, "2")}));
    const Texto *e = achar(p2, "e");
    QVERIFY(e);
    // Style 7 on a new page gives an explicit Arial 12 with neither bold nor italic, not the
    // default font.
    QCOMPARE(e->familia, QStringLiteral("Arial"));
    QCOMPARE(e->tamanho, 12);
    QVERIFY(!e->negrito && !e->italico && !e->fontePadrao);
}

void TstFicha::fichaEmpresaExemplo()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas(iniEmpresa());
    // Activity 005 is in the reference file but is not among iniEmpresa's codes.
    escreverAtividades(pasta, {kAtiv003, atividade(5), kAtiv017});
    ArquivoIni ini(pasta.arquivoIni());
    TrabalhoImpressao j;
    // The layout takes the form values as displayed, the registration file for counts and
    // sections, and the reference file for the activity texts.
    montarFicha(j, dadosEmpresa(), ini, Ambiente::arquivoReferencia("Atividade.txt"));

    QCOMPARE(j.titulo(), QStringLiteral("Impressão da Ficha de Cadastro"));
    QCOMPARE(j.numeroPagina(), 2); // documents always begin a new page for a company
    const Pagina &p1 = j.paginas().at(0);
    // Labels are in B10 with their values in I8 50 tenths of a millimetre below. Each B14 heading
    // sits between two rules 50 above and below it. State and municipality print the part after
    // the code: "MG", and " Cidade Exemplo" with its leading space.
    CONFERIR(p1, (QList<Esperado>{
        D(2000, 50, Padrao, "1"), D(490, 85, T20, "INFORMAÇÕES PARA CADASTRO"),
        D(80, 300, B14, "Identificação"), D(80, 250, B10, kRegra), D(80, 350, B10, kRegra),
        D(80, 400, B10, "CNPJ"), D(80, 450, I8, "48.392.017/0001-68"),
        D(80, 500, B10, "Razão Social"), D(80, 550, I8, "Construtora Exemplo Ltda"),
        D(80, 600, B10, "Nome Fantasia"), D(80, 650, I8, "Exemplo Obras"),
        D(80, 700, B10, "Inscrição Municipal"), D(80, 750, I8, "123456"),
        D(590, 700, B10, "Inscrição Estadual"), D(590, 750, I8, "270123456"),
        D(1070, 700, B10, "Capital Social (R$)"), D(1070, 750, I8, "150.000,00"),
        D(1520, 700, B10, "Data da Ultima Integralização"), D(1520, 750, I8, "15/03/1999"),
        D(80, 800, B10, "Natureza Jurídica"), D(80, 850, I8, "Sociedade Limitada"),
        D(80, 900, B10, "Responsável Legal"), D(80, 950, I8, "João Exemplo"),
        D(80, 1000, B10, "Endereço(Rua, Avenida, Praça etc.)"), D(80, 1050, I8, "Rua das Acácias, 100"),
        D(80, 1100, B10, "Bairro"), D(80, 1150, I8, "Centro"),
        D(80, 1200, B10, "Estado"), D(80, 1250, I8, "MG"),
        D(250, 1200, B10, "Município"), D(250, 1250, I8, " Cidade Exemplo"),
        D(900, 1200, B10, "CEP"), D(900, 1250, I8, "30100-000"),
        D(1200, 1200, B10, "Caixa Postal"), D(1200, 1250, I8, ""),
        D(1600, 1200, B10, "Fax"), D(1600, 1250, I8, "(31)32221235"),
        D(80, 1300, B10, "Telefone(s)"), D(80, 1350, I8, "(31)32221234"),
        D(900, 1300, B10, "Correio Eletrônico(E-Mail)"), D(900, 1350, I8, "contato@exemplo.com.br"),
        D(80, 1500, B14, "Dados Complementares"), D(80, 1450, B10, kRegra), D(80, 1550, B10, kRegra),
        D(80, 1600, B10, "Entidade Fiscalizadora"), D(1600, 1600, B10, "Número de Inscrição"),
        D(80, 1650, I8, "Conselho Regional Exemplo"), D(1600, 1650, I8, "12345"),
        D(80, 1700, B10, "Entidade de Classe"), D(1600, 1700, B10, "Número de Inscrição"),
        // class entities descending: ENTCLASSE2, 1, 0
        D(80, 1750, I8, ""), D(80, 1800, I8, ""),
        D(80, 1850, I8, "Sindicato Exemplo"), D(1600, 1850, I8, "987"),
        D(80, 1950, B14, "Representante"), D(80, 1900, B10, kRegra), D(80, 2000, B10, kRegra),
        D(80, 2050, B10, "Nome"), D(1000, 2050, B10, "Telefone"),
        D(80, 2100, I8, "Ana Exemplo"), D(1000, 2100, I8, "(31) 3222-1234"),
        D(80, 2350, B14, "Atividades"), D(80, 2300, B10, kRegra), D(80, 2400, B10, kRegra),
    }));
    // Activities in reverse order of choice, at x 85 from 245 mm.
    const int lh = alturaLinha(0, 8);
    // The activities are at x 85 rather than 80. They start at C(2450) = 926 and go down one 8 pt
    // step per line, with 017 first because it was chosen last.
    CONFERIR(p1, (QList<Esperado>{{C(85), C(2450), I8, kAtiv017}, {C(85), C(2450) + lh, I8, kAtiv003}}));
    // With documents moved to page 2, page 1 has no documents heading.
    QVERIFY(!achar(p1, "Documentos Exigidos"));

    // Page 2: heading at 8 mm, then documents from DOCS13 down to DOCS0.
    const Pagina &p2 = j.paginas().at(1);
    // On this page, y is C(80) = 30 plus raw device offsets of 50, 30, 70, 95 and 90, not tenths
    // of a millimetre as on page 1.
    int y = C(80);
    CONFERIR(p2, (QList<Esperado>{
        D(2000, 50, Padrao, "2"), {C(80), y + 50, B14, "Documentos Exigidos"},
        {C(80), y + 30, B10, kRegra}, {C(80), y + 70, B10, kRegra}, {C(80), y + 95, B10, kRegra},
        {C(800), y + 90, B10, "Documento"}, {C(1780), y + 90, B10, "Data Emissão"}}));
    // The first document line is 120 device units below y.
    y += 120;
    const QString falencia = QStringLiteral(
        "- Declar. da Correg. Geral da Just. do domicílio do cadastrante,com os nomes dos Cartórios de Distrib. de Pedidos de");
    // The order is DOCS13 down to DOCS0, so codes 29, 25, 24, 22, 21, 20, 14, 13, 11, 10, 09, 07,
    // 05, 03. The 14 documents take 17 lines because three of them wrap to x 94, and a date sits
    // at x 1840 on a document's last line.
    QList<Esperado> docs{
        {C(80), y, I8, "- Registro ou inscrição na Entidade de Classe competente"},
        {C(80), y + lh, I8, "- Prova de quitação com a Fazenda Municipal da sede da empresa"},
        {C(1840), y + lh, I8, "06/04/2001"},
        {C(80), y + 2 * lh, I8, "- Prova de quitação com a Fazenda Federal (Secretaria da Receita Federal e Procuradoria Geral da Fazenda Nacional-Dívida"},
        {C(94), y + 3 * lh, I8, "Ativa)"},
        {C(1840), y + 3 * lh, I8, "05/04/2001"},
        {C(80), y + 4 * lh, I8, "- Prova de quitação com a Fazenda Estadual da sede da empresa"},
        {C(1840), y + 4 * lh, I8, "04/04/2001"},
        {C(80), y + 5 * lh, I8, "- Prova de inscrição no Cadastro de Contribuintes Estadual ou Municipal"},
        {C(80), y + 6 * lh, I8, "- Inscrição no CNPJ atualizada"},
        // document 14 on two lines, its date on the second
        {C(80), y + 7 * lh, I8, falencia},
        {C(94), y + 8 * lh, I8, "Falência e Concordata"},
        {C(1840), y + 8 * lh, I8, ""},
        {C(80), y + 9 * lh, I8, "- CPF dos atuais Dirigentes (Diretores / Gerentes - Pessoa Jurídica)"},
        {C(80), y + 10 * lh, I8, "- Contrato Social e suas Alterações"},
        {C(80), y + 11 * lh, I8, "- Certidão Negativa do INSS"},
        {C(1840), y + 11 * lh, I8, "03/04/2001"},
        {C(80), y + 12 * lh, I8, "- Certidão Negativa do FGTS"},
        {C(1840), y + 12 * lh, I8, "02/04/2001"},
        {C(80), y + 13 * lh, I8, "- Certidão Negativa de Pedidos de Falência / Concordata"},
        {C(80), y + 14 * lh, I8, "- Cédula de identidade dos atuais Dirigentes (Diretores / Gerentes - Pessoa Jurídica)"},
        {C(80), y + 15 * lh, I8, "- Balanço Patrimonial e Demonstrações Contábeis em moeda nacional (vedada a substituição por balancetes / balanços"},
        {C(94), y + 16 * lh, I8, "provisórios)"},
    };
    CONFERIR(p2, docs);
    // Places the continuation exactly one line step below the first part, whatever its absolute y.
    QCOMPARE(achar(p2, falencia)->y + lh, achar(p2, "Falência e Concordata")->y);

    // Responsible-person block below the list, offsets in tenths of a mm.
    const int r = y + 17 * lh + C(85);
    CONFERIR(p2, (QList<Esperado>{
        {C(80), r, B10, kRegra}, {C(80), r + C(100), B10, kRegra},
        {C(80), r + C(50), B14, "Responsável pela Informação"},
        {C(80), r + C(150), B10, "Nome"}, {C(1200), r + C(150), B10, "Local / Data"},
        {C(80), r + C(250), B10, "Cargo que ocupa na Empresa"}, {C(1200), r + C(250), B10, "Assinatura"},
        {C(80), r + C(200), I8, "João Exemplo"}, {C(1200), r + C(200), I8, "Cidade Exemplo, 10/05/2001"},
        {C(80), r + C(300), I8, "Diretor"}, {C(1200), r + C(300), I8, QString(52, QLatin1Char('_'))}}));
}

void TstFicha::fichaPessoaFisica()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas(iniPessoa());
    escreverAtividades(pasta, {atividade(1), atividade(2), atividade(3)});
    ArquivoIni ini(pasta.arquivoIni());
    TrabalhoImpressao j;
    DadosFicha d = dadosPessoa();
    // With both fax fields cleared, the fax prints as "()".
    d.faxDdd.clear();
    d.faxNum.clear();
    montarFicha(j, d, ini, Ambiente::arquivoReferencia("Atividade.txt"));

    const Pagina &p = j.paginas().at(0);
    const int lh = alturaLinha(0, 8);
    // Without trade name and representative, the rows move up: the address label is shorter, the
    // complementary data starts at 1400, and class entities are in ascending order.
    CONFERIR(p, (QList<Esperado>{
        D(2000, 50, Padrao, "1"), D(490, 85, T20, "INFORMAÇÕES PARA CADASTRO"),
        D(80, 300, B14, "Identificação"), D(80, 250, B10, kRegra), D(80, 350, B10, kRegra),
        D(80, 400, B10, "CPF"), D(80, 450, I8, "418.736.205-35"),
        D(80, 500, B10, "Nome"), D(80, 550, I8, "Maria Exemplo"),
        D(80, 600, B10, "Inscrição Municipal"), D(80, 650, I8, "654321"),
        D(80, 700, B10, "Natureza Jurídica"), D(80, 750, I8, "Pessoa Física"),
        D(80, 800, B10, "Endereço"), D(80, 850, I8, "Rua B, 20"),
        D(80, 900, B10, "Bairro"), D(80, 950, I8, "Savassi"),
        D(80, 1000, B10, "Estado"), D(80, 1050, I8, "MG"),
        D(250, 1000, B10, "Município"), D(250, 1050, I8, " Belo Horizonte"),
        D(900, 1000, B10, "CEP"), D(900, 1050, I8, "30130-000"),
        D(1200, 1000, B10, "Caixa Postal"), D(1200, 1050, I8, "77"),
        D(1600, 1000, B10, "Fax"), D(1600, 1050, I8, "()"), // both fax fields empty
        D(80, 1100, B10, "Telefone(s)"), D(80, 1150, I8, "(31)99998888"),
        D(900, 1100, B10, "Correio Eletrônico(E-Mail)"), D(900, 1150, I8, "maria@exemplo.com.br"),
        D(80, 1400, B14, "Dados Complementares"), D(80, 1350, B10, kRegra), D(80, 1450, B10, kRegra),
        D(80, 1500, B10, "Entidade Fiscalizadora"), D(1600, 1500, B10, "Número de Inscrição"),
        D(80, 1600, B10, "Entidade de Classe"), D(1600, 1600, B10, "Número de Inscrição"),
        D(80, 1550, I8, "CREA Exemplo"), D(1600, 1550, I8, "555"),
        // class entities ascending for a natural person
        D(80, 1650, I8, "Classe A"), D(1600, 1650, I8, "1"),
        D(80, 1700, I8, "Classe B"), D(1600, 1700, I8, "2"),
        D(80, 1750, I8, "Classe C"), D(1600, 1750, I8, "3"),
        D(80, 1900, B14, "Atividades"), D(80, 1850, B10, kRegra), D(80, 1950, B10, kRegra),
        // chosen as 1, 2, 3: printed 3, 2, 1 at x 80
        {C(80), C(2000), I8, atividade(3)}, {C(80), C(2000) + lh, I8, atividade(2)},
        {C(80), C(2000) + 2 * lh, I8, atividade(1)},
    }));
    QVERIFY(!achar(p, "Representante"));
    QVERIFY(!achar(p, "Nome Fantasia"));

    // Documents follow the activities on the same page.
    const int y = C(2000) + 3 * lh;
    // Documents are again in descending DOCS order, 29, 24, 14, 12, 06 and 04. Codes 24 and 14
    // each take two lines, so code 04 lands 7 line steps down.
    CONFERIR(p, (QList<Esperado>{
        {C(80), y + 50, B14, "Documentos Exigidos"}, {C(800), y + 90, B10, "Documento"},
        {C(80), y + 120, I8, "- Registro ou inscrição na Entidade de Classe competente"},
        {C(80), y + 120 + lh, I8, "- Prova de quitação com a Fazenda Federal (Secretaria da Receita Federal e Procuradoria Geral da Fazenda Nacional-Dívida"},
        {C(94), y + 120 + 2 * lh, I8, "Ativa)"},
        {C(1840), y + 120 + 2 * lh, I8, "07/05/2001"},
        {C(94), y + 120 + 4 * lh, I8, "Falência e Concordata"},
        {C(80), y + 120 + 7 * lh, I8, "- Cédula de Identidade do fornecedor (Pessoa Física)"}}));
    // The list ends below 240 mm, so the responsible-person block starts a
    // new page at 8.5 mm.
    QVERIFY(y + 120 + 8 * lh > C(2400));
    QVERIFY(!achar(p, "Responsável pela Informação"));
    QCOMPARE(j.numeroPagina(), 2);
    // On the new page the block starts at C(85) = 32 rather than below a list.
    const int r = C(85);
    CONFERIR(j.paginas().at(1), (QList<Esperado>{
        D(2000, 50, Padrao, "2"), {C(80), r, B10, kRegra},
        {C(80), r + C(50), B14, "Responsável pela Informação"},
        {C(80), r + C(200), I8, "Maria Exemplo"}, {C(1200), r + C(200), I8, "Belo Horizonte, 01/06/2001"},
        {C(80), r + C(300), I8, "Autônoma"}}));
}

void TstFicha::representanteUnico()
{
    // REPRE2 absent: one line; REPRE2 present: its line 5 mm below.
    for (bool segundo : {false, true}) {
        PastaTeste pasta(false);
        QStringList l = iniEmpresa();
        if (segundo)
            l << "[REPRE2]" << "Nm=Beto Exemplo" << "Tel=3333";
        pasta.escreverIniLinhas(l);
        ArquivoIni ini(pasta.arquivoIni());
        TrabalhoImpressao j;
        montarFicha(j, dadosEmpresa(), ini, Ambiente::arquivoReferencia("Atividade.txt"));
        const Pagina &p = j.paginas().at(0);
        // The first representative is at 210 mm in both cases.
        CONFERIR(p, (QList<Esperado>{D(80, 2100, I8, "Ana Exemplo"), D(1000, 2100, I8, "(31) 3222-1234")}));
        // Counts texts on the 215 mm line, where a second representative would go. Without REPRE2
        // nothing is drawn there, not even empty texts.
        int linhas2150 = 0;
        for (const Texto &t : p)
            linhas2150 += t.y == C(2150);
        if (segundo)
            CONFERIR(p, (QList<Esperado>{D(80, 2150, I8, "Beto Exemplo"), D(1000, 2150, I8, "3333")}));
        else
            QCOMPARE(linhas2150, 0);
    }
}

void TstFicha::atividadesContinuamNaPagina2()
{
    PastaTeste pasta(false);
    // Forty lines starting at 200 mm cannot all fit above the page limit, so the list must break
    // onto page 2.
    const int n = 40;
    // With only NatJur and QtdeAtiv set, the sheet prints no documents and no class entities to
    // push the list around.
    QStringList ref, l{"[FORNECEDOR]", "NatJur=07", "[SISTEMA]", QStringLiteral("QtdeAtiv=%1").arg(n)};
    for (int i = 0; i < n; ++i) {
        ref << atividade(i + 1);
        l << QStringLiteral("[ATIVIDADE%1]").arg(i) << QStringLiteral("Codigo=%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    }
    pasta.escreverIniLinhas(l);
    escreverAtividades(pasta, ref);
    ArquivoIni ini(pasta.arquivoIni());
    TrabalhoImpressao j;
    montarFicha(j, dadosPessoa(), ini, Ambiente::arquivoReferencia("Atividade.txt"));

    QVERIFY(j.numeroPagina() >= 2);
    const int lh = alturaLinha(0, 8);
    const QList<Texto> a1 = somente(j.paginas().at(0), ref);
    const QList<Texto> a2 = somente(j.paginas().at(1), ref);
    QCOMPARE(a1.size() + a2.size(), n);
    QVERIFY(!a1.isEmpty() && !a2.isEmpty());
    // Reverse order across the break, one line height apart, and the last
    // line of page 1 is above the break line.
    const QList<Texto> todas = a1 + a2;
    // The lines are printed in reverse: atividade(40) first and atividade(1) last, across both
    // pages.
    for (int k = 0; k < n; ++k)
        QCOMPARE(todas.at(k).texto, atividade(n - k));
    for (int k = 0; k < a1.size(); ++k)
        QCOMPARE(a1.at(k).y, C(2000) + k * lh);
    // The break comes at one line step above limiteInferior. The last line on page 1 is above that
    // threshold, while the line after it would have reached it.
    QVERIFY(a1.last().y + lh >= j.limiteInferior() - lh);
    QVERIFY(a1.last().y < j.limiteInferior() - lh);
    // Page 2: number at the top right, list resumes at 10 mm in I8.
    CONFERIR(j.paginas().at(1), (QList<Esperado>{D(2000, 50, Padrao, "2"), {C(80), C(100), I8, a2.first().texto}}));
    for (int k = 0; k < a2.size(); ++k)
        QCOMPARE(a2.at(k).y, C(100) + k * lh);
}

void TstFicha::pessoaFisicaDocumentosEmNovaPagina()
{
    // Activities that end near the bottom push the documents heading to a
    // new page at 10 mm less 20 device units.
    const int lh = alturaLinha(0, 8);
    const int limite = C(2870);
    // Largest count that keeps the cursor on page 1 and triggers the check.
    int n = 0;
    // n grows while one more activity line would still end above limite - lh, which gives the most
    // activities that stay on page 1.
    while (C(2000) + (n + 1) * lh < limite - lh)
        ++n;
    // With n lines, adding the 120 units of the documents block reaches the threshold, so the
    // documents heading moves to a new page.
    QVERIFY(C(2000) + n * lh + 120 >= limite - lh);

    PastaTeste pasta(false);
    QStringList ref, l{"[FORNECEDOR]", "NatJur=07", "[SISTEMA]", QStringLiteral("QtdeAtiv=%1").arg(n),
                       "QtdeDocs=1", "[DOCS0]", "CodDoc=12"};
    for (int i = 0; i < n; ++i) {
        ref << atividade(i + 1);
        l << QStringLiteral("[ATIVIDADE%1]").arg(i) << QStringLiteral("Codigo=%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    }
    pasta.escreverIniLinhas(l);
    escreverAtividades(pasta, ref);
    ArquivoIni ini(pasta.arquivoIni());
    TrabalhoImpressao j;
    montarFicha(j, dadosPessoa(), ini, Ambiente::arquivoReferencia("Atividade.txt"));

    QCOMPARE(somente(j.paginas().at(0), ref).size(), n);
    QCOMPARE(j.numeroPagina(), 2);
    const int y = C(100) - 20;
    CONFERIR(j.paginas().at(1), (QList<Esperado>{
        D(2000, 50, Padrao, "2"), {C(80), y + 50, B14, "Documentos Exigidos"},
        {C(80), y + 120, I8, "- CPF do fornecedor (Pessoa Física)"}}));
}

void TstFicha::contagensAusentesEInvalidas_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("erro");
    // Letters, a decimal value and non-ASCII text all fail the integer conversion, while an empty
    // value does not raise an error.
    QTest::newRow("QtdeAtiv letras") << "QtdeAtiv" << "abc" << true;
    QTest::newRow("QtdeAtiv decimal") << "QtdeAtiv" << "2.5" << true;
    QTest::newRow("QtdeDocs letras") << "QtdeDocs" << "x1" << true;
    QTest::newRow("QtdeEntClass letras") << "QtdeEntClass" << "três" << true;
    QTest::newRow("QtdeAtiv vazio") << "QtdeAtiv" << "" << false;
    QTest::newRow("QtdeDocs vazio") << "QtdeDocs" << "" << false;
}

void TstFicha::contagensAusentesEInvalidas()
{
    QFETCH(QString, chave);
    QFETCH(QString, valor);
    QFETCH(bool, erro);
    PastaTeste pasta(false);
    // Each row sets a single count. The sections that count would list are present, so an empty
    // count is seen to list nothing even though data exists.
    pasta.escreverIniLinhas({"[FORNECEDOR]", "NatJur=16", "[SISTEMA]", chave + "=" + valor,
                             "[ATIVIDADE0]", "Codigo=003", "[DOCS0]", "CodDoc=11", "[ENTCLASSE0]",
                             "NmClasse=Nunca"});
    escreverAtividades(pasta, {kAtiv003});
    ArquivoIni ini(pasta.arquivoIni());
    TrabalhoImpressao j;
    if (erro) {
        QVERIFY_THROWS_EXCEPTION(ErroConversao,
            montarFicha(j, dadosEmpresa(), ini, Ambiente::arquivoReferencia("Atividade.txt")));
        // The documents list also reads QtdeDocs and throws the same exception.
        if (chave == QLatin1String("QtdeDocs")) {
            TrabalhoImpressao r;
            QVERIFY_THROWS_EXCEPTION(ErroConversao, montarRelacaoDocumentos(r, ini));
        }
        return;
    }
    // Empty (and absent) counts list nothing; the rest of the sheet prints.
    montarFicha(j, dadosEmpresa(), ini, Ambiente::arquivoReferencia("Atividade.txt"));
    // The sheet still reaches the responsible-person block on its last page.
    QVERIFY(achar(j.paginas().last(), "Responsável pela Informação"));
    for (const Pagina &p : j.paginas()) {
        QVERIFY(!achar(p, kAtiv003));
        QVERIFY(!achar(p, "- Contrato Social e suas Alterações"));
        QVERIFY(!achar(p, "Nunca"));
    }
}

void TstFicha::relacaoDocumentos()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas({"[SISTEMA]", "QtdeDocs=4", "[DOCS0]", "CodDoc=03", "[DOCS1]", "CodDoc=11",
                             "[DOCS2]", "CodDoc=20", "[DOCS3]", "CodDoc=99"});
    ArquivoIni ini(pasta.arquivoIni());
    TrabalhoImpressao j;
    montarRelacaoDocumentos(j, ini);

    QCOMPARE(j.titulo(), QStringLiteral("Impressão da Relação de Documentos Exigidos"));
    QCOMPARE(j.numeroPagina(), 1);
    // This list uses the 10 pt line step and I10 text, starting at 400 tenths of a millimetre,
    // which is C(400) = 151.
    const int lh = alturaLinha(0, 10);
    const int y = C(400);
    const Pagina &p = j.paginas().at(0);
    // The order is descending again: 99 is skipped, then 20, 11 and 03 print, with 03 wrapping to
    // x 94.
    CONFERIR(p, (QList<Esperado>{
        D(2000, 50, Padrao, "1"), D(490, 85, T20, "INFORMAÇÕES PARA CADASTRO"),
        D(80, 300, B14, "Relação de Documentos Exigidos"), D(80, 250, B10, kRegra), D(80, 350, B10, kRegra),
        // "99" has no catalogue entry: no line and no gap
        {C(80), y, I10, "- Inscrição no CNPJ atualizada"},
        {C(80), y + lh, I10, "- Contrato Social e suas Alterações"},
        {C(80), y + 2 * lh, I10, "- Balanço Patrimonial e Demonstrações Contábeis em moeda nacional (vedada a substituição por balancetes / balanços"},
        {C(94), y + 3 * lh, I10, "provisórios)"}}));
    // Nine texts: the page number, the title, the heading, two rules and four document lines.
    QCOMPARE(p.size(), 9); // no dates, nothing else
}

void TstFicha::relacaoLongaContinuaEmItalico8()
{
    PastaTeste pasta(false);
    const int n = 70;
    QStringList l{"[SISTEMA]", QStringLiteral("QtdeDocs=%1").arg(n)};
    // Codes 20 and 11 alternate, so every line has one of the two texts in docs and can be
    // counted.
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("[DOCS%1]").arg(i) << (i % 2 ? "CodDoc=11" : "CodDoc=20");
    pasta.escreverIniLinhas(l);
    ArquivoIni ini(pasta.arquivoIni());
    TrabalhoImpressao j;
    montarRelacaoDocumentos(j, ini);

    // Seventy lines at the 10 pt step, starting at 40 mm, overflow the first page and end on the
    // second.
    QCOMPARE(j.numeroPagina(), 2);
    const int lh = alturaLinha(0, 10);
    const QStringList docs{"- Contrato Social e suas Alterações", "- Inscrição no CNPJ atualizada"};
    const QList<Texto> d1 = somente(j.paginas().at(0), docs);
    const QList<Texto> d2 = somente(j.paginas().at(1), docs);
    QCOMPARE(d1.size() + d2.size(), n);
    for (const Texto &t : d1)
        QVERIFY(fonteConfere(t, I10));
    CONFERIR(j.paginas().at(1), (QList<Esperado>{D(2000, 50, Padrao, "2")}));
    // On page 2 the text switches to I8 but keeps the 10 pt step, starting at C(100) at x 80.
    for (int k = 0; k < d2.size(); ++k) {
        QVERIFY2(fonteConfere(d2.at(k), I8), qPrintable(descrever(d2.at(k))));
        QCOMPARE(d2.at(k).x, C(80));
        QCOMPARE(d2.at(k).y, C(100) + k * lh); // still the 10 pt line height
    }
}

void TstFicha::exportarPdfExemplo()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas(iniEmpresa());
    escreverAtividades(pasta, {kAtiv003, kAtiv017});
    ArquivoIni ini(pasta.arquivoIni());
    TrabalhoImpressao j;
    montarFicha(j, dadosEmpresa(), ini, Ambiente::arquivoReferencia("Atividade.txt"));

    const QString pdf = pasta.caminho() + QStringLiteral("/ficha.pdf");
    // Export succeeds into the test folder and returns false when the target's folder does not
    // exist.
    QVERIFY(j.exportarPdf(pdf));
    QVERIFY(!j.exportarPdf(pasta.caminho() + QStringLiteral("/nao/existe/ficha.pdf")));

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Everything after this point needs pdfinfo and pdftotext. Without them the test is skipped,
    // after the export checks above have run.
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        QSKIP("poppler-utils not installed");

    // The printer path renders the same pages (a PDF printer here).
    const QString impresso = pasta.caminho() + QStringLiteral("/impresso.pdf");
    {
        // A high-resolution QPrinter with PDF output stands in for a printer, so its pages can be
        // checked with the same tools as the export.
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(impresso);
        QVERIFY(j.imprimir(impressora));
    }

    for (const QString &arquivo : {pdf, impresso}) {
        QProcess info;
        info.start(pdfinfo, {arquivo});
        QVERIFY(info.waitForFinished());
        const QString meta = QString::fromUtf8(info.readAllStandardOutput());
        // A4 is about 595.28 by 841.89 points, so the height may be reported as 841 or 842, with
        // or without decimals.
        QVERIFY2(meta.contains(QRegularExpression(
                     QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(meta));
        QVERIFY(meta.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))));
        // The job's title must appear in the PDF metadata that pdfinfo reports.
        QVERIFY(meta.contains(QStringLiteral("Impressão da Ficha de Cadastro")));
    }
    QProcess textoImpresso;
    textoImpresso.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), impresso, QStringLiteral("-")});
    QVERIFY(textoImpresso.waitForFinished());
    // The second line of document 14 is only on page 2, so finding it shows the printer path
    // rendered that page too.
    QVERIFY(QString::fromUtf8(textoImpresso.readAllStandardOutput()).contains(QStringLiteral("Falência e Concordata")));

    QProcess texto;
    texto.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(texto.waitForFinished());
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    const DadosFicha d = dadosEmpresa();
    // Every form value must appear in the exported text, in the form the sheet prints it: "MG",
    // "Cidade Exemplo", and the phone and fax as (DDD)number.
    const QStringList procurados{
        "INFORMAÇÕES PARA CADASTRO", "Documentos Exigidos", "Responsável pela Informação",
        d.codigo, d.nome, d.nomeFantasia, d.inscMun, d.inscEst, d.capital, d.dataInteg, d.respLegal,
        "Sociedade Limitada", d.endereco, d.bairro, "MG", "Cidade Exemplo", d.cep, "(31)32221234",
        "(31)32221235", d.email, d.entFisc, d.numFisc, "Sindicato Exemplo", "987", "Ana Exemplo",
        "(31) 3222-1234", kAtiv003, kAtiv017, "02/04/2001", "03/04/2001", "04/04/2001", "05/04/2001",
        "06/04/2001", "Falência e Concordata", d.respNome, d.respCargo, d.respLocalData};
    for (const QString &s : procurados)
        QVERIFY2(t.contains(s), qPrintable(QStringLiteral("'%1' not in the PDF text").arg(s)));

    // The page image for the documentation, when asked for.
    const QByteArray destino = qgetenv("TABREL_FICHA_PNG");
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!destino.isEmpty() && !pdftoppm.isEmpty()) {
        const QString base = QString::fromLocal8Bit(destino);
        // chopped(4) drops a four-character extension such as ".png", because pdftoppm with
        // -singlefile adds ".png" itself.
        QVERIFY(QProcess::execute(pdftoppm, {"-png", "-r", "110", "-f", "1", "-l", "1", "-singlefile",
                                             pdf, base.chopped(4)}) == 0);
    }
}

namespace {

// Words of a PDF with their boxes, in points, from pdftotext -bbox.
struct Palavra {
    QString texto;
    double x0, y0, x1, y1;
};

QList<Palavra> palavrasDoPdf(const QString &pdftotext, const QString &pdf)
{
    QProcess p;
    // pdftotext -bbox prints one word element per word, with its box in points and y growing
    // downwards. The regular expression reads them in document order.
    p.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                        QStringLiteral("-")});
    // A failed run yields no words, so the caller's check that alturaB10 > 0 fails.
    p.waitForFinished();
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Palavra> l;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        l << Palavra{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()};
    }
    return l;
}

// The heading rules (105 underscores) and the signature line (52).
bool ehLinha(const QString &t) { return t.size() >= 50 && t.count(QLatin1Char('_')) == t.size(); }
// Only the 105-character heading rules.
bool ehRegua(const QString &t) { return t.size() == 105 && ehLinha(t); }

// One inch is 254 tenths of a millimetre and 72 points, so for example 2000 gives 566.93 pt and 80
// gives 22.68 pt.
double pontos(double decimosMm) { return decimosMm / 254.0 * 72.0; }

}

// The rule lines start at x = 80 and end at 2000 at the latest (10 mm
// inside the paper), in the recorded pages and in the PDF, keeping their
// height; on a printer with a hardware margin they end at that margin.
// The signature line keeps to the same margin.
void TstFicha::reguasTerminamNaMargem()
{
    PastaTeste pasta(false);
    pasta.escreverIniLinhas(iniEmpresa());
    escreverAtividades(pasta, {kAtiv003, kAtiv017});
    ArquivoIni ini(pasta.arquivoIni());
    TrabalhoImpressao ficha, relacao;
    montarFicha(ficha, dadosEmpresa(), ini, Ambiente::arquivoReferencia("Atividade.txt"));
    montarRelacaoDocumentos(relacao, ini);

    int reguas = 0;
    // Every underscore line in both jobs records an end of C(2000) = 756 device units. The rules
    // also start at x C(80) = 30 in B10.
    for (const TrabalhoImpressao *j : {&ficha, &relacao})
        for (const Pagina &pagina : j->paginas())
            for (const Texto &t : pagina) {
                if (!ehLinha(t.texto))
                    continue;
                QCOMPARE(t.fim, C(2000));
                if (ehRegua(t.texto)) {
                    ++reguas;
                    QVERIFY2(fonteConfere(t, B10), qPrintable(descrever(t)));
                    QCOMPARE(t.x, C(80));
                }
            }
    // The sheet has a pair of rules around each heading, three around the documents heading, and
    // the documents list adds two more.
    QVERIFY(reguas >= 10);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("poppler-utils not installed");
    const QString pdf = pasta.caminho() + QStringLiteral("/ficha.pdf");
    QVERIFY(ficha.exportarPdf(pdf));
    const QString impresso = pasta.caminho() + QStringLiteral("/margem.pdf");
    {
        // A printer that cannot print the outer 15 mm of each side.
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(impresso);
        // The 15 mm margins are given both as the layout margins and as the minimum margins, so
        // the printable area ends 15 mm from each edge.
        const QMarginsF margem(15, 15, 15, 15);
        QVERIFY(impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margem,
                                                     QPageLayout::Millimeter, margem)));
        QVERIFY(ficha.imprimir(impressora));
    }

    // The expected right ends are 2000 tenths of a millimetre, 566.93 pt, for the export, and
    // 1950, 552.76 pt (210 mm less 15 mm), for the printer with margins.
    for (const auto &[arquivo, direita] : {std::pair{pdf, pontos(2000)}, std::pair{impresso, pontos(1950)}}) {
        const QList<Palavra> palavras = palavrasDoPdf(pdftotext, arquivo);
        double alturaB10 = 0;
        // The height of the B10 label "Bairro" is the reference against which each rule's box
        // height is compared.
        for (const Palavra &p : palavras)
            if (p.texto == QLatin1String("Bairro"))
                alturaB10 = p.y1 - p.y0;
        QVERIFY(alturaB10 > 0);
        int vistas = 0;
        for (const Palavra &p : palavras) {
            const QString onde = QStringLiteral("%1: %2 to %3").arg(arquivo).arg(p.x0).arg(p.x1);
            if (ehLinha(p.texto))
                QVERIFY2(p.x1 <= direita + 0.5, qPrintable(onde));
            if (!ehRegua(p.texto))
                continue;
            ++vistas;
            // Rules must also end within 1.5 pt of the limit and start at 22.68 pt, with the
            // height of a B10 word.
            QVERIFY2(p.x1 >= direita - 1.5, qPrintable(onde));   // it still reaches the margin
            QVERIFY2(qAbs(p.x0 - pontos(80)) < 0.5, qPrintable(onde));
            QVERIFY2(qAbs((p.y1 - p.y0) - alturaB10) < 0.1, qPrintable(onde));
        }
        // At least eight rules must be found as whole words in each file.
        QVERIFY(vistas >= 8);
    }
}

QTEST_MAIN(TstFicha)
#include "tst_ficha.moc"
