#include "lookup/Referencia.h"

#include "data/Cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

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
// Splits at the CRs and tells in the same pass whether the lines are
// already in order by their first eight bytes.
bool dividirLinhas(QByteArrayView b, std::vector<std::pair<qsizetype, qsizetype>> &linhas)
{
    const char *p = b.data();
    const qsizetype n = b.size();
    linhas.reserve(size_t(n / 16 + 1));
    qsizetype inicio = 0;
    // The first eight bytes of the line above; empty when it is shorter.
    QByteArrayView acima;
    bool emOrdem = true;
    auto fimDeLinha = [&](qsizetype fim) {
        const qsizetype tamanho = fim - inicio;
        linhas.emplace_back(inicio, tamanho);
        const QByteArrayView esta = tamanho >= 8 ? QByteArrayView(p + inicio, 8) : QByteArrayView();
        if (linhas.size() > 1 && emOrdem) {
            // The first differing byte decides, when both are below 0x41:
            // digits, blanks and signs, the same characters in the code page
            // and in Unicode, with no letter case.
            emOrdem = !acima.isEmpty() && !esta.isEmpty();
            if (emOrdem) {
                const auto [x, y] = std::mismatch(acima.begin(), acima.end(), esta.begin());
                emOrdem = x != acima.end() && static_cast<unsigned char>(*x) < 0x41
                          && static_cast<unsigned char>(*y) < 0x41
                          && static_cast<unsigned char>(*x) < static_cast<unsigned char>(*y);
            }
        }
        acima = esta;
        inicio = fim + 1;
        if (inicio < n && p[inicio] == '\n')
            ++inicio;
    };
    while (inicio < n) {
        const void *cr = std::memchr(p + inicio, '\r', size_t(n - inicio));
        if (!cr)
            break;
        fimDeLinha(static_cast<const char *>(cr) - p);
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
    return palheiro.indexOf(agulha, de);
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
