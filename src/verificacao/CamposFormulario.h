#pragma once
// The registration form's fields as its load sets them from a stored
// registration, built without a window: the texts the fields get, and the
// entries the three lists (legal nature, state, municipality) select by
// their code match. The command-line check feeds the pending check from
// it; the PDF export, the registration sheet.
#include "data/Pendencias.h"

#include <QString>
#include <QStringList>
#include <functional>

class LeitorChaves;
struct ArquivoReferencia;

struct CamposFormulario {
    int categoria = 0;          // 0 natural person, 1 company
    QString codigo;             // "Codigo": a stored registration shows it unmasked
    QString nome;               // "RazaoNm"
    QString nomeFantasia;       // "NmFant" (company only; empty otherwise)
    QString inscMun;            // "InscMun"
    QString inscEst;            // "InscEst" (company only)
    QString capital;            // "CapSoc" as stored (company only)
    QString dataInteg;          // "DtUltInteg" as stored (company only)
    QString respLegal;          // "RespLegal" (company only)
    QString codNatJur;          // "NatJur" as stored
    QStringList naturezas;      // the legal-nature list as the category leaves it
    QString natJur;             // its selected entry ("16 - Sociedade Limitada"), "" when none
    QString endereco;           // "RuaAvPc"
    QString bairro;             // "Bairro"
    QString codUf;              // "Uf" as stored
    QString uf;                 // selected state entry ("14 - MG"), "" when none
    QString codMun;             // "CodMun" as stored
    QString municipio;          // selected municipality line, "" when none
    bool codMunExato = false;   // a line of the state's file has codMun as its code exactly
    QString cep;                // "Cep" as stored
    QString cxPostal;           // "CxPostal"
    QString telDdd, telNum;     // "TEL"
    QString faxDdd, faxNum;     // "FAX"
    QString email;              // "OUTROSCONTATOS"/"Email"
    QString entFisc, numFisc;   // "ENTFISC"

    // The pending check's fields as the form hands them over: the masked
    // texts of the CEP and the date built from their digits, the capital
    // empty when its amount is zero.
    CamposPendencia pendencia() const;
};

// A state's municipality file ("MG" gives Dados/MG.txt).
using FonteMunicipios = std::function<const ArquivoReferencia &(const QString &uf)>;

// The category of a stored registration: "SISTEMA"/"Categoria" when it is
// 0 or 1. Otherwise, as the program tells a reopened registration, by the
// number's length (longer than 14 characters: a company), and problema
// says what was wrong with "Categoria".
int categoriaDoArquivo(const LeitorChaves &ini, QString *problema = nullptr);

// Which fields to read: all of them (the sheet), or those the check looks
// at (identification, legal nature, address, CEP).
enum class CamposLidos { Todos, Verificacao };

// Reads the fields for the category, as the form's load does: text keys as
// read, the lists' entries chosen by code match (the first entry whose code
// characters, upper case, contain the stored value; the municipality list
// in the form's sorted order).
CamposFormulario lerCamposFormulario(const LeitorChaves &ini, int categoria, const FonteMunicipios &municipios,
                                     CamposLidos lidos = CamposLidos::Todos);

namespace CamposRegras {
// The form's code match: index of the first entry whose characters
// [inicio, inicio + tamanho) upper case contain valor upper case; -1 when
// valor is empty or nothing matches.
int selecionarPorCodigo(const QStringList &entradas, const QString &valor, int inicio, int tamanho);
// The CEP field's masked text from the digits of a stored value: five
// digits, "-", up to four digits, blanks as spaces ("30100-000 ").
QString cepMascarado(const QString &armazenado);
// Whether a stored amount reads as zero (empty, or no digit but zeros).
bool valorZero(const QString &armazenado);
// Whether a stored amount is a plain number: optional sign, digits with
// "." or "," separators, at least one digit.
bool valorNumerico(const QString &armazenado);
}
