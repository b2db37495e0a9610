#pragma once
// Texts compared the way a person reads them: letter case and accents do
// not count ("agua" finds "ÁGUA", "sao" finds "São"). Every character folds
// to exactly one, so a position in the folded text is the same position in
// the original.
#include <QString>
#include <QStringView>

#include <array>

namespace Dobra {

namespace detalhe {

// Upper case without accents for the first 256 characters (Latin-1, which
// holds every letter of the Windows-1252 reference files but Š Ž Œ Ÿ).
constexpr char16_t latin1(char16_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c;
    if (c < 0xC0)
        return c == 0xB5 ? char16_t(0x039C) : c;   // µ
    // The base letter of À..ÿ; 0 where there is none (Æ Ð × Ø Þ ß ÷ ...).
    constexpr char16_t base[64] = {
        u'A', u'A', u'A', u'A', u'A', u'A', 0,    u'C', u'E', u'E', u'E', u'E', u'I', u'I', u'I', u'I',
        0,    u'N', u'O', u'O', u'O', u'O', u'O', 0,    u'O', u'U', u'U', u'U', u'U', u'Y', 0,    0,
        u'A', u'A', u'A', u'A', u'A', u'A', 0,    u'C', u'E', u'E', u'E', u'E', u'I', u'I', u'I', u'I',
        0,    u'N', u'O', u'O', u'O', u'O', u'O', 0,    u'O', u'U', u'U', u'U', u'U', u'Y', 0,    u'Y',
    };
    if (base[c - 0xC0])
        return base[c - 0xC0];
    return (c >= 0xE0 && c != 0xF7) ? char16_t(c - 0x20) : c;   // æ ð þ to upper case
}

constexpr std::array<char16_t, 256> tabela = [] {
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = latin1(char16_t(i));
    return t;
}();

char16_t foraDoLatin1(char16_t c);

}

// One character folded: "ç" -> "C", "a" -> "A".
inline char16_t dobrar(char16_t c) { return c < 256 ? detalhe::tabela[c] : detalhe::foraDoLatin1(c); }

// Upper case without accents: "Ação" -> "ACAO".
QString dobrar(QStringView texto);

// True when texto, folded, starts with prefixo, folded.
bool comecaCom(QStringView texto, QStringView prefixo);

}
