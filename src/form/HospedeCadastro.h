#pragma once
// What the registration form needs from the window that hosts it (the main
// window implements it): the command state, the supply-type label, the
// program-wide flags, what the user chose in the registration type dialog
// and what the responsible-person dialog holds.
#include <QString>

class TfrmCadastro;

// The choices of the registration type dialog for a new registration.
struct EscolhaTipoCadastro {
    int tpCad = 0;      // 0 goods, 1 services, 2 goods and services
    int categoria = 0;  // 0 natural person, 1 company
    QString codigo;     // the CPF or CNPJ as typed
};

// The person responsible for the information, as typed in its dialog.
struct DadosResponsavel {
    QString nome;
    QString cargo;
    QString localData;
};

class HospedeCadastro {
public:
    virtual ~HospedeCadastro() = default;

    // The form exists: the type dialog and the background child go away and
    // the form gets its responsible-person dialog.
    virtual void cadastroCriado(TfrmCadastro *form) = 0;
    // Commands of an open registration (all but open enabled) or of none
    // (only open, exit, help and about).
    virtual void comandosCadastroAberto(bool aberto) = 0;
    // The supply-type label from "SISTEMA"/"CodTpCad" ("0", "1" or "2").
    virtual void MostrarTipoCadastro(const QString &codTpCad) = 0;
    virtual void esconderTipoCadastro() = 0;

    virtual int valorNovoCadastro() const = 0;
    virtual void definirCategoria(int categoria) = 0;
    virtual void zerarRespConfirmado() = 0;

    virtual EscolhaTipoCadastro escolhaTipo() const = 0;
    virtual DadosResponsavel responsavel() const = 0;

    virtual void ImprimirRelacaoDocumentos() = 0;
};
