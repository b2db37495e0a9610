#include "verificacao/CamposFormulario.h"

#include "data/ArquivoIni.h"
#include "data/Documentos.h"
#include "data/Erros.h"
#include "lookup/Referencia.h"

#include <algorithm>

namespace {

bool digitoAscii(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// The municipality the form selects: its list is sorted by the whole line,
// letter case ignored (equal lines keep file order), and the code match
// takes the first entry of that order whose code contains the value. That
// is the smallest matching line, the earliest in the file among equals.
QString municipioSelecionado(const Referencia::TextoLinhas &linhas, const QString &codigo)
{
    if (codigo.isEmpty())
        return {};
    const QString procurado = codigo.toUpper();
    // Codes are digits: then letter case cannot matter and no line needs
    // converting.
    const bool semLetras = std::none_of(procurado.begin(), procurado.end(), [](QChar c) { return c.isLetter(); });
    qsizetype melhor = -1;
    for (qsizetype i = 0; i < linhas.tamanho(); ++i) {
        const QStringView linha = linhas.linha(i);
        const bool contem = semLetras ? linha.left(6).contains(procurado)
                                      : linha.left(6).toString().toUpper().contains(procurado);
        if (!contem)
            continue;
        if (melhor < 0 || linha.compare(linhas.linha(melhor), Qt::CaseInsensitive) < 0)
            melhor = i;
    }
    return melhor < 0 ? QString() : linhas.linha(melhor).toString();
}

} // namespace

namespace CamposRegras {

const QStringList &estados()
{
    static const QStringList lista = {
        QStringLiteral("01 - AC"), QStringLiteral("02 - AL"), QStringLiteral("03 - AP"),
        QStringLiteral("04 - AM"), QStringLiteral("05 - BA"), QStringLiteral("06 - CE"),
        QStringLiteral("07 - DF"), QStringLiteral("08 - ES"), QStringLiteral("09 - RR"),
        QStringLiteral("10 - GO"), QStringLiteral("11 - MA"), QStringLiteral("12 - MT"),
        QStringLiteral("13 - MS"), QStringLiteral("14 - MG"), QStringLiteral("15 - PA"),
        QStringLiteral("16 - PB"), QStringLiteral("17 - PR"), QStringLiteral("18 - PE"),
        QStringLiteral("19 - PI"), QStringLiteral("20 - RJ"), QStringLiteral("21 - RN"),
        QStringLiteral("22 - RS"), QStringLiteral("23 - RO"), QStringLiteral("24 - TO"),
        QStringLiteral("25 - SC"), QStringLiteral("26 - SP"), QStringLiteral("27 - SE"),
    };
    return lista;
}

int selecionarPorCodigo(const QStringList &entradas, const QString &valor, int inicio, int tamanho)
{
    if (valor.isEmpty())
        return -1;
    const QString procurado = valor.toUpper();
    for (int i = 0; i < entradas.size(); ++i)
        if (entradas.at(i).mid(inicio, tamanho).toUpper().contains(procurado))
            return i;
    return -1;
}

QString cepMascarado(const QString &armazenado)
{
    QString digitos;
    for (const QChar c : armazenado)
        if (digitoAscii(c))
            digitos += c;
    return digitos.left(5).leftJustified(5, QLatin1Char(' ')) + QLatin1Char('-')
         + digitos.mid(5, 4).leftJustified(4, QLatin1Char(' '));
}

bool valorZero(const QString &armazenado)
{
    for (const QChar c : armazenado)
        if (digitoAscii(c) && c != QLatin1Char('0'))
            return false;
    return true;
}

bool valorNumerico(const QString &armazenado)
{
    const QString s = armazenado.trimmed();
    bool digito = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (digitoAscii(c))
            digito = true;
        else if (!(c == QLatin1Char('.') || c == QLatin1Char(',')
                   || (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))))
            return false;
    }
    return digito;
}

} // namespace CamposRegras

CamposPendencia CamposFormulario::pendencia() const
{
    CamposPendencia c;
    c.categoria = categoria;
    c.nome = nome;
    c.capital = CamposRegras::valorZero(capital) ? QString() : capital;
    // The date field takes digits only: a stored value without any shows
    // the blank mask.
    const bool semDigito = std::none_of(dataInteg.begin(), dataInteg.end(),
                                        [](QChar ch) { return ch.unicode() >= u'0' && ch.unicode() <= u'9'; });
    c.dataInteg = semDigito ? QStringLiteral("  /  /    ") : dataInteg;
    c.respLegal = respLegal;
    c.natJur = natJur;
    c.endereco = endereco;
    c.uf = uf;
    c.municipio = municipio;
    c.cep = CamposRegras::cepMascarado(cep);
    return c;
}

int categoriaDoArquivo(const ArquivoIni &ini, QString *problema)
{
    const QString texto = ini.lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("Categoria"));
    int v = -1;
    try {
        if (!texto.isEmpty())
            v = paraInteiro(texto);
    } catch (const ErroConversao &) {
    }
    if (v == 0 || v == 1)
        return v;
    if (problema)
        *problema = texto.isEmpty()
                        ? QStringLiteral("Categoria ausente em SISTEMA")
                        : QStringLiteral("Categoria inválida: %1 (0 pessoa física, 1 pessoa jurídica)").arg(texto);
    return ini.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo")).trimmed().size() > 14 ? 1 : 0;
}

CamposFormulario lerCamposFormulario(const ArquivoIni &ini, int categoria, const FonteMunicipios &municipios)
{
    const QString fornecedor = QStringLiteral("FORNECEDOR");
    const QString endereco = QStringLiteral("ENDERECO");
    auto ler = [&ini](const QString &secao, const char *chave) { return ini.lerTexto(secao, QLatin1String(chave)); };

    CamposFormulario c;
    c.categoria = categoria;
    const bool empresa = categoria == 1;

    // The legal-nature list as the category leaves it: a company's lacks
    // "07 - Pessoa Física"; a natural person's shows that entry.
    const QString pessoaFisica = QStringLiteral("07 - Pessoa Física");
    c.naturezas = Documentos::naturezasJuridicas();
    if (empresa)
        c.naturezas.removeAll(pessoaFisica);
    else if (categoria == 0)
        c.natJur = pessoaFisica;

    c.codigo = ler(fornecedor, "Codigo");
    c.nome = ler(fornecedor, "RazaoNm");
    c.inscMun = ler(fornecedor, "InscMun");
    if (empresa) {
        c.nomeFantasia = ler(fornecedor, "NmFant");
        c.inscEst = ler(fornecedor, "InscEst");
        c.capital = ler(fornecedor, "CapSoc");
        c.dataInteg = ler(fornecedor, "DtUltInteg");
        c.respLegal = ler(fornecedor, "RespLegal");
    }
    c.codNatJur = ler(fornecedor, "NatJur");
    const int natureza = CamposRegras::selecionarPorCodigo(c.naturezas, c.codNatJur, 0, 2);
    if (natureza >= 0)
        c.natJur = c.naturezas.at(natureza);

    c.endereco = ler(endereco, "RuaAvPc");
    c.bairro = ler(endereco, "Bairro");
    c.codUf = ler(endereco, "Uf");
    const int estado = CamposRegras::selecionarPorCodigo(CamposRegras::estados(), c.codUf, 5, 2);
    c.codMun = ler(endereco, "CodMun");
    if (estado >= 0) {
        c.uf = CamposRegras::estados().at(estado);
        if (const Referencia::TextoLinhas *linhas = municipios ? municipios(c.uf.mid(5, 2)) : nullptr)
            c.municipio = municipioSelecionado(*linhas, c.codMun);
    }
    c.cep = ler(endereco, "Cep");
    c.cxPostal = ler(endereco, "CxPostal");
    c.telDdd = ler(QStringLiteral("TEL"), "Ddd");
    c.telNum = ler(QStringLiteral("TEL"), "Num");
    c.faxDdd = ler(QStringLiteral("FAX"), "Ddd");
    c.faxNum = ler(QStringLiteral("FAX"), "Num");
    c.email = ler(QStringLiteral("OUTROSCONTATOS"), "Email");
    c.entFisc = ler(QStringLiteral("ENTFISC"), "NmFisc");
    c.numFisc = ler(QStringLiteral("ENTFISC"), "NumFisc");
    return c;
}
