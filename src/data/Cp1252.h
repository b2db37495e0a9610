#pragma once
// Windows-1252, the code page of the registration file and of the reference
// files: one byte per character. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same number, so any byte read comes back unchanged when written again.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Cp1252 {

QString decodificar(QByteArrayView bytes);

// The byte of one character, or -1 when the code page cannot hold it.
int byteDe(char16_t u);

// Characters the code page cannot hold become "?", one per character (a
// surrogate pair is one character).
QByteArray codificar(QStringView texto);
// The bytes of a text the code page holds entirely; empty when one of its
// characters has none (then no line of a Windows-1252 file holds it).
QByteArray codificarSemPerda(QStringView texto);

// UTF-8 text (without its byte-order mark) in the code page: characters the
// code page cannot hold become "?" as in codificar(); a byte that is not
// part of a well-formed UTF-8 sequence is taken as a code-page byte and kept,
// so a file that only claims to be UTF-8 loses nothing.
QByteArray deUtf8(QByteArrayView utf8);

// An editor may re-save a registration file as UTF-8 with a byte-order
// mark (EF BB BF).
bool temMarcaUtf8(QByteArrayView bytes);
// A registration file's bytes in the code page: with the mark, converted
// by deUtf8() after every mark at the start (a mark saved over a mark is no
// text either); without it, as they are.
QByteArray doArquivo(const QByteArray &bytes);

}
