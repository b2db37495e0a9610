#include "verificacao/ArquivoReferencia.h"

#include "data/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

QString ArquivoReferencia::texto(const Linha &l)
{
    return Cp1252::decodificar(l.bytes);
}

qsizetype ArquivoReferencia::fimDaLinha(qsizetype inicio) const
{
    // The search stops at fim, so a CR after Ctrl-Z is never found; with no CR, the line runs to
    // fim.
    const void *cr = std::memchr(bytes.constData() + inicio, '\r', size_t(fim - inicio));
    return cr ? static_cast<const char *>(cr) - bytes.constData() : fim;
}

template<class F>
inline void ArquivoReferencia::inicios(F f) const
{
    const char *b = bytes.constData();
    for (qsizetype cr = fimDaLinha(0); cr < fim; cr = fimDaLinha(cr + 1)) {
        qsizetype inicio = cr + 1;
        // A single LF right after the CR belongs to the line end; a CR as the last byte before fim
        // yields no further line.
        if (inicio < fim && b[inicio] == '\n')
            ++inicio;
        if (inicio < fim)
            f(inicio);
    }
}

void ArquivoReferencia::linhas(const std::function<void(const Linha &)> &f) const
{
    // An empty file, or one starting with Ctrl-Z, has no lines; otherwise the first line is always
    // reported, even when it is empty.
    if (fim == 0)
        return;
    f(linhaEm(0));
    inicios([&](qsizetype inicio) { f(linhaEm(inicio)); });
}

QList<ArquivoReferencia::Achado> ArquivoReferencia::procurar(QByteArrayView trecho, qsizetype colunaMinima,
                                                             qsizetype colunaMaxima) const
{
    QList<Achado> achados;
    const qsizetype n = trecho.size();
    if (n == 0 || colunaMaxima < colunaMinima || colunaMinima < 0)
        return achados;
    // A code of up to eight bytes at a single column goes to procurarNaColuna, which reports it
    // with trecho index 0.
    if (n <= 8 && colunaMinima == colunaMaxima)
        return procurarNaColuna({trecho.toByteArray()}, colunaMinima);
    const char *b = bytes.constData();
    auto examinar = [&](qsizetype s) {
        // The check s + c + n <= fim keeps memcmp inside the bytes before Ctrl-Z, and each line is
        // tried from colunaMinima upward.
        for (qsizetype c = colunaMinima; c <= colunaMaxima && s + c + n <= fim; ++c) {
            if (std::memcmp(b + s + c, trecho.data(), size_t(n)) != 0)
                continue;
            const Linha l = linhaEm(s);
            // For example, a 3-byte trecho at column 5 needs a line of at least 8 bytes.
            if (c + n <= l.bytes.size())
                achados.append({l, c, 0});
            return;
        }
    };
    if (fim > 0)
        examinar(0);
    inicios(examinar);
    return achados;
}

QList<ArquivoReferencia::Achado> ArquivoReferencia::procurarNaColuna(const QList<QByteArray> &trechos,
                                                                     qsizetype coluna) const
{
    QList<Achado> achados;
    if (coluna < 0)
        return achados;
    struct Codigo {
        QByteArrayView trecho;
        qsizetype indice = 0;
    };
    QVarLengthArray<Codigo, 8> codigos;
    for (qsizetype k = 0; k < trechos.size(); ++k)
        if (!trechos.at(k).isEmpty() && trechos.at(k).size() <= 8)
            codigos.append({trechos.at(k), k});
    if (codigos.isEmpty())
        return achados;
    // A code is found where the line holds it at the column (the line ends
    // at a CR or at fim).
    auto examinar = [&](qsizetype s) {
        const Linha l = linhaEm(s);
        for (const Codigo &c : codigos)
            if (coluna + c.trecho.size() <= l.bytes.size() && l.bytes.sliced(coluna, c.trecho.size()) == c.trecho)
                achados.append({l, coluna, c.indice});
    };
    if (fim > 0)
        examinar(0);
    inicios(examinar);
    return achados;
}

ArquivoReferencia ArquivoReferencia::ler(const QString &caminho)
{
    ArquivoReferencia a;
    QFile f(caminho);
    // A folder or a pipe reads as empty, and opening a pipe would wait.
    if (!QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
        return a;
    a.existe = true;
    a.bytes = f.readAll();
    a.fim = a.bytes.size();
    // fim stops at the first byte 26 (Ctrl-Z); the bytes after it stay in memory but are never
    // scanned.
    if (const void *z = std::memchr(a.bytes.constData(), 26, size_t(a.fim)))
        a.fim = static_cast<const char *>(z) - a.bytes.constData();
    return a;
}
