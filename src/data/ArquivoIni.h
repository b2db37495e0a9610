#pragma once
// Access layer of the registration file (Vilgo.ini): a profile file in
// Windows-1252 with CR LF line ends. Every operation acts on the file at
// once; any number of handles may be open on one path and each sees the
// others' writes immediately. Every change replaces the file atomically
// (temporary file, flush, rename), so a crash never leaves a torn file.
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

    // Value after the first "=", blanks at both ends removed, at most 2047
    // characters; "" when the file, section or key is missing.
    QString lerTexto(const QString &secao, const QString &chave) const;
    // Replaces in place or appends; creates the file. CR and LF in the
    // value are written as blanks. Throws ErroEscrita when refused.
    void gravarTexto(const QString &secao, const QString &chave, const QString &valor);
    // Never fails.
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

    // A group of changes applied as one atomic replacement. Reads through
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
    // Replaces the file at caminho by bytes in one atomic step: temporary
    // file in the same folder, flushed to disk, renamed over the target.
    // Throws ErroEscrita (full path) when refused; the old file then stays.
    static void gravarAtomico(const QString &caminho, const QByteArray &bytes);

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
