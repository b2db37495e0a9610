/*
 * Lays out two printouts on a TrabalhoImpressao: the registration form and the list of required
 * documents. Positions are written in tenths of a millimetre and converted by C, and PaginaFonte
 * switches style and size, with a non-zero novaPagina starting a new page. montarFicha prints the
 * header, the individual or company block chosen by dados.categoria, the documents with their
 * emission dates, and the responsible-person block. A Cursor carries the running y and line height
 * between these steps. Numbered sections are read up to SISTEMA's count as bounded by
 * limiteNumeradas.
 */
#include "print/Ficha.h"

#include "data/ArquivoIni.h"
#include "data/LeitorChaves.h"
#include "data/Documentos.h"
#include "data/LeituraNumerica.h"
#include "lookup/Referencia.h"
#include "print/TrabalhoImpressao.h"

namespace {

// The rules are drawn as text: 105 underscores across the page, and 52 for the signature line.
const QString kRegra(105, QLatin1Char('_'));
const QString kAssinatura(52, QLatin1Char('_'));

// Style codes of PaginaFonte.
constexpr int Negrito = 1;
constexpr int Italico = 0;

// C turns tenths of a millimetre into the job's units. Cursor values are already in job units.
int C(int decimosMm) { return TrabalhoImpressao::converter(decimosMm); }

// Draws at a position given in tenths of a millimetre.
void texto(TrabalhoImpressao &job, int x, int y, const QString &s)
{
    job.desenhar(C(x), C(y), s);
}

// A rule line at a position given in tenths of a millimetre.
void regua(TrabalhoImpressao &job, int x, int y)
{
    job.desenharRegua(C(x), C(y), kRegra);
}

void B10(TrabalhoImpressao &job, int novaPagina = 0) { job.PaginaFonte(Negrito, 10, novaPagina); }
void B14(TrabalhoImpressao &job, int novaPagina = 0) { job.PaginaFonte(Negrito, 14, novaPagina); }
void I8(TrabalhoImpressao &job, int novaPagina = 0) { job.PaginaFonte(Italico, 8, novaPagina); }

// A count of "SISTEMA": absent or empty is 0, anything else must be a number.
int lerQtde(const LeitorChaves &ini, const QString &chave)
{
    // An absent or empty count reads as 0, so the matching numbered sections are skipped.
    return lerContagem(ini, QStringLiteral("SISTEMA"), chave).value_or(0);
}

// For example, secao("DOCS", 3) gives "DOCS3".
QString secao(const char *familia, int i) { return QLatin1String(familia) + QString::number(i); }

// Shared by the section printers so each one continues where the previous one stopped.
struct Cursor {
    int y = 0;
    int altura = 0; // line height, measured once per printout
};

// The title begins a new page in bold 20. The subtitle at 30 mm sits between rules at 25 mm and 35
// mm, and the font is left at bold 10.
void cabecalho(TrabalhoImpressao &job, const QString &subtitulo)
{
    job.PaginaFonte(Negrito, 20, 1);
    texto(job, 490, 85, QStringLiteral("INFORMAÇÕES PARA CADASTRO"));
    B14(job);
    texto(job, 80, 300, subtitulo);
    B10(job);
    regua(job, 80, 250);
    regua(job, 80, 350);
}

// Moves the cursor one line down, starting a new I8 page near the bottom.
void proximaLinha(TrabalhoImpressao &job, Cursor &c)
{
    // A new page starts when the next line would fall within one line height of limiteInferior.
    // With altura 40 and a limit of 3000, y 2930 stays, but y 2970 moves to a new page at C(100).
    c.y += c.altura;
    if (c.y >= job.limiteInferior() - c.altura) {
        I8(job, 1);
        c.y = C(100);
    }
}

void listaAtividades(TrabalhoImpressao &job, const LeitorChaves &ini, const QString &arquivo,
                     int x, Cursor &c)
{
    // Activities are printed from the highest index down to ATIVIDADE0.
    const int qtde = ini.limiteNumeradas(QStringLiteral("ATIVIDADE"), lerQtde(ini, QStringLiteral("QtdeAtiv")));
    for (int i = qtde - 1; i >= 0; --i) {
        const QString codigo = ini.lerTexto(secao("ATIVIDADE", i), QStringLiteral("Codigo"));
        // A code missing from the activity file leaves an empty line, because the cursor still
        // moves on.
        if (const auto linha = Referencia::localizarAtividade(arquivo, codigo))
            job.desenhar(C(x), c.y, *linha);
        proximaLinha(job, c);
    }
}

// The documents of DOCS<QtdeDocs-1> .. DOCS0, each through its catalogue
// entry; comData adds the emission date on the entry's last line.
void listaDocumentos(TrabalhoImpressao &job, const LeitorChaves &ini, Cursor &c, bool comData)
{
    const int qtde = ini.limiteNumeradas(QStringLiteral("DOCS"), lerQtde(ini, QStringLiteral("QtdeDocs")));
    const QStringList &catalogo = Documentos::catalogo();
    for (int r = qtde - 1; r >= 0; --r) {
        const QString sec = secao("DOCS", r);
        const QString codigo = ini.lerTexto(sec, QStringLiteral("CodDoc"));
        // Each catalogue entry whose first two characters match the code is printed. A code with
        // no entry prints nothing and does not move the cursor.
        for (const QString &entrada : catalogo) {
            if (entrada.left(2) != codigo)
                continue;
            const QStringList linhas = Documentos::linhasImpressao(entrada);
            job.desenhar(C(80), c.y, linhas.first());
            // A two-line entry puts its second line one line lower and 1.4 mm further right, and
            // the date goes on that lower line.
            if (linhas.size() > 1) {
                c.y += c.altura;
                job.desenhar(C(94), c.y, linhas.at(1));
            }
            if (comData)
                job.desenhar(C(1840), c.y, ini.lerTexto(sec, QStringLiteral("DtEmissao")));
            proximaLinha(job, c);
        }
    }
}

// The title and three rules are placed relative to the current y. The cursor is then moved past
// them and the rows are set in italic 8.
void cabecalhoDocumentos(TrabalhoImpressao &job, Cursor &c)
{
    B14(job);
    job.desenhar(C(80), c.y + 50, QStringLiteral("Documentos Exigidos"));
    B10(job);
    job.desenharRegua(C(80), c.y + 30, kRegra);
    job.desenharRegua(C(80), c.y + 70, kRegra);
    job.desenharRegua(C(80), c.y + 95, kRegra);
    job.desenhar(C(800), c.y + 90, QStringLiteral("Documento"));
    job.desenhar(C(1780), c.y + 90, QStringLiteral("Data Emissão"));
    c.y += 120;
    I8(job);
}

void blocoResponsavel(TrabalhoImpressao &job, const DadosFicha &d, Cursor &c)
{
    // Below 240 mm the block starts a new page at 8.5 mm; otherwise it starts 8.5 mm below the
    // last document.
    if (c.y > C(2400)) {
        B10(job, 1);
        c.y = C(85);
    } else {
        B14(job);
        c.y += C(85);
    }
    // em places text at a column in tenths of a millimetre and an offset below the block's top.
    const auto em = [&](int x, int dy, const QString &s) { job.desenhar(C(x), c.y + C(dy), s); };
    B10(job);
    job.desenharRegua(C(80), c.y, kRegra);
    job.desenharRegua(C(80), c.y + C(100), kRegra);
    B14(job);
    em(80, 50, QStringLiteral("Responsável pela Informação"));
    B10(job);
    em(80, 150, QStringLiteral("Nome"));
    em(1200, 150, QStringLiteral("Local / Data"));
    em(80, 250, QStringLiteral("Cargo que ocupa na Empresa"));
    em(1200, 250, QStringLiteral("Assinatura"));
    I8(job);
    em(80, 200, d.respNome);
    em(1200, 200, d.respLocalData);
    em(80, 300, d.respCargo);
    // The signature line keeps to the rules' margin as well.
    job.desenharRegua(C(1200), c.y + C(300), kAssinatura);
}

// Returns the text from index 5 of the first entry whose first two characters equal NatJur; for
// example, "01 - Empresário" gives "Empresário". No match gives an empty string.
QString naturezaJuridica(const DadosFicha &d, const QString &natJur)
{
    for (const QString &e : d.naturezas) {
        if (e.left(2) == natJur)
            return e.mid(5);
    }
    return QString();
}

QString telefone(const QString &ddd, const QString &num)
{
    // For example, "11" and "5555" give "(11)5555"; two empty parts still print "()".
    return QLatin1Char('(') + ddd + QLatin1Char(')') + num;
}

struct Campo {
    int x, y;
    QString texto;
};

void desenharCampos(TrabalhoImpressao &job, const QList<Campo> &campos)
{
    for (const Campo &c : campos)
        texto(job, c.x, c.y, c.texto);
}

// Labels in bold 10 sit 5 mm above their values in italic 8.
void fichaPessoaFisica(TrabalhoImpressao &job, const DadosFicha &d, const LeitorChaves &ini,
                       const QString &natureza, Cursor &c, const QString &arquivoAtividades)
{
    // The state is the two characters at index 5, and the municipality is everything from index 8
    // on.
    const QString uf = d.uf.mid(5, 2);
    const QString mun = d.municipio.mid(8);
    B10(job);
    desenharCampos(job, {
        {80, 400, d.rotuloCodigo},
        {80, 500, d.rotuloNome},
        {80, 600, QStringLiteral("Inscrição Municipal")},
        {80, 700, QStringLiteral("Natureza Jurídica")},
        {80, 800, QStringLiteral("Endereço")},
        {80, 900, QStringLiteral("Bairro")},
        {80, 1000, QStringLiteral("Estado")},
        {250, 1000, QStringLiteral("Município")},
        {900, 1000, QStringLiteral("CEP")},
        {1200, 1000, QStringLiteral("Caixa Postal")},
        {1600, 1000, QStringLiteral("Fax")},
        {80, 1100, QStringLiteral("Telefone(s)")},
        {900, 1100, QStringLiteral("Correio Eletrônico(E-Mail)")},
    });
    I8(job);
    desenharCampos(job, {
        {80, 450, d.codigo},
        {80, 550, d.nome},
        {80, 650, d.inscMun},
        {80, 750, natureza},
        {80, 850, d.endereco},
        {80, 950, d.bairro},
        {80, 1050, uf},
        {250, 1050, mun},
        {900, 1050, d.cep},
        {1200, 1050, d.cxPostal},
        {1600, 1050, telefone(d.faxDdd, d.faxNum)},
        {80, 1150, telefone(d.telDdd, d.telNum)},
        {900, 1150, d.email},
    });

    B14(job);
    texto(job, 80, 1400, QStringLiteral("Dados Complementares"));
    B10(job);
    regua(job, 80, 1350);
    regua(job, 80, 1450);
    B10(job);
    texto(job, 80, 1500, QStringLiteral("Entidade Fiscalizadora"));
    texto(job, 1600, 1500, QStringLiteral("Número de Inscrição"));
    texto(job, 80, 1600, QStringLiteral("Entidade de Classe"));
    texto(job, 1600, 1600, QStringLiteral("Número de Inscrição"));
    I8(job);
    texto(job, 80, 1550, d.entFisc);
    texto(job, 1600, 1550, d.numFisc);

    I8(job);
    const int qtdeClasse =
        ini.limiteNumeradas(QStringLiteral("ENTCLASSE"), lerQtde(ini, QStringLiteral("QtdeEntClass")));
    // Class entities go from ENTCLASSE0 upward, 5 mm apart, starting at 165 mm.
    for (int i = 0; i < qtdeClasse; ++i) {
        const QString sec = secao("ENTCLASSE", i);
        const int y = 1650 + 50 * i;
        texto(job, 80, y, ini.lerTexto(sec, QStringLiteral("NmClasse")));
        texto(job, 1600, y, ini.lerTexto(sec, QStringLiteral("NumClasse")));
    }

    B14(job);
    texto(job, 80, 1900, QStringLiteral("Atividades"));
    B10(job);
    regua(job, 80, 1850);
    regua(job, 80, 1950);

    I8(job);
    // Line height is measured once, in the italic 8 font the activities use, plus 3 units.
    c.altura = job.alturaTexto(QStringLiteral("X")) + 3;
    c.y = C(2000);
    listaAtividades(job, ini, arquivoAtividades, 80, c);

    // When fewer than 120 units plus one line remain, the documents section starts on a new page
    // just under 10 mm.
    if (c.y + 120 >= job.limiteInferior() - c.altura) {
        B14(job, 1);
        c.y = C(100) - 20;
    }
}

void fichaEmpresa(TrabalhoImpressao &job, const DadosFicha &d, const LeitorChaves &ini,
                  const QString &natureza, Cursor &c, const QString &arquivoAtividades)
{
    const QString uf = d.uf.mid(5, 2);
    const QString mun = d.municipio.mid(8);
    // Here the values are drawn before their labels, each value 5 mm below its label.
    I8(job);
    desenharCampos(job, {
        {80, 450, d.codigo},
        {80, 550, d.nome},
        {80, 650, d.nomeFantasia},
        {80, 750, d.inscMun},
        {590, 750, d.inscEst},
        {1070, 750, d.capital},
        {1520, 750, d.dataInteg},
        {80, 850, natureza},
        {80, 950, d.respLegal},
        {80, 1050, d.endereco},
        {80, 1150, d.bairro},
        {80, 1250, uf},
        {250, 1250, mun},
        {900, 1250, d.cep},
        {1200, 1250, d.cxPostal},
        {1600, 1250, telefone(d.faxDdd, d.faxNum)},
        {80, 1350, telefone(d.telDdd, d.telNum)},
        {900, 1350, d.email},
    });
    B10(job);
    desenharCampos(job, {
        {80, 400, d.rotuloCodigo},
        {80, 500, d.rotuloNome},
        {80, 600, QStringLiteral("Nome Fantasia")},
        {80, 700, QStringLiteral("Inscrição Municipal")},
        {590, 700, QStringLiteral("Inscrição Estadual")},
        {1070, 700, QStringLiteral("Capital Social (R$)")},
        {1520, 700, QStringLiteral("Data da Ultima Integralização")},
        {80, 800, QStringLiteral("Natureza Jurídica")},
        {80, 900, QStringLiteral("Responsável Legal")},
        {80, 1000, QStringLiteral("Endereço(Rua, Avenida, Praça etc.)")},
        {80, 1100, QStringLiteral("Bairro")},
        {80, 1200, QStringLiteral("Estado")},
        {250, 1200, QStringLiteral("Município")},
        {900, 1200, QStringLiteral("CEP")},
        {1200, 1200, QStringLiteral("Caixa Postal")},
        {1600, 1200, QStringLiteral("Fax")},
        {80, 1300, QStringLiteral("Telefone(s)")},
        {900, 1300, QStringLiteral("Correio Eletrônico(E-Mail)")},
    });

    B14(job);
    texto(job, 80, 1500, QStringLiteral("Dados Complementares"));
    B10(job);
    regua(job, 80, 1450);
    regua(job, 80, 1550);
    texto(job, 80, 1600, QStringLiteral("Entidade Fiscalizadora"));
    texto(job, 1600, 1600, QStringLiteral("Número de Inscrição"));
    I8(job);
    texto(job, 80, 1650, d.entFisc);
    texto(job, 1600, 1650, d.numFisc);
    B10(job);
    texto(job, 80, 1700, QStringLiteral("Entidade de Classe"));
    texto(job, 1600, 1700, QStringLiteral("Número de Inscrição"));

    I8(job);
    const int qtdeClasse =
        ini.limiteNumeradas(QStringLiteral("ENTCLASSE"), lerQtde(ini, QStringLiteral("QtdeEntClass")));
    int y = 1750;
    // Unlike the individual layout, class entities go from the highest index down while y climbs
    // from 175 mm.
    for (int i = qtdeClasse - 1; i >= 0; --i, y += 50) {
        const QString sec = secao("ENTCLASSE", i);
        texto(job, 80, y, ini.lerTexto(sec, QStringLiteral("NmClasse")));
        texto(job, 1600, y, ini.lerTexto(sec, QStringLiteral("NumClasse")));
    }

    B14(job);
    texto(job, 80, 1950, QStringLiteral("Representante"));
    B10(job);
    regua(job, 80, 1900);
    regua(job, 80, 2000);
    texto(job, 80, 2050, QStringLiteral("Nome"));
    texto(job, 1000, 2050, QStringLiteral("Telefone"));
    I8(job);
    const QStringList repres{QStringLiteral("REPRE1"), QStringLiteral("REPRE2")};
    for (int k = 0; k < repres.size(); ++k) {
        // A missing REPRE1 leaves its row empty, and REPRE2 still prints at 215 mm.
        if (!ini.secaoExiste(repres.at(k)))
            continue;
        const int yr = 2100 + 50 * k;
        texto(job, 80, yr, ini.lerTexto(repres.at(k), QStringLiteral("Nm")));
        texto(job, 1000, yr, ini.lerTexto(repres.at(k), QStringLiteral("Tel")));
    }

    B14(job);
    texto(job, 80, 2350, QStringLiteral("Atividades"));
    B10(job);
    regua(job, 80, 2300);
    regua(job, 80, 2400);

    I8(job);
    c.altura = job.alturaTexto(QStringLiteral("X")) + 3;
    c.y = C(2450);
    // Activities here are indented to 8.5 mm, against 8 mm in the individual layout.
    listaAtividades(job, ini, arquivoAtividades, 85, c);

    if (c.y > 900) {
        B14(job, 1);
        c.y = C(80);
    }
}

}

void montarFicha(TrabalhoImpressao &job, const DadosFicha &dados, const ArquivoIni &ini,
                 const QString &arquivoAtividades)
{
    // The ArquivoIni is wrapped in LeitorArquivoIni so both printouts read every key through
    // LeitorChaves.
    montarFicha(job, dados, LeitorArquivoIni(ini), arquivoAtividades);
}

void montarFicha(TrabalhoImpressao &job, const DadosFicha &dados, const LeitorChaves &ini,
                 const QString &arquivoAtividades)
{
    job.definirTitulo(QStringLiteral("Impressão da Ficha de Cadastro"));
    cabecalho(job, QStringLiteral("Identificação"));

    const QString natureza =
        naturezaJuridica(dados, ini.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("NatJur")));
    Cursor c;
    // Category 0 gets the individual layout; any other value gets the company one.
    if (dados.categoria == 0)
        fichaPessoaFisica(job, dados, ini, natureza, c, arquivoAtividades);
    else
        fichaEmpresa(job, dados, ini, natureza, c, arquivoAtividades);

    // The document steps continue from the cursor the chosen layout left.
    cabecalhoDocumentos(job, c);
    listaDocumentos(job, ini, c, true);
    blocoResponsavel(job, dados, c);
}

void montarRelacaoDocumentos(TrabalhoImpressao &job, const ArquivoIni &ini)
{
    montarRelacaoDocumentos(job, LeitorArquivoIni(ini));
}

void montarRelacaoDocumentos(TrabalhoImpressao &job, const LeitorChaves &ini)
{
    job.definirTitulo(QStringLiteral("Impressão da Relação de Documentos Exigidos"));
    cabecalho(job, QStringLiteral("Relação de Documentos Exigidos"));

    // The documents here are listed without emission dates, in italic 10 rather than 8, starting
    // at 40 mm.
    job.PaginaFonte(Italico, 10, 0);
    Cursor c;
    c.y = C(400);
    // The height is measured after the font is set, so lines advance in italic 10's height.
    c.altura = job.alturaTexto(QStringLiteral("X")) + 3;
    listaDocumentos(job, ini, c, false);
}
