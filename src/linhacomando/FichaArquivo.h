#pragma once
// The registration sheet and the required-documents list of a registration
// file, drawn as the print commands draw them, without the form: the values
// the sheet takes from the form's fields are built from the file as the
// form loads them (masked CEP and date, amount as displayed, list entries
// chosen by code), the responsible person from "DADOSRESP". Needs the
// application object of a widget program (the masks are the fields' own).
#include "print/Ficha.h"
#include "print/TrabalhoImpressao.h"

#include <QString>
#include <memory>

class LeitorChaves;
class LeituraCadastro;
struct CamposFormulario;

// What the sheet takes from the form and the responsible-person dialog.
DadosFicha dadosFichaDoArquivo(const LeitorChaves &ini, const CamposFormulario &campos);

struct ImpressosCadastro {
    TrabalhoImpressao ficha;    // "Impressão da Ficha de Cadastro"
    TrabalhoImpressao relacao;  // "Impressão da Relação de Documentos Exigidos"
};

// Both printouts of the registration that ini holds; reference files from
// the program folder's Dados/. Throws ErroConversao
// for a count that is not a number, as the print commands do.
void montarImpressos(const LeitorChaves &ini, ImpressosCadastro &impressos);

// Writes the sheet followed by the documents list of a registration file
// to a PDF.
class PdfCadastro {
public:
    enum class Resultado {
        Gravado,
        Ilegivel,     // missing, not a regular file, unreadable
        NaoCadastro,  // read, but not a registration (binary, no FORNECEDOR, ...)
        Conversao,    // a count that is not a number stops the printouts
        NaoGravado,   // the PDF file could not be written
    };

    // Reads the registration file (nothing is written to it).
    explicit PdfCadastro(const QString &arquivo);
    ~PdfCadastro();

    // "Codigo" of "FORNECEDOR" without punctuation (the PDF's name in a
    // batch); empty when the file could not be read as a registration.
    QString codigoSemPontuacao() const { return m_codigo; }

    Resultado gravar(const QString &saida);
    // Why the last gravar() failed, in Portuguese.
    QString erro() const { return m_erro; }

private:
    std::unique_ptr<LeituraCadastro> m_leitura;
    QString m_codigo;
    QString m_erro;
};
