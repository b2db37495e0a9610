#include "verificacao/CamposFormulario.h"

#include "data/Cp1252.h"
#include "data/Documentos.h"
#include "data/Erros.h"
#include "data/Estados.h"
#include "data/LeitorChaves.h"
#include "verificacao/ArquivoReferencia.h"

#include <algorithm>

namespace {

bool digitoAscii(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

struct Municipio {
    QString linha;        // the selected line, "" when none
    bool exato = false;   // some line's code is the value exactly
};

// The municipality the form selects: its list is sorted by the whole line,
// letter case ignored (equal lines keep file order), and the code match
// takes the first entry of that order whose code (its first six
// characters, upper case) contains the value. That is the smallest
// matching line, the earliest in the file among equals.
Municipio municipioSelecionado(const ArquivoReferencia &arquivo, const QString &codigo)
{
    Municipio m;
    if (codigo.isEmpty())
        return m;
    const QByteArray exato = Cp1252::codificarSemPerda(codigo);
    if (exato.isEmpty())
        return m;   // no line of a Windows-1252 file holds it
    const bool soDigitos = std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c.isDigit(); });
    const QString procurado = soDigitos ? codigo : codigo.toUpper();
    qsizetype melhor = -1;
    auto candidata = [&](const ArquivoReferencia::Linha &l) {
        if (l.inicio == melhor)
            return;
        m.exato = m.exato || l.bytes.first(std::min<qsizetype>(6, l.bytes.size())) == exato;
        const QString texto = ArquivoReferencia::texto(l);
        if (melhor < 0 || texto.compare(m.linha, Qt::CaseInsensitive) < 0) {
            melhor = l.inicio;
            m.linha = texto;
        }
    };
    // Codes are digits: letter case cannot matter, and the code's bytes are
    // searched for as they stand in the file.
    const bool semLetras = std::none_of(procurado.begin(), procurado.end(), [](QChar c) { return c.isLetter(); });
    if (semLetras && procurado == codigo) {
        for (const ArquivoReferencia::Achado &a : arquivo.procurar(exato, 0, 6 - exato.size()))
            candidata(a.linha);
    } else {
        arquivo.linhas([&](const ArquivoReferencia::Linha &l) {
            const QByteArrayView inicio = l.bytes.first(std::min<qsizetype>(6, l.bytes.size()));
            if (inicio == exato)
                m.exato = true;
            if (Cp1252::decodificar(inicio).toUpper().contains(procurado))
                candidata(l);
        });
    }
    return m;
}

} // namespace

namespace CamposRegras {


int selecionarPorCodigo(const QStringList &entradas, const QString &valor, int inicio, int tamanho)
{
    if (valor.isEmpty())
        return -1;
    // The entries' codes are ASCII: with an ASCII value, comparing without
    // regard to case is the same as comparing upper-case copies.
    const bool ascii = std::all_of(valor.begin(), valor.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        const QString procurado = valor.toUpper();
        for (int i = 0; i < entradas.size(); ++i)
            if (entradas.at(i).mid(inicio, tamanho).toUpper().contains(procurado))
                return i;
        return -1;
    }
    auto maiuscula = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    const qsizetype n = valor.size();
    for (int i = 0; i < entradas.size(); ++i) {
        const QStringView codigo = QStringView(entradas.at(i)).mid(inicio, tamanho);
        for (qsizetype p = 0; p + n <= codigo.size(); ++p) {
            qsizetype k = 0;
            while (k < n && maiuscula(codigo[p + k].unicode()) == maiuscula(valor.at(k).unicode()))
                ++k;
            if (k == n)
                return i;
        }
    }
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
    // A text that is no amount stops the form's load; it is not a zero.
    c.capital = CamposRegras::valorNumerico(capital) && CamposRegras::valorZero(capital) ? QString() : capital;
    // The date field takes digits only: a stored value without any shows
    // the blank mask.
    const bool semDigito = std::none_of(dataInteg.begin(), dataInteg.end(), digitoAscii);
    c.dataInteg = semDigito ? QStringLiteral("  /  /    ") : dataInteg;
    c.respLegal = respLegal;
    c.natJur = natJur;
    c.endereco = endereco;
    c.uf = uf;
    c.municipio = municipio;
    c.cep = CamposRegras::cepMascarado(cep);
    return c;
}

int categoriaDoArquivo(const LeitorChaves &ini, QString *problema)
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

CamposFormulario lerCamposFormulario(const LeitorChaves &ini, int categoria, const FonteMunicipios &municipios,
                                     CamposLidos lidos)
{
    const QString fornecedor = QStringLiteral("FORNECEDOR");
    const QString endereco = QStringLiteral("ENDERECO");
    auto ler = [&ini](const QString &secao, const QString &chave) { return ini.lerTexto(secao, chave); };
    const bool todos = lidos == CamposLidos::Todos;

    CamposFormulario c;
    c.categoria = categoria;
    const bool empresa = categoria == 1;

    // The legal-nature list as the category leaves it: a company's lacks
    // "07 - Pessoa Física"; a natural person's shows that entry.
    const QString &pessoaFisica = Documentos::naturezasJuridicas().at(6);
    static const QStringList semPessoaFisica = [] {
        QStringList l = Documentos::naturezasJuridicas();
        l.removeAt(6);
        return l;
    }();
    c.naturezas = empresa ? semPessoaFisica : Documentos::naturezasJuridicas();
    if (categoria == 0)
        c.natJur = pessoaFisica;

    c.codigo = ler(fornecedor, QStringLiteral("Codigo"));
    c.nome = ler(fornecedor, QStringLiteral("RazaoNm"));
    if (todos)
        c.inscMun = ler(fornecedor, QStringLiteral("InscMun"));
    if (empresa) {
        if (todos) {
            c.nomeFantasia = ler(fornecedor, QStringLiteral("NmFant"));
            c.inscEst = ler(fornecedor, QStringLiteral("InscEst"));
        }
        c.capital = ler(fornecedor, QStringLiteral("CapSoc"));
        c.dataInteg = ler(fornecedor, QStringLiteral("DtUltInteg"));
        c.respLegal = ler(fornecedor, QStringLiteral("RespLegal"));
    }
    c.codNatJur = ler(fornecedor, QStringLiteral("NatJur"));
    const int natureza = CamposRegras::selecionarPorCodigo(c.naturezas, c.codNatJur, 0, 2);
    if (natureza >= 0)
        c.natJur = c.naturezas.at(natureza);

    c.endereco = ler(endereco, QStringLiteral("RuaAvPc"));
    if (todos)
        c.bairro = ler(endereco, QStringLiteral("Bairro"));
    c.codUf = ler(endereco, QStringLiteral("Uf"));
    const int estado = CamposRegras::selecionarPorCodigo(Estados::lista(), c.codUf, 5, 2);
    c.codMun = ler(endereco, QStringLiteral("CodMun"));
    if (estado >= 0) {
        c.uf = Estados::lista().at(estado);
        if (municipios) {
            const Municipio m = municipioSelecionado(municipios(c.uf.mid(5, 2)), c.codMun);
            c.municipio = m.linha;
            c.codMunExato = m.exato;
        }
    }
    c.cep = ler(endereco, QStringLiteral("Cep"));
    if (!todos)
        return c;
    c.cxPostal = ler(endereco, QStringLiteral("CxPostal"));
    c.telDdd = ler(QStringLiteral("TEL"), QStringLiteral("Ddd"));
    c.telNum = ler(QStringLiteral("TEL"), QStringLiteral("Num"));
    c.faxDdd = ler(QStringLiteral("FAX"), QStringLiteral("Ddd"));
    c.faxNum = ler(QStringLiteral("FAX"), QStringLiteral("Num"));
    c.email = ler(QStringLiteral("OUTROSCONTATOS"), QStringLiteral("Email"));
    c.entFisc = ler(QStringLiteral("ENTFISC"), QStringLiteral("NmFisc"));
    c.numFisc = ler(QStringLiteral("ENTFISC"), QStringLiteral("NumFisc"));
    return c;
}
