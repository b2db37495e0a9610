#pragma once
// A registration file opened for the command-line modes (check and PDF):
// its bytes are looked at once (missing, not a regular file, binary,
// encoding), then its keys are read through the program's own reader,
// ArquivoIni, held still for the life of this object: nothing is written,
// and no read looks at the disk again, so a check costs one parse of the
// file whatever the number of keys it reads.
#include <QByteArray>
#include <QString>
#include <memory>

class ArquivoIni;
class LoteIni;
class QTemporaryDir;

class LeituraCadastro {
public:
    enum class Estado {
        Ok,            // an INI file with a "FORNECEDOR" section: ini() reads it
        Ausente,       // no such file
        NaoRegular,    // a folder, device or pipe
        Ilegivel,      // exists but cannot be read
        Binario,       // NUL or other control bytes: not a text file
        Utf16,         // UTF-16 text (starts with its byte-order mark)
        Vazio,         // no bytes, or only blanks
        SemSecoes,     // text without any "[section]" line
        SemFornecedor, // an INI file, but no "FORNECEDOR" section
    };
    enum class Codificacao {
        Cp1252,       // the exchange code page (plain ASCII included)
        Utf8ComMarca, // UTF-8 starting with EF BB BF: read as UTF-8 without the mark
        Utf8,         // valid UTF-8 with multi-byte sequences and no mark: read as Windows-1252
        Utf16,
    };

    explicit LeituraCadastro(const QString &caminho);
    ~LeituraCadastro();
    LeituraCadastro(const LeituraCadastro &) = delete;
    LeituraCadastro &operator=(const LeituraCadastro &) = delete;

    QString caminho() const { return m_caminho; }
    Estado estado() const { return m_estado; }
    // False when the file is missing, not a regular file or unreadable.
    bool legivel() const;
    Codificacao codificacao() const { return m_codificacao; }
    // The file's contents as read: null unless they are an INI file (Ok or
    // SemFornecedor).
    const ArquivoIni *ini() const { return m_ini.get(); }

    // The state in the system's Portuguese ("Arquivo não encontrado");
    // empty for Ok.
    static QString descricao(Estado e);
    // The encoding as a problem of the exchange format; empty for Cp1252.
    static QString problemaCodificacao(Codificacao c);

private:
    void abrirIni(const QString &caminhoIni);

    QString m_caminho;
    Estado m_estado = Estado::Ok;
    Codificacao m_codificacao = Codificacao::Cp1252;
    std::unique_ptr<QTemporaryDir> m_copia;
    std::unique_ptr<ArquivoIni> m_ini;
    std::unique_ptr<LoteIni> m_parado;
};
