#pragma once
// Read access to a registration file's keys, whoever holds them: the file
// itself (ArquivoIni, every read goes to the disk) or its contents read
// once (IniEmMemoria). The pending check and the printouts read through it.
#include "data/ArquivoIni.h"

#include <QString>
#include <QStringList>

class LeitorChaves {
public:
    virtual ~LeitorChaves() = default;
    // As ArquivoIni::lerTexto: blanks at both ends removed, at most 2047
    // characters, "" when the section or key is missing.
    virtual QString lerTexto(const QString &secao, const QString &chave) const = 0;
    // True when the section holds at least one key.
    virtual bool secaoExiste(const QString &secao) const = 0;
    // Names of all sections, in file order.
    virtual QStringList listarSecoes() const = 0;
    // As ArquivoIni::limiteNumeradas: the count cut to one past the highest
    // familia+N present.
    virtual int limiteNumeradas(const QString &familia, int qtde) const = 0;
};

// An open registration file read through LeitorChaves.
class LeitorArquivoIni : public LeitorChaves {
public:
    explicit LeitorArquivoIni(const ArquivoIni &ini) : m_ini(ini) {}
    QString lerTexto(const QString &secao, const QString &chave) const override
    {
        return m_ini.lerTexto(secao, chave);
    }
    bool secaoExiste(const QString &secao) const override { return m_ini.secaoExiste(secao); }
    QStringList listarSecoes() const override { return m_ini.listarSecoes(); }
    int limiteNumeradas(const QString &familia, int qtde) const override
    {
        return m_ini.limiteNumeradas(familia, qtde);
    }

private:
    const ArquivoIni &m_ini;
};
