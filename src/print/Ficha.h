#pragma once
// Builders of the two printouts: the registration sheet and the
// required-documents list. They draw into a recorded print job.
#include <QString>
#include <QStringList>

class ArquivoIni;
class LeitorChaves;
class TrabalhoImpressao;

// What the registration sheet takes from the form's controls, as displayed.
struct DadosFicha {
    int categoria = 0;             // 0 natural person, other company
    QString rotuloCodigo;          // "CPF" / "CNPJ"
    QString rotuloNome;            // "Nome" / "Razão Social"
    QString codigo;                // maskEdit1
    QString nome;                  // Edit2
    QString nomeFantasia;          // Edit3
    QString inscMun;               // Edit10
    QString inscEst;               // Edit9
    QString capital;               // maskEdit2 as displayed
    QString dataInteg;             // DateEdit1 as displayed
    QString respLegal;             // Edit7
    QStringList naturezas;         // entries of comboNatJur
    QString endereco;              // Edit11
    QString bairro;                // Edit13
    QString uf;                    // comboUf text
    QString municipio;             // comboMun text
    QString cep;                   // MaskEdit3 as displayed
    QString cxPostal;              // Edit22
    QString telDdd, telNum;        // Edit1, Edit4
    QString faxDdd, faxNum;        // Edit5, Edit15
    QString email;                 // Edit23
    QString entFisc, numFisc;      // Edit25, Edit26
    QString respNome, respLocalData, respCargo; // responsible-person dialog
};

// Registration sheet ("Impressão da Ficha de Cadastro"). Reads the counts
// and numbered sections through ini; activity lines from arquivoAtividades.
// Throws ErroValorArquivo, naming the key, for a count that is not a number.
void montarFicha(TrabalhoImpressao &job, const DadosFicha &dados, const ArquivoIni &ini,
                 const QString &arquivoAtividades);
void montarFicha(TrabalhoImpressao &job, const DadosFicha &dados, const LeitorChaves &ini,
                 const QString &arquivoAtividades);

// Required-documents list ("Impressão da Relação de Documentos Exigidos").
void montarRelacaoDocumentos(TrabalhoImpressao &job, const ArquivoIni &ini);
void montarRelacaoDocumentos(TrabalhoImpressao &job, const LeitorChaves &ini);
