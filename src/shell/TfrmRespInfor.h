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

    QLabel *Label1 = nullptr;     // "Nome"
    QLabel *Label2 = nullptr;     // "Cargo"
    QLabel *Label3 = nullptr;     // "Local / Data"
    QLineEdit *Edit1 = nullptr;   // "Nome", 50
    QLineEdit *Edit3 = nullptr;   // "Cargo", 30
    QLineEdit *Edit2 = nullptr;   // "Local / Data", 35
    QPushButton *Button1 = nullptr; // "&Ok"
    QPushButton *Button2 = nullptr; // "&Cancelar"

    // True once the user has confirmed this dialog with Ok (a fresh dialog
    // of a reopened form has not).
    bool confirmado = false;

    void FormActivate();
    void Button1Click();
    void Button2Click();

    // Copies the registration file to the destination of "Salvar em Disco"
    // through a temporary file renamed over the target, then compares the
    // bytes. On failure returns false and the system's reason in motivo.
    static bool copiarArquivo(const QString &origem, const QString &destino, QString *motivo);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void gravarEmDisco();
};
