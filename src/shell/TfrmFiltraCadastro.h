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
    int categoria = 0;

    QGroupBox *rdgTpCad = nullptr;
    QButtonGroup *grupoTpCad = nullptr;   // ids 0..2
    QGroupBox *rdgCat = nullptr;
    QButtonGroup *grupoCat = nullptr;     // ids 0..1
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *MaskEdit1 = nullptr;
    QPushButton *Button2 = nullptr;       // "&Ok"
    QPushButton *Button1 = nullptr;       // "&Cancela"
    TCheckDoc *CheckDoc1 = nullptr;

    void FormActivate();
    void rdgTpCadClick();
    void rdgTpCadExit();
    void rdgCatClick();
    void rdgCatExit();
    void MaskEdit1Enter();
    void MaskEdit1KeyPress();
    void Button2Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void definirAltura(int altura);
    void aoMudarFoco(QWidget *antigo, QWidget *novo);
};
