#pragma once
// Access layer of the registration file (Vilgo.ini): a profile file in
// Windows-1252 with CR LF line ends. Every operation acts on the file at
// once; any number of handles may be open on one path and each sees the
// others' writes immediately. Every change replaces the file atomically
// (temporary file, flush, rename), so a crash never leaves a torn file.
//
// A file that starts with the UTF-8 byte-order mark (an editor re-saved it)
// is read as UTF-8 and written back in Windows-1252 by the next change;
// characters the code page cannot hold read as "?".
//
// Only a regular file (links followed) of at most kTamanhoMaximoArquivo
// bytes is read; a pipe is never opened. A path that holds anything else,
// or that the system refuses to read, makes every read and change throw
// ErroLeitura (removerChave excepted, which never fails) and is never
// written over. A missing file is not an error: it reads as empty.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class ArquivoIni {
public:
    explicit ArquivoIni(const QString &caminho);
    ~ArquivoIni();
    ArquivoIni(const ArquivoIni &) = delete;
    ArquivoIni &operator=(const ArquivoIni &) = delete;

    QString caminho() const;

    // True when the file, as last read (reading now if the disk changed),
    // starts with the UTF-8 byte-order mark; false once a change has been
    // written, and for a missing or unreadable file. Never throws.
    bool lidoComoUtf8() const;

    // Value after the first "=", blanks at both ends removed, at most 2047
    // characters; "" when the file, section or key is missing. Every read
    // and change below throws ErroLeitura when the file cannot be read.
    QString lerTexto(const QString &secao, const QString &chave) const;
    // Replaces in place or appends; creates the file. CR and LF in the
    // value are written as blanks. Throws ErroEscrita when refused.
    void gravarTexto(const QString &secao, const QString &chave, const QString &valor);
    // Never fails (an unreadable file keeps the key as well).
    void removerChave(const QString &secao, const QString &chave);
    // Throws ErroEscrita when refused.
    void removerSecao(const QString &secao);
    // True when the section holds at least one key.
    bool secaoExiste(const QString &secao) const;
    // Names of all sections, in file order.
    QStringList listarSecoes() const;
    // Removes familia+"0" .. familia+N. Empty count: nothing; negative:
    // nothing; not a whole number: ErroConversao.
    void removerSecoesNumeradas(const QString &familia, const QString &qtde);
    // A count of numbered sections cut to the sections that can hold
    // anything: past the highest familia+N in the file every section reads
    // empty, so readers stop there instead of walking a huge hand-edited
    // count.
    int limiteNumeradas(const QString &familia, int qtde) const;

    // A group of changes applied as one atomic replacement. iniciarLote()
    // throws ErroLeitura when the file cannot be read. Reads through
    // any handle in between see the new values; the bytes on disk after
    // concluirLote() equal those of the same changes done one by one. A
    // refused group writes none of its changes (ErroEscrita from
    // concluirLote()). Groups nest; only the outermost one writes.
    void iniciarLote();
    void concluirLote();
    // Drops the changes of an unfinished group (used when it fails midway).
    void descartarLote();

    // Longest value a read returns.
    static constexpr int kTamanhoMaximoLeitura = 2047;
    // Largest file read; a registration file has a few kB.
    static constexpr qint64 kTamanhoMaximoArquivo = 16 * 1024 * 1024;
    // Replaces the file at caminho by bytes in one atomic step: temporary
    // file in the same folder, flushed to disk, renamed over the target.
    // Throws ErroEscrita (full path) when refused; the old file then stays.
    // A target that exists but is not a regular file (a pipe, a device, a
    // link to one) is refused, its reason in ErroEscrita::motivo().
    static void gravarAtomico(const QString &caminho, const QByteArray &bytes);
    // Copies the file at origem to destino through gravarAtomico, then reads
    // the copy back and compares the bytes. On failure returns false and
    // the system's reason in motivo (when given); destino is then as it was
    // or, if only the comparison failed, holds what landed.
    static bool copiar(const QString &origem, const QString &destino, QString *motivo = nullptr);

    struct Dados;
private:
    std::shared_ptr<Dados> d;
};

// Runs a group of changes; if it leaves by an exception the group's changes
// are dropped, otherwise they are written at the end of the scope by
// concluir() (which may throw ErroEscrita).
class LoteIni {
public:
    explicit LoteIni(ArquivoIni &ini) : m_ini(ini) { m_ini.iniciarLote(); }
    ~LoteIni() { if (!m_fechado) m_ini.descartarLote(); }
    void concluir() { m_fechado = true; m_ini.concluirLote(); }
    LoteIni(const LoteIni &) = delete;
    LoteIni &operator=(const LoteIni &) = delete;
private:
    ArquivoIni &m_ini;
    bool m_fechado = false;
};
