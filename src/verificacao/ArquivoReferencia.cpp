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
    const char *b = bytes.constData();
    const qsizetype total = bytes.size();
    for (qsizetype k = 0; k < trechos.size(); ++k) {
        // The code is compared as one word, masked to its length: one
        // comparison per line.
        const qsizetype n = trechos.at(k).size();
        if (n == 0 || n > 8 || coluna < 0)
            continue;
        quint64 padrao = 0;
        std::memcpy(&padrao, trechos.at(k).constData(), size_t(n));
        const quint64 mascara = n == 8 ? ~quint64(0) : (quint64(1) << (8 * n)) - 1;
        auto examinar = [&](qsizetype s) TABREL_NA_LINHA {
            const qsizetype p = s + coluna;
            if (p + n > fim)
                return;
            if (p + 8 <= total) {
                quint64 w;
                std::memcpy(&w, b + p, 8);
                if (((w ^ padrao) & mascara) != 0)
                    return;
            } else if (std::memcmp(b + p, trechos.at(k).constData(), size_t(n)) != 0) {
                return;
            }
            const Linha l = linhaEm(s);
            if (coluna + n <= l.bytes.size())
                achados.append({l, coluna, k});
        };
        if (fim > 0)
            examinar(0);
        inicios(examinar);
    }
    std::sort(achados.begin(), achados.end(),
              [](const Achado &a, const Achado &b) { return a.linha.inicio < b.linha.inicio; });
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
