#pragma once
// Error kinds that leave an event handler and reach the main window's
// central handler. The handler tells them apart by type only.
#include <QString>
#include <stdexcept>

class ErroPrograma : public std::runtime_error {
public:
    explicit ErroPrograma(const QString &texto)
        : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    QString texto() const { return m_texto; }
private:
    QString m_texto;
};

// A text that does not convert to a number or a date. Reported as
// "Existem datas de emissão inválidas em Documentos exigidos." unless a
// more precise kind below says where the text came from.
class ErroConversao : public ErroPrograma {
public:
    explicit ErroConversao(const QString &texto) : ErroPrograma(texto) {}
};

// A value of the registration file that does not convert (a file edited by
// other means): reported with the section, the key and the value, so the
// user can find the line to mend.
class ErroValorArquivo : public ErroConversao {
public:
    ErroValorArquivo(const QString &secao, const QString &chave, const QString &valor)
        : ErroConversao(QStringLiteral("[%1] %2: '%3' is not a valid value").arg(secao, chave, valor)),
          m_secao(secao), m_chave(chave), m_valor(valor) {}
    QString secao() const { return m_secao; }
    QString chave() const { return m_chave; }
    QString valor() const { return m_valor; }
private:
    QString m_secao;
    QString m_chave;
    QString m_valor;
};

// The file system refused a write to the registration file:
// "Unable to write to <full path>".
class ErroEscrita : public ErroPrograma {
public:
    // motivo: the system's reason, kept apart from the message text.
    explicit ErroEscrita(const QString &caminho, const QString &motivo = QString())
        : ErroPrograma(QStringLiteral("Unable to write to %1").arg(caminho)), m_caminho(caminho), m_motivo(motivo) {}
    QString caminho() const { return m_caminho; }
    QString motivo() const { return m_motivo; }
private:
    QString m_caminho;
    QString m_motivo;
};

// The registration file is there but cannot be read: it is not a regular
// file (a pipe, a device, a folder, a link to one of them), it is far larger
// than any registration file, or the system refused to read it. Nothing is
// ever written over such a file.
class ErroLeitura : public ErroPrograma {
public:
    // caminho: the full path; motivo: one sentence saying why.
    ErroLeitura(const QString &caminho, const QString &motivo)
        : ErroPrograma(QStringLiteral("Não foi possível ler o arquivo de cadastro %1. %2").arg(caminho, motivo)),
          m_caminho(caminho), m_motivo(motivo) {}
    QString caminho() const { return m_caminho; }
    QString motivo() const { return m_motivo; }
private:
    QString m_caminho;
    QString m_motivo;
};

// A changed masked field left with a required position blank.
class ErroMascara : public ErroPrograma {
public:
    ErroMascara()
        : ErroPrograma(QStringLiteral("Invalid input value.  Use escape key to abandon changes")) {}
};

// Whole decimal number as the registration file stores counts and codes:
// optional blanks before, optional sign, decimal digits. Anything else
// (including an empty text) throws ErroConversao.
int paraInteiro(const QString &texto);
