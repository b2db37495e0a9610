#pragma once
// Readers of the reference text files in Dados/ (activities, business
// groups, municipalities). Windows-1252; a line ends at CR and one LF right
// after it is skipped; a lone LF is not a line end; Ctrl-Z ends the file;
// no line length limit. A missing folder or file, or anything but a regular
// file, reads as empty; a file is read up to its first 16 MiB. Nothing is
// cached: every call reads the file from its first line.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

namespace Referencia {

// Reads the file line by line in the rules above (path is a full path).
class Leitor {
public:
    explicit Leitor(const QString &caminho);
    ~Leitor();
    Leitor(const Leitor &) = delete;
    Leitor &operator=(const Leitor &) = delete;
    bool fim() const;
    QString lerLinha();
private:
    struct Dados;
    Dados *d;
};

QStringList lerLinhas(const QString &caminho);

// The whole file's bytes, read once, its lines kept as ranges of them: no
// line is decoded (and no string built) until it is asked for, in the
// rules above.
struct TextoLinhas {
    QByteArray bytes;
    std::vector<std::pair<qsizetype, qsizetype>> linhas; // start and length in bytes
    // True when every line is certainly not before the one above it,
    // letter case ignored: where two neighbours first differ, within their
    // first eight characters, both hold a digit, a blank or a sign and the
    // upper one the lower character. Told while the lines are split, so a
    // list in order (as the shipped files are) need not be compared line
    // by line again; false says nothing.
    bool emOrdem = false;
    qsizetype tamanho() const { return qsizetype(linhas.size()); }
    QString linha(qsizetype i) const;
};
TextoLinhas lerTextoLinhas(const QString &caminho);

// Upper case by the Windows-1252 rules, accented letters included.
QString maiusculas(const QString &texto);

// First line whose columns 4-6 equal codigo exactly.
std::optional<QString> localizarAtividade(const QString &caminho, const QString &codigo);
// First line whose columns 1..n equal codigo exactly.
std::optional<QString> localizarCodigo(const QString &caminho, const QString &codigo, int n);
// Every line whose first two characters (upper case) contain grupo (upper case).
QStringList listarGrupo(const QString &caminho, const QString &grupo);
// Every line that passes the supply-type filter and contains texto,
// letter case ignored. Goods are group "09"; services "01" to "08".
QStringList pesquisarTexto(const QString &caminho, const QString &texto, const QString &tipo);

// A reference file's text: its bytes up to the first Ctrl-Z, read as every
// reader here reads it (regular files only, at most 16 MiB, never waiting
// on a pipe); empty when it cannot be read.
QByteArray lerBytes(const QString &caminho);

// The search step both text searches share: every line of bytes (a file's
// text, already cut at Ctrl-Z) where agulha occurs in convertido, a copy
// of bytes converted byte for byte (upper case, or without accents), and
// that passes the supply-type filter above.
QStringList linhasComAchado(QByteArrayView bytes, QByteArrayView convertido, QByteArrayView agulha,
                            const QString &tipo);

}
