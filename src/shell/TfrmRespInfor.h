#pragma once
// "Responsável pela Informação": name, position and place/date of the
// person responsible, asked before printing or saving to disk.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmRespInfor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRespInfor(QWidget *parent = nullptr);

    QLabel *rotuloNome = nullptr;     // "Nome"
    QLabel *rotuloCargo = nullptr;     // "Cargo"
    QLabel *rotuloLocalData = nullptr;     // "Local / Data"
    QLineEdit *editNome = nullptr;   // "Nome", 50
    QLineEdit *editCargo = nullptr;   // "Cargo", 30
    QLineEdit *editLocalData = nullptr;   // "Local / Data", 35
    QPushButton *botaoOk = nullptr; // "&Ok"
    QPushButton *botaoCancelar = nullptr; // "&Cancelar"

    // True once the user has confirmed this dialog with Ok (a fresh dialog
    // of a reopened form has not).
    bool confirmado = false;

    void FormActivate();
    void botaoOkClick();
    void botaoCancelarClick();

    // True when destino holds a file whose bytes differ from origem's.
    static bool outroArquivoNoDestino(const QString &origem, const QString &destino);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void gravarEmDisco();
};
