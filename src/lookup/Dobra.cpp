/*
 * Folds single characters outside Latin-1 and whole texts character by character, so a folded text
 * keeps the length and positions of the original.
 */
#include "lookup/Dobra.h"

namespace Dobra {

namespace detalhe {

char16_t foraDoLatin1(char16_t c)
{
    switch (c) {
    case 0x0160: case 0x0161: return u'S';   // Š š
    case 0x017D: case 0x017E: return u'Z';   // Ž ž
    case 0x0178: return u'Y';                // Ÿ
    case 0x0153: return 0x0152;              // œ
    default: break;
    }
    // Other characters take their Unicode upper case, but stay as they are when it lies beyond one
    // UTF-16 unit, so the one-for-one length holds.
    const char32_t m = QChar::toUpper(char32_t(c));
    return m <= 0xFFFF ? char16_t(m) : c;
}

}

QString dobrar(QStringView texto)
{
    QString s(texto.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(s.data());
    const char16_t *o = texto.utf16();
    for (qsizetype i = 0; i < texto.size(); ++i)
        d[i] = dobrar(o[i]);
    return s;
}

bool comecaCom(QStringView texto, QStringView prefixo)
{
    if (prefixo.size() > texto.size())
        return false;
    for (qsizetype i = 0; i < prefixo.size(); ++i)
        if (dobrar(texto[i].unicode()) != dobrar(prefixo[i].unicode()))
            return false;
    return true;
}

}
