#pragma once
// A registration file read for the command-line modes (check and PDF): its
// bytes are read once and looked at (missing, not a regular file, binary,
// encoding), and its keys are then read from memory with the rules of the
// program's own reader. Nothing is ever written to it.
#include "data/IniEmMemoria.h"

#include <QString>
#include <optional>

class LeituraCadastro {
public:
    enum class Estado {
        Ok,            // an INI file with a "FORNECEDOR" section: conteudo() reads it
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

    QString caminho() const { return m_caminho; }
    Estado estado() const { return m_estado; }
    // False when the file is missing, not a regular file or unreadable.
    bool legivel() const;
    Codificacao codificacao() const { return m_codificacao; }
    // The file's keys: null unless the contents are an INI file (Ok or
    // SemFornecedor).
    const IniEmMemoria *conteudo() const { return m_conteudo ? &*m_conteudo : nullptr; }

    // The state in the system's Portuguese ("Arquivo não encontrado");
    // empty for Ok.
    static QString descricao(Estado e);
    // The encoding as a problem of the exchange format; empty for Cp1252.
    static QString problemaCodificacao(Codificacao c);

private:
    void analisar(IniEmMemoria conteudo);

    QString m_caminho;
    Estado m_estado = Estado::Ok;
    Codificacao m_codificacao = Codificacao::Cp1252;
    std::optional<IniEmMemoria> m_conteudo;
};
