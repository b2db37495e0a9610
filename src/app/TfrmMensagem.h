#pragma once
// The one message dialog of the program: a notice (Ok) or a question
// (Ok/Cancel). It can only be left through its buttons, so the caller always
// gets 1 or 2 back.
#include <QDialog>

class QLabel;
class QPushButton;

class TfrmMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMensagem(QWidget *parent = nullptr);

    QLabel *rotuloTexto = nullptr;
    QPushButton *btnOk = nullptr;    // "&Ok"
    QPushButton *btnCancelar = nullptr;  // "&Cancelar"
    QPushButton *btnVerPendencias = nullptr;  // "&Ver pendências"

    // Kinds of message: a notice, a question, and the refusal of print or
    // save, which also offers the list of pending items (answer 3).
    enum Tipo { Aviso = 1, Pergunta = 2, AvisoComPendencias = 3 };

    // 0 while open, 1 after Ok, 2 after Cancel.
    int resposta = 0;

    // Kind 1: a single centred Ok. Kind 2: Ok and Cancel.
    void preparar(const QString &titulo, const QString &texto, int tipo);

    // Shows the dialog modally over pai and returns its answer.
    static int mostrar(QWidget *pai, const QString &titulo, const QString &texto, int tipo);

    void btnOkClick();
    void btnCancelarClick();
    void btnVerPendenciasClick();

public slots:
    // Esc must not end the dialog without an answer.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
};
