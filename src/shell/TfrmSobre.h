#pragma once
// "Sobre o Tabrel": version, owner and credit lines, a picture and where
// the registration file in use lives.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget *parent = nullptr);

    QFrame *painel = nullptr;
    QLabel *imagemIcone = nullptr;
    QLabel *rotuloTitulo = nullptr;
    QLabel *rotuloVersao = nullptr;
    QLabel *rotuloProprietario = nullptr;
    QLabel *rotuloCredito = nullptr;
    QFrame *painelImagem = nullptr;
    QLabel *imagemSobre = nullptr;
    QLabel *rotuloArquivo = nullptr; // full path of the registration file in use
    QPushButton *botaoOk = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
};
