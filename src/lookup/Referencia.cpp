#include "lookup/Referencia.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Bytes 0x80-0x9F of Windows-1252; the five unassigned ones map to the
// matching C1 control, as the platform's converter does.
constexpr char16_t kAlto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kCtrlZ = 26;

}

namespace Referencia {

QString deCp1252(const QByteArray &bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        s.append(b >= 0x80 && b < 0xA0 ? QChar(kAlto[b - 0x80]) : QChar(b));
    }
    return s;
}

QByteArray paraCp1252(const QString &texto)
{
    QByteArray out;
    out.reserve(texto.size());
    for (QChar ch : texto) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kAlto[i] == u) {
                b = static_cast<char>(0x80 + i);
                break;
            }
        out.append(b);
    }
    return out;
}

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
    QFile f(caminho);
    if (QFileInfo(caminho).isFile() && f.open(QIODevice::ReadOnly))
        d->bytes = f.readAll();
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
    const QString linha = deCp1252(d->bytes.mid(inicio, cr - inicio));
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
    QStringList linhas;
    Leitor l(caminho);
    while (!l.fim())
        linhas.append(l.lerLinha());
    return linhas;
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

QStringList pesquisarTexto(const QString &caminho, const QString &texto, const QString &tipo)
{
    QStringList achadas;
    if (texto.isEmpty())
        return achadas;
    const QString t = maiusculas(texto);
    Leitor l(caminho);
    while (!l.fim()) {
        const QString linha = l.lerLinha();
        if (passaFiltro(linha, tipo) && maiusculas(linha).contains(t))
            achadas.append(linha);
    }
    return achadas;
}

}
