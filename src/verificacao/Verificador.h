#pragma once
// Checks registration files as the registration office receives them, from
// each file alone: what the pending check would list for it (fields read as
// the form loads them), the CPF or CNPJ check digits, emission dates that
// are no calendar date or lie ahead, codes that name nothing in the
// program's lists and reference files, counts that promise more numbered
// sections than the file holds, and files that are not Windows-1252
// profile files. No window.
//
// Reference files come from Dados/ of the program folder (Ambiente). One
// Verificador reads each of them at most once, so checking many files
// costs one read of each reference file.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

struct ResultadoVerificacao {
    QString arquivo;        // the path as given
    bool legivel = true;    // false: missing, not a regular file, unreadable
    QStringList problemas;  // in the system's Portuguese, in check order
    bool ok() const { return legivel && problemas.isEmpty(); }
};

class Verificador {
public:
    Verificador();
    ~Verificador();
    Verificador(const Verificador &) = delete;
    Verificador &operator=(const Verificador &) = delete;

    ResultadoVerificacao verificar(const QString &arquivo);

    // Dates after this day lie in the future; by default the system's date
    // when the Verificador was made.
    void definirHoje(const QDate &hoje) { m_hoje = hoje; }

    // The reference files read so far (internal).
    struct Referencias;

private:
    std::unique_ptr<Referencias> m_ref;
    QDate m_hoje;
};
