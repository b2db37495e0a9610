#pragma once
// A registration file's contents read once and kept, for read-only use: the
// same look-up rules as ArquivoIni (lines end at CR LF, LF or CR; "[name]"
// up to the line's last "]"; ";" comments; key = text before the first
// "="; names without regard to letter case; blanks and tabs trimmed; the
// first block of a repeated section and the first of a repeated key win;
// values cut to 2047 characters). It keeps the bytes and where each name
// and value lies, and decodes a value only when it is read: checking many
// files goes through it, and ArquivoIni looks at the disk on every read and
// builds strings for every line, which a file that nobody writes does not
// need.
#include "data/LeitorChaves.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

class IniEmMemoria : public LeitorChaves {
public:
    // Bytes in the exchange code page, Windows-1252.
    static IniEmMemoria deCp1252(QByteArray bytes);
    // The bytes of a registration file read as ArquivoIni reads them: as
    // UTF-8 when they begin with the byte-order mark (every repeated mark
    // dropped), as Windows-1252 otherwise (Cp1252::doArquivo).
    static IniEmMemoria deArquivo(const QByteArray &bytes);

    QString lerTexto(const QString &secao, const QString &chave) const override;
    bool secaoExiste(const QString &secao) const override;
    QStringList listarSecoes() const override;
    int limiteNumeradas(const QString &familia, int qtde) const override;

    // Number of distinct sections (listarSecoes().size(), without the list).
    qsizetype quantidadeSecoes() const { return qsizetype(m_secoes.size()); }
    // The N of the sections familia+N present (holding a key), ascending.
    QList<int> indicesNumerados(const QString &familia) const;

private:
    explicit IniEmMemoria(QByteArray bytes);

    // A stretch of the bytes. Names also carry a hash of their case-folded
    // form, so that a look-up compares numbers and looks at the characters
    // of the one name that matches.
    struct Trecho {
        qsizetype inicio = 0;
        qsizetype tamanho = 0;
    };
    struct Nome {
        Trecho trecho;
        size_t hash = 0;
        bool ascii = true;
    };
    struct Chave {
        Nome nome;
        Trecho valor;      // trimmed
        int secao = 0;     // in m_secoes
        size_t hash = 0;   // of section and key together
    };
    struct Secao {
        Nome nome;
        qsizetype primeiraChave = 0;  // in m_chaves, first block only
        qsizetype fimChaves = 0;
    };

    QString decodificar(Trecho t) const;
    Nome nome(Trecho t) const;
    bool igual(const Nome &n, QStringView pedido, size_t hash) const;
    bool mesmoNome(const Nome &a, const Nome &b) const;
    void indexar();
    const Secao *secao(QStringView nome, size_t hash) const;
    // N when the name is familia+N, else -1.
    qint64 indice(const Nome &n, QStringView familia, bool familiaAscii) const;

    QByteArray m_bytes;
    std::vector<Secao> m_secoes;   // one per name, in file order
    std::vector<Chave> m_chaves;   // keys of the first blocks, block by block
    // Open addressing on Chave::hash: indices into m_chaves, -1 when free;
    // only the first of a repeated key is in it.
    std::vector<int> m_tabela;
    // Values decoded on their first read, shared by later reads.
    mutable std::vector<QString> m_valores;
    mutable std::vector<bool> m_decodificado;
};
