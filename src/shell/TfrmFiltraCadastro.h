/*
 * Declares the dialog that collects the type of registration. Its public fields tpCad and
 * categoria, together with the text in editCodigo, are what the main window's escolhaTipo reads
 * back. The handler methods are public, and showEvent, eventFilter and the focus-change hook shape
 * the dialog's own behaviour.
 */
#pragma once
// "Tipo de Cadastro": supply type, category and the CPF/CNPJ of a new
// registration. Also carries the category of a reopened registration.
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class TCheckDoc;

class TfrmFiltraCadastro : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFiltraCadastro(QWidget *parent = nullptr);

    int tpCad = 0;
    // For a stored registration, the main window sets this without ever showing the dialog: 1 when
    // the stored code is longer than 14 characters, otherwise 0 (so a 14-character code gives 0).
    int categoria = 0;

    QGroupBox *caixaTipoFornecimento = nullptr;
    QButtonGroup *botoesTipoFornecimento = nullptr;   // ids 0..2
    QGroupBox *caixaCategoria = nullptr;
    QButtonGroup *botoesCategoria = nullptr;     // ids 0..1
    QFrame *painelCodigo = nullptr;
    QLabel *rotuloCodigo = nullptr;
    QLabel *rotuloInstrucao = nullptr;
    QLabel *rotuloExemploErrado = nullptr;
    QLabel *rotuloExemploCerto = nullptr;
    QLineEdit *editCodigo = nullptr;
    QPushButton *botaoOk = nullptr;       // "&Ok"
    QPushButton *botaoCancelar = nullptr;       // "&Cancela"
    TCheckDoc *verificadorCodigo = nullptr;

    void FormActivate();
    void rdgTpCadClick();
    void rdgTpCadExit();
    void rdgCatClick();
    void rdgCatExit();
    void editCodigoEnter();
    void editCodigoKeyPress();
    void botaoOkClick();
    void botaoCancelarClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void definirAltura(int altura);
    void aoMudarFoco(QWidget *antigo, QWidget *novo);
};
