#pragma once
// The one message dialog of the program: a notice (Ok), a question
// (Ok/Cancel) or the save question with a third answer ("Outra pasta…").
// It can only be left through its buttons, so the caller always gets an
// answer back. It is 321 x 177 at least and grows with a long text up to two
// thirds of the screen; beyond that the text scrolls.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QScrollArea;

class TfrmMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMensagem(QWidget *parent = nullptr);

    QScrollArea *areaTexto = nullptr; // holds rotuloTexto; scrolls a text too long for the screen
    QLabel *rotuloTexto = nullptr;
    QPushButton *btnOk = nullptr;    // "&Ok"
    QPushButton *btnOutra = nullptr; // "&Outra pasta…" (kind 3 only)
    QPushButton *btnCancelar = nullptr;  // "&Cancelar"
    QPushButton *btnVerPendencias = nullptr;  // "&Ver pendências"

    // Kinds of message: a notice, a question, the save question with
    // "Outra pasta…" (answer 3), and the refusal of print or save, which
    // also offers the list of pending items (answer 4).
    enum Tipo { Aviso = 1, Pergunta = 2, PerguntaOutraPasta = 3, AvisoComPendencias = 4 };

    // 0 while open, 1 after Ok, 2 after Cancel, 3 after "Outra pasta…",
    // 4 after "Ver pendências".
    int resposta = 0;

    // Kind 1: a single centred Ok. Kind 2: Ok and Cancel. Kind 3: Ok,
    // "Outra pasta…" and Cancel. Kind 4: Ok and "Ver pendências".
    void preparar(const QString &titulo, const QString &texto, int tipo);

    // Shows the dialog modally over pai and returns its answer; atual, when
    // given, holds the dialog while it is open.
    static int mostrar(QWidget *pai, const QString &titulo, const QString &texto, int tipo,
                       QPointer<TfrmMensagem> *atual = nullptr);

    void btnOkClick();
    void btnCancelarClick();
    void btnVerPendenciasClick();

public slots:
    // Esc must not end the dialog without an answer.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void dimensionar(int tipo);
};
