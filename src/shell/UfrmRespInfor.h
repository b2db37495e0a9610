#pragma once
// "Responsável pela Informação": name, position and place/date of the
// person responsible, asked before printing or saving to disk.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmRespInfor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRespInfor(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;   // "Nome", 50
    QLineEdit *Edit3 = nullptr;   // "Cargo", 30
    QLineEdit *Edit2 = nullptr;   // "Local / Data", 35
    QPushButton *Button1 = nullptr; // "&Ok"
    QPushButton *Button2 = nullptr; // "&Cancelar"

    // True once the user has confirmed this dialog with Ok (a fresh dialog
    // of a reopened form has not).
    bool confirmado = false;

    void Button1Click();
};
