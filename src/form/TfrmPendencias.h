#pragma once
// "Pendências do Cadastro": what is still missing before the registration can
// be printed and saved, one item a line. Enter or a double-click on an item
// takes the user to its field in the registration form. The window stays
// open beside the form and follows it: the list is built again whenever
// the form stores a field.
#include "data/Pendencias.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TfrmCadastro;

class TfrmPendencias : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPendencias(TfrmCadastro *form, QWidget *parent = nullptr);

    QLabel *rotuloSituacao = nullptr;
    QListWidget *listaPendencias = nullptr;
    QPushButton *botaoIr = nullptr;
    QPushButton *botaoFechar = nullptr;

    // Builds the list again from the form and the registration file.
    void atualizar();
    // Takes the user to the field of the item in that row.
    void irPara(int linha);

    static QString textoSemPendencias();

private:
    QPointer<TfrmCadastro> m_form;
    QList<Pendencia> m_itens;
};
