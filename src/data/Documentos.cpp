/*
 * Holds the fixed reference tables: legal natures as "NN - Name", the document catalogue as "NN
 * Description", and a requirements table of per-nature blocks of codes. documentosDaNatureza links
 * them: it finds a nature's block by its header and turns each code into its catalogue entry.
 * descricao and linhasImpressao format single catalogue entries. Each table is built once, on its
 * first call.
 */
#include "data/Documentos.h"

namespace Documentos {

const QStringList &naturezasJuridicas()
{
    // The "NN - " prefix is five characters, which documentosDaNatureza skips with mid(5).
    static const QStringList lista = {
        QStringLiteral("01 - Cooperativa"),
        QStringLiteral("02 - Empresa Estrangeira"),
        QStringLiteral("03 - Empresa Pública"),
        QStringLiteral("04 - Firma Individual"),
        QStringLiteral("05 - Fundação de Direito Privado"),
        QStringLiteral("06 - Instituição Pública"),
        QStringLiteral("07 - Pessoa Física"),
        QStringLiteral("08 - Sociedade Anônima"),
        QStringLiteral("09 - Sociedade Capital Indústria"),
        QStringLiteral("10 - Sociedade Civil"),
        QStringLiteral("11 - Sociedade Civil Sem Fins Lucrativos e/ou de Utilidade Pública"),
        QStringLiteral("12 - Sociedade Comandita por Ações"),
        QStringLiteral("13 - Sociedade Comandita Simples"),
        QStringLiteral("14 - Sociedade de Economia Mista"),
        QStringLiteral("15 - Sociedade em Nome Coletivo"),
        QStringLiteral("16 - Sociedade Limitada"),
    };
    return lista;
}

const QStringList &catalogo()
{
    // The "NN " prefix is three characters, which descricao and linhasImpressao drop with mid(3);
    // codes must stay two digits for those offsets.
    static const QStringList lista = {
        QStringLiteral("01 Ato constitutivo"),
        QStringLiteral("02 Ato de Declaração de Utilidade Pública, fornecido pelo Governo Federal, Estadual ou Municipal"),
        QStringLiteral("03 Balanço Patrimonial e Demonstrações Contábeis em moeda nacional (vedada a substituição por balancetes / balanços provisórios)"),
        QStringLiteral("04 Cédula de Identidade do fornecedor (Pessoa Física)"),
        QStringLiteral("05 Cédula de identidade dos atuais Dirigentes (Diretores / Gerentes - Pessoa Jurídica)"),
        QStringLiteral("06 Certidão Negativa de Execução Patrimonial, expedida no domicílio da Pessoa Física"),
        QStringLiteral("07 Certidão Negativa de Pedidos de Falência / Concordata"),
        QStringLiteral("08 Certidão Negativa de Pedidos de Falência / Concordata ou de Execução Patrimonial"),
        QStringLiteral("09 Certidão Negativa do FGTS"),
        QStringLiteral("10 Certidão Negativa do INSS"),
        QStringLiteral("11 Contrato Social e suas Alterações"),
        QStringLiteral("12 CPF do fornecedor (Pessoa Física)"),
        QStringLiteral("13 CPF dos atuais Dirigentes (Diretores / Gerentes - Pessoa Jurídica)"),
        QStringLiteral("14 Declar. da Correg. Geral da Just. do domicílio do cadastrante,com os nomes dos Cartórios de Distrib. de Pedidos de Falência e Concordata"),
        QStringLiteral("15 Decreto de autorização para funcionamento no país (Empresa Estrangeira)"),
        QStringLiteral("16 Documento de identidade dos Dirigentes (Empresa Estrangeira)"),
        QStringLiteral("17 Estatuto ou Contrato Social e suas alterações, arquivados na Junta Comercial ou órgão competente"),
        QStringLiteral("18 Estatuto publicado no Diário Oficial da União"),
        QStringLiteral("19 Estatuto, Contrato Social ou equivalente registrado na Junta Comercial / DNRC e suas Alterações (Empresa Estrangeira)"),
        QStringLiteral("20 Inscrição no CNPJ atualizada"),
        QStringLiteral("21 Prova de inscrição no Cadastro de Contribuintes Estadual ou Municipal"),
        QStringLiteral("22 Prova de quitação com a Fazenda Estadual da sede da empresa"),
        QStringLiteral("23 Prova de quitação com a Fazenda Estadual da sede da empresa no Brasil (Empresa Estrangeira)"),
        QStringLiteral("24 Prova de quitação com a Fazenda Federal (Secretaria da Receita Federal e Procuradoria Geral da Fazenda Nacional-Dívida Ativa)"),
        QStringLiteral("25 Prova de quitação com a Fazenda Municipal da sede da empresa"),
        QStringLiteral("26 Prova de quitação com a Fazenda Municipal da sede da empresa no Brasil (Empresa Estrangeira)"),
        QStringLiteral("27 Registro Comercial da Firma (Firma Individual)"),
        QStringLiteral("28 Registro ou Certificado de Fins Filantrópicos junto ao Conselho Nacional de Assistência Social"),
        QStringLiteral("29 Registro ou inscrição na Entidade de Classe competente"),
        QStringLiteral("30 Última Ata de eleição dos administradores, registrada na Junta Comercial ou órgão competente"),
    };
    return lista;
}

namespace {

// One block of the requirements table: header, codes, "*".
void bloco(QStringList &linhas, const QString &cabecalho, std::initializer_list<const char *> codigos)
{
    // An empty line separates blocks, with none before the first; documentosDaNatureza skips empty
    // lines.
    if (!linhas.isEmpty())
        linhas << QString();
    linhas << cabecalho;
    for (const char *c : codigos)
        linhas << QString::fromLatin1(c);
    linhas << QStringLiteral("*");
}

// Block order matters: a nature is matched to the first header that contains its upper-cased name.
QStringList montarExigencias()
{
    QStringList t;
    bloco(t, QStringLiteral("COOPERATIVA"),
          {"03", "05", "09", "10", "13", "17", "20", "21", "22", "24", "25", "29", "30"});
    bloco(t, QStringLiteral("EMPRESA ESTRANGEIRA"),
          {"03", "09", "10", "15", "16", "19", "20", "21", "23", "24", "26", "29"});
    bloco(t, QStringLiteral("EMPRESA PÚBLICA"),
          {"01", "03", "09", "10", "18", "20", "21", "22", "24", "25"});
    bloco(t, QStringLiteral("FIRMA INDIVIDUAL"),
          {"03", "04", "07", "09", "10", "12", "14", "20", "21", "22", "24", "25", "27", "29"});
    bloco(t, QStringLiteral("FUNDAÇÃO DE DIREITO PRIVADO"),
          {"01", "03", "05", "07", "09", "10", "13", "14", "17", "20", "21", "22", "24", "25", "29", "30"});
    bloco(t, QStringLiteral("INSTITUIÇÃO PÚBLICA"),
          {"01", "09", "10", "20", "24"});
    bloco(t, QStringLiteral("PESSOA FÍSICA"),
          {"04", "06", "12", "14", "24", "29"});
    bloco(t, QStringLiteral("SOCIEDADE ANÔNIMA"),
          {"03", "05", "07", "09", "10", "13", "14", "17", "20", "21", "22", "24", "25", "29", "30"});
    // This header is still found for "09 - Sociedade Capital Indústria", because "SOCIEDADE
    // CAPITAL INDÚSTRIA" is a substring of it.
    bloco(t, QStringLiteral("SOCIEDADE CAPITAL INDÚSTRIAL"),
          {"03", "05", "08", "09", "10", "11", "13", "14", "20", "21", "22", "24", "25", "29"});
    bloco(t, QStringLiteral("SOCIEDADE CIVIL"),
          {"01", "03", "05", "07", "09", "10", "13", "14", "17", "20", "21", "22", "24", "25", "29", "30"});
    bloco(t, QStringLiteral("SOCIEDADE CIVIL SEM FINS LUCRATIVOS E/OU DE UTILIDADE PÚBLICA"),
          {"01", "02", "03", "05", "07", "09", "10", "13", "14", "17", "20", "21", "22", "24", "25", "28", "29", "30"});
    bloco(t, QStringLiteral("SOCIEDADE COMANDITA POR AÇÕES"),
          {"03", "05", "08", "09", "10", "11", "13", "14", "20", "21", "22", "24", "25", "29"});
    bloco(t, QStringLiteral("SOCIEDADE COMANDITA SIMPLES"),
          {"03", "05", "08", "09", "10", "11", "13", "14", "20", "21", "22", "24", "25", "29"});
    bloco(t, QStringLiteral("SOCIEDADE DE ECONOMIA MISTA"),
          {"03", "05", "09", "10", "13", "17", "20", "21", "22", "24", "25", "30"});
    bloco(t, QStringLiteral("SOCIEDADE EM NOME COLETIVO"),
          {"03", "05", "08", "09", "10", "11", "13", "14", "20", "21", "22", "24", "25", "29"});
    bloco(t, QStringLiteral("SOCIEDADE LIMITADA"),
          {"03", "05", "07", "09", "10", "11", "13", "14", "20", "21", "22", "24", "25", "29"});
    return t;
}

} // namespace

const QStringList &exigencias()
{
    // Built on the first call; function-local static initialisation runs once even when several
    // threads call it.
    static const QStringList tabela = montarExigencias();
    return tabela;
}

bool levaData(const QString &codigo)
{
    // "09", "10", "22", "24", "25"; asked for every document of every check.
    if (codigo.size() != 2)
        return false;
    // Compares raw code units, so a code with blanks or other padding never matches.
    const char16_t a = codigo.at(0).unicode(), b = codigo.at(1).unicode();
    return (a == u'0' && b == u'9') || (a == u'1' && b == u'0')
        || (a == u'2' && (b == u'2' || b == u'4' || b == u'5'));
}

QString descricao(const QString &codigo)
{
    if (codigo.size() != 2)
        return {};
    // With exactly two characters, startsWith matches only the entry carrying that code; "09"
    // gives the text after "09 ".
    for (const QString &entrada : catalogo())
        if (entrada.startsWith(codigo))
            return entrada.mid(3);
    return {};
}

QStringList documentosDaNatureza(const QString &entradaNatureza)
{
    QStringList resultado;
    // Example: "16 - Sociedade Limitada" gives "SOCIEDADE LIMITADA". An entry of five characters
    // or fewer gives an empty name and an empty result.
    const QString nome = entradaNatureza.mid(5).toUpper();
    if (nome.isEmpty())
        return resultado;

    const QStringList &tabela = exigencias();
    // Headers are found by substring, so "SOCIEDADE CIVIL" is matched by the
    // first header containing it, which is its own (it comes first).
    qsizetype i = 0;
    while (i < tabela.size() && !tabela.at(i).toUpper().contains(nome))
        ++i;
    if (i >= tabela.size())
        return resultado;

    // Walks the lines after the header up to the block's "*"; in the last block the end of the
    // list also stops it.
    for (++i; i < tabela.size() && tabela.at(i) != QLatin1String("*"); ++i) {
        const QString &codigo = tabela.at(i);
        if (codigo.isEmpty())
            continue;
        for (const QString &entrada : catalogo()) {
            // For two-character codes this is an exact match on the entry's code. The first hit
            // wins, so the result follows the block's code order, not the catalogue's.
            if (entrada.left(2).contains(codigo)) {
                resultado << entrada;
                break;
            }
        }
    }
    return resultado;
}

QStringList linhasImpressao(const QString &entrada)
{
    // Entries up to 125 characters, code prefix included, print on one line.
    constexpr qsizetype limite = 125;
    if (entrada.size() <= limite)
        return {QStringLiteral("- ") + entrada.mid(3)};
    // Searches backwards from index 124, so the break falls inside the first 125 characters; -1
    // means there is no blank.
    const qsizetype branco = entrada.lastIndexOf(QLatin1Char(' '), limite - 1);
    // A long entry without any blank in reach stays on one line.
    if (branco < 3)
        return {QStringLiteral("- ") + entrada.mid(3)};
    // Example: a blank at 120 gives "- " plus characters 3-119, then everything from 121 with no
    // dash. The second line is never split again, however long.
    return {QStringLiteral("- ") + entrada.mid(3, branco - 3), entrada.mid(branco + 1)};
}

}
