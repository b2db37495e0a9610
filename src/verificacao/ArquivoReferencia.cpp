#include "verificacao/ArquivoReferencia.h"

#include "data/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstring>

// The per-line steps of a walk run once per line: kept in the walk's loop.
#if defined(__GNUC__)
#define TABREL_NA_LINHA __attribute__((always_inline))
#else
#define TABREL_NA_LINHA
#endif

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TABREL_SSE2 1
#endif

QString ArquivoReferencia::texto(const Linha &l)
{
    return Cp1252::decodificar(l.bytes);
}

qsizetype ArquivoReferencia::fimDaLinha(qsizetype inicio) const
{
    const void *cr = std::memchr(bytes.constData() + inicio, '\r', size_t(fim - inicio));
    return cr ? static_cast<const char *>(cr) - bytes.constData() : fim;
}

template<class F>
inline void ArquivoReferencia::inicios(F f) const
{
    const char *b = bytes.constData();
    auto depoisDoCr = [&](qsizetype cr) TABREL_NA_LINHA {
        qsizetype inicio = cr + 1;
        if (inicio < fim && b[inicio] == '\n')
            ++inicio;
        if (inicio < fim)
            f(inicio);
    };
    // The CRs sixteen bytes at a time: a state file has hundreds of short
    // lines, and finding them is most of a look-up.
    qsizetype i = 0;
#ifdef TABREL_SSE2
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= fim; i += 16) {
        unsigned m = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i)), cr)));
        for (; m; m &= m - 1)
            depoisDoCr(i + std::countr_zero(m));
    }
#endif
    for (; i < fim; ++i)
        if (b[i] == '\r')
            depoisDoCr(i);
}

void ArquivoReferencia::linhas(const std::function<void(const Linha &)> &f) const
{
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
    if (n <= 8 && colunaMinima == colunaMaxima)
        return procurarNaColuna({trecho.toByteArray()}, colunaMinima);
    const char *b = bytes.constData();
    auto examinar = [&](qsizetype s) {
        for (qsizetype c = colunaMinima; c <= colunaMaxima && s + c + n <= fim; ++c) {
            if (std::memcmp(b + s + c, trecho.data(), size_t(n)) != 0)
                continue;
            const Linha l = linhaEm(s);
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
    // Each code is compared as one word, masked to its length: one
    // comparison per line and code, all codes in the same walk.
    struct Codigo {
        quint64 padrao = 0;
        quint64 mascara = 0;
        qsizetype tamanho = 0;
        qsizetype indice = 0;
    };
    QVarLengthArray<Codigo, 8> codigos;
    for (qsizetype k = 0; k < trechos.size(); ++k) {
        const qsizetype n = trechos.at(k).size();
        if (n == 0 || n > 8)
            continue;
        Codigo c;
        std::memcpy(&c.padrao, trechos.at(k).constData(), size_t(n));
        uchar mascara[8] = {};
        std::memset(mascara, 0xFF, size_t(n));
        std::memcpy(&c.mascara, mascara, 8);
        c.tamanho = n;
        c.indice = k;
        codigos.append(c);
    }
    if (codigos.isEmpty())
        return achados;
    const char *b = bytes.constData();
    const qsizetype total = bytes.size();
    // The word at the column; near the end of the bytes, what is left of
    // them, padded with zeros that the masks leave out.
    auto palavra = [&](qsizetype p) TABREL_NA_LINHA {
        quint64 w = 0;
        if (p + 8 <= total)
            std::memcpy(&w, b + p, 8);
        else if (p < total)
            std::memcpy(&w, b + p, size_t(total - p));
        return w;
    };
    // The line must hold the code: it ends at a CR or at fim.
    auto achou = [&](qsizetype s, const Codigo &c) {
        const Linha l = linhaEm(s);
        if (coluna + c.tamanho <= l.bytes.size())
            achados.append({l, coluna, c.indice});
    };
    // One code, the usual case, keeps the loop to one comparison.
    if (codigos.size() == 1) {
        const Codigo c = codigos.front();
        auto examinar = [&](qsizetype s) TABREL_NA_LINHA {
            if (((palavra(s + coluna) ^ c.padrao) & c.mascara) == 0)
                achou(s, c);
        };
        if (fim > 0)
            examinar(0);
        inicios(examinar);
        return achados;
    }
    auto examinar = [&](qsizetype s) TABREL_NA_LINHA {
        const quint64 w = palavra(s + coluna);
        for (const Codigo &c : codigos)
            if (((w ^ c.padrao) & c.mascara) == 0)
                achou(s, c);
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
    if (const void *z = std::memchr(a.bytes.constData(), 26, size_t(a.fim)))
        a.fim = static_cast<const char *>(z) - a.bytes.constData();
    return a;
}
