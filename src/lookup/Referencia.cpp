#include "lookup/Referencia.h"

#include "data/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

// The per-line step of the split runs once per line: kept in its loop.
#if defined(__GNUC__)
#define TABREL_NA_LINHA __attribute__((always_inline))
#else
#define TABREL_NA_LINHA
#endif

namespace {

constexpr char kCtrlZ = 26;

// The shipped files are a few kilobytes; anything read past this is no
// reference list, and stopping here keeps a runaway file from taking the
// memory.
constexpr qint64 kMaximo = 16 * 1024 * 1024;

// The whole file, up to kMaximo bytes; empty when it is missing, cannot be
// opened or is not a regular file. The type is checked before opening, so a
// pipe or a device is never opened (opening a pipe would wait for a
// writer). The read asks for the size the open handle reports, which is
// none for a pipe or a device swapped in after the check.
QByteArray lerArquivo(const QString &caminho)
{
    if (!QFileInfo(caminho).isFile())
        return {};
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return f.read(std::min(f.size(), kMaximo));
}

// The bytes before the first Ctrl-Z.
QByteArrayView ateCtrlZ(const QByteArray &bytes)
{
    const qsizetype z = bytes.indexOf(kCtrlZ);
    return z < 0 ? QByteArrayView(bytes) : QByteArrayView(bytes).first(z);
}

// The lines of b: each ends at a CR, one LF right after it is skipped, and
// a CR at the very end opens no further line. Returns whether the lines
// are certainly in order (TextoLinhas::emOrdem).
//
// The CRs are found eight bytes at a time, and the order is told in the
// same pass: a state file has hundreds of short lines, and a search call
// per line and a second pass comparing neighbours made loading MG.txt cost
// more than six reads of it, the limit of ratio municipios_mg_vs_read.
bool dividirLinhas(QByteArrayView b, std::vector<std::pair<qsizetype, qsizetype>> &linhas)
{
    const char *p = b.data();
    const qsizetype n = b.size();
    linhas.reserve(size_t(n / 16 + 1));
    qsizetype inicio = 0;
    // The first eight bytes of the line above, most significant first, so
    // that comparing two such words compares the lines' starts.
    quint64 acima = 0;
    bool emOrdem = true;
    auto fimDeLinha = [&](qsizetype fim) TABREL_NA_LINHA {
        const qsizetype tamanho = fim - inicio;
        linhas.emplace_back(inicio, tamanho);
        // Bytes below 0x41 are digits, blanks and signs, the same
        // characters in the code page and in Unicode, with no letter case.
        const quint64 esta = tamanho >= 8 ? qFromBigEndian<quint64>(p + inicio) : 0;
        if (linhas.size() > 1) {
            const quint64 diferenca = acima ^ esta;
            const int deslocamento = diferenca ? 56 - (std::countl_zero(diferenca) & ~7) : 0;
            const quint64 x = (acima >> deslocamento) & 0xFF, y = (esta >> deslocamento) & 0xFF;
            emOrdem = emOrdem && acima && esta && diferenca && x < 0x41 && y < 0x41 && x < y;
        }
        acima = esta;
        inicio = fim + 1;
        if (inicio < n && p[inicio] == '\n')
            ++inicio;
    };
    // x has a zero byte exactly where the word has a CR; the expression
    // sets the high bit of each zero byte and of no other (no borrow runs
    // from one byte into the next, unlike the shorter x - 0x01..01 form).
    // Read little-endian, the first byte is the lowest and the CRs come
    // out in order; the last word is padded with zeros, which are no CR.
    constexpr quint64 k7F = 0x7F7F7F7F7F7F7F7FULL;
    constexpr quint64 kCr = 0x0D0D0D0D0D0D0D0DULL;
    for (qsizetype i = 0; i < n; i += 8) {
        quint64 w;
        if (n - i >= 8) {
            w = qFromLittleEndian<quint64>(p + i);
        } else {
            uchar resto[8] = {};
            std::memcpy(resto, p + i, size_t(n - i));
            w = qFromLittleEndian<quint64>(resto);
        }
        const quint64 x = w ^ kCr;
        for (quint64 crs = ~(((x & k7F) + k7F) | x | k7F); crs; crs &= crs - 1)
            fimDeLinha(i + std::countr_zero(crs) / 8);
    }
    if (inicio < n)
        fimDeLinha(n);
    return emOrdem;
}

}

namespace Referencia {

QString maiusculas(const QString &texto)
{
    QString s = texto;
    for (QChar &ch : s) {
        const char16_t u = ch.unicode();
        if (u >= u'a' && u <= u'z')
            ch = QChar(u - 0x20);
        else if (u >= 0xE0 && u <= 0xFE && u != 0xF7) // à..þ except ÷
            ch = QChar(u - 0x20);
        else if (u == 0x0161) // š
            ch = QChar(0x0160);
        else if (u == 0x0153) // œ
            ch = QChar(0x0152);
        else if (u == 0x017E) // ž
            ch = QChar(0x017D);
        else if (u == 0x00FF) // ÿ
            ch = QChar(0x0178);
        // ß and µ have no capital in the code page and stay as they are.
    }
    return s;
}

struct Leitor::Dados {
    QByteArray bytes;
    qsizetype pos = 0;
    qsizetype fim = 0;
};

Leitor::Leitor(const QString &caminho) : d(new Dados)
{
    // The whole file is read at once and the handle closed again, so no
    // handle outlives the operation that uses the reader.
    d->bytes = lerArquivo(caminho);
    d->fim = ateCtrlZ(d->bytes).size();
}

Leitor::~Leitor() { delete d; }

bool Leitor::fim() const { return d->pos >= d->fim; }

QString Leitor::lerLinha()
{
    if (fim())
        return {};
    const qsizetype inicio = d->pos;
    qsizetype cr = d->bytes.indexOf('\r', inicio);
    if (cr < 0 || cr > d->fim)
        cr = d->fim;
    const QString linha = Cp1252::decodificar(QByteArrayView(d->bytes.constData() + inicio, cr - inicio));
    d->pos = cr;
    if (d->pos < d->fim) {
        ++d->pos; // the CR
        if (d->pos < d->fim && d->bytes.at(d->pos) == '\n')
            ++d->pos;
    }
    return linha;
}

QStringList lerLinhas(const QString &caminho)
{
    const TextoLinhas t = lerTextoLinhas(caminho);
    QStringList linhas;
    linhas.reserve(t.tamanho());
    for (qsizetype i = 0; i < t.tamanho(); ++i)
        linhas.append(t.linha(i));
    return linhas;
}

QString TextoLinhas::linha(qsizetype i) const
{
    const auto &[inicio, tamanho] = linhas[size_t(i)];
    return Cp1252::decodificar(QByteArrayView(bytes).sliced(inicio, tamanho));
}

TextoLinhas lerTextoLinhas(const QString &caminho)
{
    TextoLinhas t;
    t.bytes = lerArquivo(caminho);
    t.emOrdem = dividirLinhas(ateCtrlZ(t.bytes), t.linhas);
    return t;
}

std::optional<QString> localizarAtividade(const QString &caminho, const QString &codigo)
{
    // An empty code names no activity; without this check it would match
    // any line shorter than four characters.
    if (codigo.isEmpty())
        return std::nullopt;
    Leitor l(caminho);
    while (!l.fim()) {
        const QString linha = l.lerLinha();
        if (linha.mid(3, 3) == codigo)
            return linha;
    }
    return std::nullopt;
}

std::optional<QString> localizarCodigo(const QString &caminho, const QString &codigo, int n)
{
    if (codigo.isEmpty() || n <= 0)
        return std::nullopt;
    Leitor l(caminho);
    while (!l.fim()) {
        const QString linha = l.lerLinha();
        if (linha.left(n) == codigo)
            return linha;
    }
    return std::nullopt;
}

QStringList listarGrupo(const QString &caminho, const QString &grupo)
{
    QStringList achadas;
    if (grupo.isEmpty())
        return achadas;
    const QString g = maiusculas(grupo);
    Leitor l(caminho);
    while (!l.fim()) {
        const QString linha = l.lerLinha();
        if (maiusculas(linha.left(2)).contains(g))
            achadas.append(linha);
    }
    return achadas;
}

namespace {

// One byte of the code page to its upper-case byte, by the same rules as
// maiusculas().
struct TabelaMaiusculas {
    unsigned char b[256];
    TabelaMaiusculas()
    {
        for (int i = 0; i < 256; ++i) {
            const char c = static_cast<char>(i);
            const QByteArray m = Cp1252::codificar(maiusculas(Cp1252::decodificar(QByteArrayView(&c, 1))));
            b[i] = static_cast<unsigned char>(m.at(0));
        }
    }
};

// The code-page bytes of texto; false when a character has none (it then
// occurs in no line).
bool bytesCp1252(const QString &texto, QByteArray &bytes)
{
    bytes.clear();
    bytes.reserve(texto.size());
    for (QChar c : texto) {
        const int b = Cp1252::byteDe(c.unicode());
        if (b < 0)
            return false;
        bytes.append(static_cast<char>(b));
    }
    return true;
}

// The supply type's groups: goods "09", services "01" to "08", both (or
// none stored) every line.
bool passaTipo(QStringView linha, const QString &tipo)
{
    const QStringView grupo = linha.left(2);
    if (tipo == QLatin1String("0"))
        return grupo == QLatin1String("09");
    if (tipo == QLatin1String("1"))
        return grupo.size() == 2 && grupo[0] == u'0' && grupo[1] >= u'1' && grupo[1] <= u'8';
    return tipo.isEmpty() || tipo == QLatin1String("2");
}

// Where agulha first occurs in palheiro at or after de, or -1.
qsizetype procurarBytes(QByteArrayView palheiro, QByteArrayView agulha, qsizetype de)
{
#ifdef __GLIBC__
    // The C library's search is several times faster on these few kilobytes.
    const void *p = ::memmem(palheiro.data() + de, size_t(palheiro.size() - de), agulha.data(), size_t(agulha.size()));
    return p ? static_cast<const char *>(p) - palheiro.data() : -1;
#else
    // Windows and other C libraries: Qt's own search, the same result.
    return palheiro.indexOf(agulha, de);
#endif
}

} // namespace

QStringList pesquisarTexto(const QString &caminho, const QString &texto, const QString &tipo)
{
    if (texto.isEmpty())
        return {};
    // A line never holds a CR, so neither does a match.
    QByteArray agulha;
    if (!bytesCp1252(maiusculas(texto), agulha) || agulha.contains('\r'))
        return {};

    // One pass over the file's bytes, upper-cased, instead of decoding and
    // upper-casing every line: a keystroke of the search costs about one
    // read of the file.
    const QByteArray bytes = lerArquivo(caminho);
    const QByteArrayView texto1252 = ateCtrlZ(bytes);
    static const TabelaMaiusculas tabela;
    QByteArray alto(texto1252.size(), Qt::Uninitialized);
    const char *origem = texto1252.data();
    char *destino = alto.data();
    for (qsizetype i = 0; i < texto1252.size(); ++i)
        destino[i] = static_cast<char>(tabela.b[static_cast<unsigned char>(origem[i])]);
    return linhasComAchado(texto1252, alto, agulha, tipo);
}

QByteArray lerBytes(const QString &caminho)
{
    QByteArray bytes = lerArquivo(caminho);
    bytes.truncate(ateCtrlZ(bytes).size());
    return bytes;
}

QStringList linhasComAchado(QByteArrayView bytes, QByteArrayView convertido, QByteArrayView agulha,
                            const QString &tipo)
{
    QStringList achadas;
    for (qsizetype de = 0; de < convertido.size();) {
        const qsizetype p = procurarBytes(convertido, agulha, de);
        if (p < 0)
            break;
        qsizetype cr = p - 1;   // the line is short: look back to its start
        while (cr >= 0 && convertido[cr] != '\r')
            --cr;
        qsizetype inicio = cr + 1;
        if (cr >= 0 && inicio < bytes.size() && bytes[inicio] == '\n')
            ++inicio;
        if (p < inicio) { // starts on the LF that belongs to the line end
            de = p + 1;
            continue;
        }
        qsizetype fim = convertido.indexOf('\r', p);
        if (fim < 0)
            fim = convertido.size();
        const QString linha = Cp1252::decodificar(bytes.sliced(inicio, fim - inicio));
        if (passaTipo(linha, tipo))
            achadas.append(linha);
        de = fim;
    }
    return achadas;
}

}
