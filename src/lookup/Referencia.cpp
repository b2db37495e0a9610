#include "lookup/Referencia.h"

#include "data/Cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <bit>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TABREL_SSE2 1
#endif

namespace {

constexpr char kCtrlZ = 26;

// Scans of the bytes sixteen (SSE2) or eight (one 64-bit word) at a time:
// the reference files are read on every keystroke of the search and every
// drop-down of the municipality list, so these loops set what a lookup
// costs.
constexpr quint64 kUns = 0x0101010101010101ull;
constexpr quint64 kAltos = 0x8080808080808080ull;

quint64 palavra(const char *p)
{
    quint64 w;
    std::memcpy(&w, p, 8);
    return w;
}

// Bit k set when byte k of the sixteen at p equals c.
unsigned iguais16(const char *p, char c)
{
#ifdef TABREL_SSE2
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
#else
    unsigned m = 0;
    for (int k = 0; k < 16; ++k)
        m |= unsigned(p[k] == c) << k;
    return m;
#endif
}

// The whole file; empty when it is missing, cannot be opened or is not a
// regular file (a folder, a pipe: opening never waits).
QByteArray lerArquivo(const QString &caminho)
{
#ifdef Q_OS_UNIX
    // Straight system calls: open, size, one read, close.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // The size is a hint: the file is read until a read comes back
        // short (its end), one byte of room telling a full read from that.
        qsizetype lidos = 0;
        bytes.resize(qsizetype(st.st_size) + 1);
        for (;;) {
            if (lidos == bytes.size())
                bytes.resize(bytes.size() * 2);
            const size_t pedidos = size_t(bytes.size() - lidos);
            const ssize_t n = ::read(fd, bytes.data() + lidos, pedidos);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            lidos += n;
            if (size_t(n) < pedidos)
                break;
        }
        bytes.truncate(lidos);
    }
    ::close(fd);
    return bytes;
#else
    QFile f(caminho);
    if (!QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
#endif
}

// The lines of b[0, fim): each ends at a CR, one LF right after it is
// skipped, and a CR at the very end opens no further line.
void dividirLinhas(const char *b, qsizetype fim, std::vector<std::pair<qsizetype, qsizetype>> &linhas)
{
    linhas.reserve(size_t(fim / 16 + 1));
    qsizetype inicio = 0;
    // Block by block, each CR of a block in turn: the loads do not wait on
    // the line before, as a search from each line's start would.
    for (qsizetype i = 0; i < fim; i += 16) {
        unsigned m;
        if (i + 16 <= fim) {
            m = iguais16(b + i, '\r');
        } else {
            char resto[16] = {};
            std::memcpy(resto, b + i, size_t(fim - i));
            m = iguais16(resto, '\r') & ((1u << (fim - i)) - 1);
        }
        for (; m; m &= m - 1) {
            const qsizetype cr = i + std::countr_zero(m);
            linhas.emplace_back(inicio, cr - inicio);
            inicio = cr + 1;
            if (inicio < fim && b[inicio] == '\n')
                ++inicio;
        }
    }
    if (inicio < fim)
        linhas.emplace_back(inicio, fim - inicio);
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
    const qsizetype z = d->bytes.indexOf(kCtrlZ);
    d->fim = z < 0 ? d->bytes.size() : z;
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
        linhas.append(t.linha(i).toString());
    return linhas;
}

TextoLinhas lerTextoLinhas(const QString &caminho)
{
    TextoLinhas t;
    const QByteArray bytes = lerArquivo(caminho);
    const qsizetype z = bytes.indexOf(kCtrlZ);
    const qsizetype fim = z < 0 ? bytes.size() : z;
    dividirLinhas(bytes.constData(), fim, t.linhas);
    t.texto = Cp1252::decodificar(QByteArrayView(bytes.constData(), fim));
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
bool passaFiltro(const QString &linha, const QString &tipo)
{
    const QString grupo = linha.left(2);
    if (tipo == QLatin1String("0"))
        return grupo == QLatin1String("09");
    if (tipo == QLatin1String("1"))
        return grupo.size() == 2 && grupo[0] == u'0' && grupo[1] >= u'1' && grupo[1] <= u'8';
    return tipo.isEmpty() || tipo == QLatin1String("2");
}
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

// Upper-cases n bytes: seven-bit bytes in blocks ('a'..'z' lose their 0x20
// bit), the few others through the table.
void maiusculasBytes(const TabelaMaiusculas &tabela, const char *de, char *para, qsizetype n)
{
    auto pelaTabela = [&](qsizetype j) {
        para[j] = static_cast<char>(tabela.b[static_cast<unsigned char>(de[j])]);
    };
    qsizetype i = 0;
#ifdef TABREL_SSE2
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(de + i));
        // Signed compares: bytes from 0x80 up are negative, outside 'a'..'z'.
        const __m128i minuscula = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)),
                                                _mm_cmplt_epi8(v, _mm_set1_epi8('z' + 1)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(para + i),
                         _mm_sub_epi8(v, _mm_and_si128(minuscula, _mm_set1_epi8(0x20))));
        for (unsigned altos = unsigned(_mm_movemask_epi8(v)); altos; altos &= altos - 1)
            pelaTabela(i + std::countr_zero(altos));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            const quint64 w = palavra(de + i);
            const quint64 h = w & ~kAltos;
            const quint64 desdeA = h + kUns * (0x80 - 'a');
            const quint64 depoisZ = h + kUns * (0x80 - 'z' - 1);
            const quint64 minusculas = desdeA & ~depoisZ & ~w & kAltos;
            const quint64 m = w ^ (minusculas >> 2);
            std::memcpy(para + i, &m, 8);
            for (quint64 altos = w & kAltos; altos; altos &= altos - 1)
                pelaTabela(i + (std::countr_zero(altos) >> 3));
        }
    }
    for (; i < n; ++i)
        pelaTabela(i);
}

// Index of the first occurrence of agulha in palheiro at or after de, or -1.
qsizetype acharBytes(QByteArrayView palheiro, QByteArrayView agulha, qsizetype de)
{
#ifdef __GLIBC__
    // The C library's search is several times faster than a generic one on
    // these few kilobytes.
    const void *p = ::memmem(palheiro.data() + de, size_t(palheiro.size() - de), agulha.data(),
                             size_t(agulha.size()));
    return p ? static_cast<const char *>(p) - palheiro.data() : -1;
#else
    return palheiro.indexOf(agulha, de);
#endif
}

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

} // namespace

QStringList pesquisarTexto(const QString &caminho, const QString &texto, const QString &tipo)
{
    QStringList achadas;
    if (texto.isEmpty())
        return achadas;
    // A line never holds a CR, so neither does a match.
    QByteArray agulha;
    if (!bytesCp1252(maiusculas(texto), agulha) || agulha.contains('\r'))
        return achadas;

    // One pass over the file's bytes, upper-cased, instead of decoding and
    // upper-casing every line: a keystroke of the search costs about one
    // read of the file.
    const QByteArray bytes = lerArquivo(caminho);
    const qsizetype z = bytes.indexOf(kCtrlZ);
    const qsizetype fim = z < 0 ? bytes.size() : z;
    static const TabelaMaiusculas tabela;
    QByteArray alto(fim, Qt::Uninitialized);
    maiusculasBytes(tabela, bytes.constData(), alto.data(), fim);
    const QByteArrayView palheiro(alto);
    qsizetype de = 0;
    while (de < fim) {
        const qsizetype p = acharBytes(palheiro, agulha, de);
        if (p < 0)
            break;
        // The line holding p: after the last CR before it (and the one LF
        // that may follow that CR), up to the next CR.
        const qsizetype cr = p > 0 ? palheiro.first(p).lastIndexOf('\r') : -1;
        qsizetype inicio = cr + 1;
        if (cr >= 0 && inicio < fim && bytes.at(inicio) == '\n')
            ++inicio;
        if (p < inicio) { // the match starts on the skipped LF
            de = p + 1;
            continue;
        }
        qsizetype final = palheiro.sliced(p).indexOf('\r');
        final = final < 0 ? fim : p + final;
        const QString linha = Cp1252::decodificar(QByteArrayView(bytes.constData() + inicio, final - inicio));
        if (passaFiltro(linha, tipo))
            achadas.append(linha);
        de = final;
    }
    return achadas;
}

}
