#pragma once
// The check run before printing or saving: names every missing mandatory
// item. listarPendencias() gives the items one by one, in check order, so a
// window can list them and go to each field; verificarPendencias() joins
// their pieces into the one text the print and save commands show.
#include <QList>
#include <QString>

class ArquivoIni;
class LeitorChaves;

struct CamposPendencia {
    int categoria = 0;       // 0 natural person, 1 company
    QString nome;            // Edit2
    QString capital;         // maskEdit2 text
    QString dataInteg;       // DateEdit1 masked text
    QString respLegal;       // Edit7
    QString natJur;          // comboNatJur text
    QString endereco;        // Edit11
    QString uf;              // comboUf text
    QString municipio;       // comboMun text
    QString cep;             // MaskEdit3 masked text
};

// The field a pending item is about. The values never change meaning, so
// they may be kept or compared across versions.
enum class CampoPendente {
    Nome,                // natural person's name (Edit2)
    RazaoSocial,         // company name (Edit2)
    CapitalSocial,       // maskEdit2
    DataIntegralizacao,  // DateEdit1
    ResponsavelLegal,    // Edit7
    NaturezaJuridica,    // comboNatJur
    Endereco,            // Edit11
    Estado,              // comboUf
    Municipio,           // comboMun
    Cep,                 // MaskEdit3
    Atividades,          // "SISTEMA"/"QtdeAtiv" (the activity dialog)
    DataEmissao,         // "DtEmissao" of DOCS<indiceDocumento> (its row's date field)
};

// One missing item.
struct Pendencia {
    CampoPendente campo = CampoPendente::Nome;
    // The piece the item adds to the text, exactly as shown after the
    // commands' prefix: "Nome", ", CEP", ", Datas de emissão dos documentos.".
    QString trecho;
    // The field's name for a list of items: "Razão Social", "CEP"; for an
    // emission date "Data de emissão: " and the document's description
    // ("Data de emissão: Certidão Negativa do FGTS").
    QString rotulo;
    // DataEmissao only: i of section DOCS<i> (also the row on the documents
    // page) and the document's code ("09"); -1 and "" for the other fields.
    int indiceDocumento = -1;
    QString codigoDocumento;
};

// The missing items in check order (name or company items, legal nature,
// address, state, municipality, CEP, activities, then each blank or absent
// emission date of a date-carrying document). Empty when nothing is
// missing. Throws ErroConversao when "QtdeDocs" is present but not a whole
// number.
QList<Pendencia> listarPendencias(const CamposPendencia &campos, const LeitorChaves &ini);
QList<Pendencia> listarPendencias(const CamposPendencia &campos, const ArquivoIni &ini);

// The pieces of listarPendencias() joined: the text the print and save
// commands show after their prefix, empty when nothing is missing.
QString verificarPendencias(const CamposPendencia &campos, const LeitorChaves &ini);
QString verificarPendencias(const CamposPendencia &campos, const ArquivoIni &ini);
