// The reference-file readers against a plain line-by-line model: the
// readers scan the bytes in blocks, upper-case through a byte table and
// search the whole file at once, the model does none of that.
#include "HarnessTabrel.h"
#include "HarnessApoio.h"

#include "data/Cp1252.h"
#include "lookup/Referencia.h"

#include <QFile>
#include <array>

namespace {

using Harness::descrever;
using Harness::pastaTrabalho;

// Byte to character, built by inverting the codec's byte lookup rather than
// through its bulk decoder.
const std::array<char16_t, 256> &tabelaBytes()
{
    static const std::array<char16_t, 256> t = [] {
        std::array<char16_t, 256> r{};
        for (int u = 0; u < 0x10000; ++u) {
            const int b = Cp1252::byteDe(char16_t(u));
            if (b >= 0)
                r[size_t(b)] = char16_t(u);
        }
        return r;
    }();
    return t;
}

QString decodificar(QByteArrayView bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        s[i] = QChar(tabelaBytes()[static_cast<unsigned char>(bytes[i])]);
    return s;
}

// The lines by the rules, one byte at a time.
QStringList linhasModelo(const QByteArray &bytes)
{
    qsizetype fim = bytes.indexOf(char(26));
    if (fim < 0)
        fim = bytes.size();
    QStringList linhas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < fim; ++i) {
        if (bytes[i] != '\r')
            continue;
        linhas << decodificar(QByteArrayView(bytes).sliced(inicio, i - inicio));
        if (i + 1 < fim && bytes[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < fim)
        linhas << decodificar(QByteArrayView(bytes).sliced(inicio, fim - inicio));
    return linhas;
}

// Upper case from the Unicode mapping, kept only where the code page holds
// the result.
QString maiusculasModelo(const QString &s)
{
    QString r = s;
    for (QChar &c : r) {
        const QChar m = c.toUpper();
        if (Cp1252::byteDe(c.unicode()) >= 0 && Cp1252::byteDe(m.unicode()) >= 0)
            c = m;
    }
    return r;
}

bool passaFiltroModelo(const QString &linha, const QString &tipo)
{
    static const QStringList servicos{"01", "02", "03", "04", "05", "06", "07", "08"};
    if (tipo == QLatin1String("0"))
        return linha.left(2) == QLatin1String("09");
    if (tipo == QLatin1String("1"))
        return servicos.contains(linha.left(2));
    return tipo.isEmpty() || tipo == QLatin1String("2");
}

struct Modelo {
    QStringList linhas;
    QStringList maiusculas; // each line upper-cased
};

QString conferirBuscas(const QString &caminho, const Modelo &modelo, const QString &agulha,
                       const QString &tipo, int n)
{
    const QStringList &linhas = modelo.linhas;
    using namespace Referencia;
    // Exact look-ups.
    const QString codigo = agulha.left(3);
    std::optional<QString> esperado;
    if (!codigo.isEmpty())
        for (const QString &l : linhas)
            if (l.mid(3, 3) == codigo) {
                esperado = l;
                break;
            }
    if (localizarAtividade(caminho, codigo) != esperado)
        return QStringLiteral("localizarAtividade(%1)").arg(descrever(codigo));

    const QString prefixo = agulha.left(n);
    esperado.reset();
    if (!prefixo.isEmpty())
        for (const QString &l : linhas)
            if (l.left(n) == prefixo) {
                esperado = l;
                break;
            }
    if (localizarCodigo(caminho, prefixo, n) != esperado)
        return QStringLiteral("localizarCodigo(%1, %2)").arg(descrever(prefixo)).arg(n);

    // Group listing and text search, letter case ignored.
    const QString grupo = agulha.left(2);
    QStringList grupoEsperado;
    if (!grupo.isEmpty())
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (modelo.maiusculas[i].left(2).contains(maiusculasModelo(grupo)))
                grupoEsperado << linhas[i];
    const QStringList grupoLido = listarGrupo(caminho, grupo);
    if (grupoLido != grupoEsperado)
        return QStringLiteral("listarGrupo(%1): %2, expected %3")
            .arg(descrever(grupo), descrever(grupoLido), descrever(grupoEsperado));

    QStringList achadasEsperadas;
    const QString agulhaMaiuscula = maiusculasModelo(agulha);
    if (!agulha.isEmpty())
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (passaFiltroModelo(linhas[i], tipo) && modelo.maiusculas[i].contains(agulhaMaiuscula))
                achadasEsperadas << linhas[i];
    const QStringList achadas = pesquisarTexto(caminho, agulha, tipo);
    if (achadas != achadasEsperadas)
        return QStringLiteral("pesquisarTexto(%1, %2): %3, expected %4")
            .arg(descrever(agulha), tipo, descrever(achadas), descrever(achadasEsperadas));
    return {};
}

} // namespace

namespace Harness {

// Layout of the input: an options byte, a line-choice byte, the search text
// up to the first NUL (at most 32 bytes), then the file.
QString referencia(const uint8_t *dados, size_t tamanho)
{
    using namespace Referencia;
    if (tamanho < 2)
        return {};
    const uint8_t opcoes = dados[0];
    const uint8_t escolha = dados[1];
    const QByteArray resto(reinterpret_cast<const char *>(dados + 2), qsizetype(tamanho - 2));
    qsizetype fimTexto = resto.indexOf('\0');
    if (fimTexto < 0 || fimTexto > 32)
        fimTexto = qMin<qsizetype>(resto.size(), 32);
    const QByteArray bytesTexto = resto.left(fimTexto);
    const QByteArray arquivo = resto.mid(fimTexto + 1);

    static const char *const tipos[] = {"", "0", "1", "2", "3"};
    const QString tipo = QLatin1String(tipos[opcoes % 5]);
    const int n = 1 + (opcoes / 5) % 6;

    const QString caminho = pastaTrabalho() + QStringLiteral("/Atividade.txt");
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(arquivo) != arquivo.size())
            return QStringLiteral("cannot write the input file");
    }

    // Line splitting, through each of the three readers.
    const QStringList linhas = linhasModelo(arquivo);
    const QStringList lidas = lerLinhas(caminho);
    if (lidas != linhas)
        return QStringLiteral("lerLinhas: %1, expected %2").arg(descrever(lidas), descrever(linhas));
    {
        Leitor l(caminho);
        QStringList seguidas;
        while (!l.fim() && seguidas.size() <= linhas.size())
            seguidas << l.lerLinha();
        if (seguidas != linhas)
            return QStringLiteral("Leitor: %1, expected %2").arg(descrever(seguidas), descrever(linhas));
    }
    const TextoLinhas texto = lerTextoLinhas(caminho);
    if (texto.tamanho() != linhas.size())
        return QStringLiteral("lerTextoLinhas: %1 lines, expected %2").arg(texto.tamanho()).arg(linhas.size());
    for (qsizetype i = 0; i < texto.tamanho(); ++i)
        if (texto.linha(i) != linhas.at(i))
            return QStringLiteral("lerTextoLinhas: line %1").arg(i);
    Modelo modelo{linhas, {}};
    for (const QString &l : linhas) {
        modelo.maiusculas << maiusculasModelo(l);
        if (maiusculas(l) != modelo.maiusculas.last())
            return QStringLiteral("maiusculas(%1)").arg(descrever(l));
    }

    // The search text of the input, and one cut from a line of the file in
    // the other letter case, so that searches find something.
    QString agulha = decodificar(bytesTexto);
    if (opcoes & 0x80)
        agulha += QChar(0x4E2D); // outside the code page: found nowhere
    QString erro = conferirBuscas(caminho, modelo, agulha, tipo, n);
    if (!erro.isEmpty() || linhas.isEmpty())
        return erro;
    const QString &linha = linhas.at(escolha % linhas.size());
    const qsizetype inicio = linha.isEmpty() ? 0 : (escolha / 8) % linha.size();
    QString recorte = linha.mid(inicio, 1 + bytesTexto.size() % 12);
    for (QChar &c : recorte) {
        const QChar outra = c.isUpper() ? c.toLower() : c.toUpper();
        if (Cp1252::byteDe(outra.unicode()) >= 0)
            c = outra;
    }
    erro = conferirBuscas(caminho, modelo, recorte, tipo, n);
    if (erro.isEmpty())
        erro = conferirBuscas(caminho, modelo, linha.left(6), tipo, n);
    return erro;
}

} // namespace Harness
