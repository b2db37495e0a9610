/*
 * Declares a dialog whose widget pointers are public and start null, with entry points for loading
 * and saving activities, an item index and a group change.
 */
#pragma once
// "Informar Atividades": chooses the registration's activities by group.
#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

class TfrmFornecimento : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFornecimento(QWidget *parent = nullptr);

    // Each pointer stays null until code outside the constructor assigns it.
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QToolButton *spbInserir = nullptr;
    QToolButton *spbExcluir = nullptr;
    QListWidget *TextListBox2 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    void CarregarAtividades();
    void GravarAtividades();
    int IndiceDoItem() const;
    void ComboBox1Change();
};
