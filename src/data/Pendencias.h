#pragma once
// The check run before printing or saving: names every missing mandatory
// item as one text, empty when nothing is missing.
#include <QString>

class ArquivoIni;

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

QString verificarPendencias(const CamposPendencia &campos, const ArquivoIni &ini);
