#pragma once
// "Localizar Atividade": finds activities by words of their description.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmLocalizar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLocalizar(QWidget *parent = nullptr);

    QLineEdit *editLoc = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    QListWidget *listboxLocaliza = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
};
