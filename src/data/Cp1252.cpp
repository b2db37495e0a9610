/*
 * Converts between the code page and Qt text. Decoding reads the bytes as Latin-1 and then maps
 * the 0x80-0x9F range through kFaixa80. Encoding reverses that through byteDe. deUtf8 turns UTF-8
 * straight into code-page bytes and never yields a QString. doArquivo is the entry point for a
 * file's raw bytes: it strips any leading marks and converts only when one is present.
 */
#include "data/Cp1252.h"

#include <algorithm>

namespace {

// Indexed by byte minus 0x80, one entry for each of the 32 bytes where the code page and Latin-1
// differ; byteDe scans it in order and returns the first match.
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// True when some byte is in 0x80-0x9F, where the code page and Latin-1 differ.
bool temFaixa80(QByteArrayView bytes)
{
    // Masking with 0xE0 keeps the top three bits, and 100 selects 0x80-0x9F: 0x9D & 0xE0 = 0x80
    // matches, 0xA0 & 0xE0 = 0xA0 does not.
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xE0) == 0x80; });
}

}

namespace Cp1252 {

QString decodificar(QByteArrayView bytes)
{
    // Latin-1 agrees with the code page everywhere but 0x80-0x9F, which the
    // shipped files do not use: convert in bulk, then mend those few.
    QString s = QString::fromLatin1(bytes);
    if (!temFaixa80(bytes))
        return s;
    for (QChar &ch : s) {
        const char16_t u = ch.unicode();
        // fromLatin1 made each character equal to its byte, so u - 0x80 is the table index: byte
        // 0x9D becomes kFaixa80[29].
        if (u >= 0x80 && u < 0xA0)
            ch = QChar(kFaixa80[u - 0x80]);
    }
    return s;
}

int byteDe(char16_t u)
{
    // Below 0x80 and from 0xA0 to 0xFF the character is its own byte; 0x80-0x9F is held only
    // through the table.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] == u)
            return 0x80 + i;
    return -1;
}

QByteArray codificar(QStringView s)
{
    QByteArray out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        // The pair consumes both code units, but c stays the high surrogate, so the next line
        // writes a single "?" for the whole character.
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode()))
            ++i;
        const int b = QChar::isSurrogate(c) ? -1 : byteDe(c);
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

QByteArray codificarSemPerda(QStringView texto)
{
    QByteArray b;
    b.reserve(texto.size());
    for (const QChar c : texto) {
        const int v = byteDe(c.unicode());
        // Stops at the first character without a byte; empty input also gives empty, so the caller
        // cannot tell the two apart.
        if (v < 0)
            return {};
        b += char(v);
    }
    return b;
}

QByteArray deUtf8(QByteArrayView utf8)
{
    const auto *b = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = utf8.size();
    QByteArray out;
    out.reserve(n);
    // Bounds check plus continuation range; min and max narrow the second byte where the lead byte
    // requires it.
    auto cont = [&](qsizetype i, unsigned char min = 0x80, unsigned char max = 0xBF) {
        return i < n && b[i] >= min && b[i] <= max;
    };
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            out.append(char(c));
            ++i;
            continue;
        }
        // Length of a well-formed sequence starting here, 0 when it is not
        // one (the ranges that rule out overlong forms and surrogates).
        int tam = 0;
        if (c >= 0xC2 && c <= 0xDF)
            tam = cont(i + 1) ? 2 : 0;
        else if (c == 0xE0)
            tam = cont(i + 1, 0xA0) && cont(i + 2) ? 3 : 0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            tam = cont(i + 1) && cont(i + 2) ? 3 : 0;
        else if (c == 0xED)
            tam = cont(i + 1, 0x80, 0x9F) && cont(i + 2) ? 3 : 0;
        else if (c == 0xF0)
            tam = cont(i + 1, 0x90) && cont(i + 2) && cont(i + 3) ? 4 : 0;
        else if (c >= 0xF1 && c <= 0xF3)
            tam = cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
        else if (c == 0xF4)
            tam = cont(i + 1, 0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
        // A bad lead byte or a cut or malformed sequence copies just this byte and moves one step
        // on, so the bytes that follow are examined on their own.
        if (tam == 0) {
            out.append(char(c));
            ++i;
            continue;
        }
        // The lead-byte mask keeps its payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
        // Example C3 A9: 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t u = c & (0xFF >> (tam + 1));
        for (int k = 1; k < tam; ++k)
            u = (u << 6) | (b[i + k] & 0x3F);
        // A 4-byte sequence is beyond 0xFFFF and has no byte, so it becomes one "?", like a
        // surrogate pair in codificar.
        const int byte = u > 0xFFFF ? -1 : byteDe(char16_t(u));
        out.append(byte < 0 ? '?' : char(byte));
        i += tam;
    }
    return out;
}

constexpr char kMarcaUtf8[] = "\xEF\xBB\xBF";

bool temMarcaUtf8(QByteArrayView bytes) { return bytes.startsWith(kMarcaUtf8); }

QByteArray doArquivo(const QByteArray &bytes)
{
    if (!temMarcaUtf8(bytes))
        return bytes;
    QByteArrayView texto(bytes);
    // Strips every leading mark, not just the first.
    while (temMarcaUtf8(texto))
        texto = texto.sliced(3);
    return deUtf8(texto);
}

}
