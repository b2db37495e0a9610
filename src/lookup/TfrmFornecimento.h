#pragma once
// "Informar Atividades": chooses the registration's activities by group.
#include <QDialog>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class ArquivoIni;
class ContextoConsulta;

class TfrmFornecimento : public QDialog {
    Q_OBJECT
public:
    // contexto: the look-up state shared with the window that opens the
    // dialog; without one the dialog keeps its own.
    explicit TfrmFornecimento(QWidget *parent = nullptr, ContextoConsulta *contexto = nullptr);
    ~TfrmFornecimento() override;

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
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

    void spbInserirClick();
    void spbExcluirClick();
    void btnOkClick();
    void btnCancelarClick();
    void Button1Click();

    // The code an entry of the chosen list stands for: characters 4-6 of an
    // activity line, or the stored code of an entry that no longer has a
    // line in the activity file.
    static QString codigoDoItem(const QListWidgetItem *item);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The form's handle while a form is open, else a handle of our own.
    ArquivoIni &arquivo();
    void abrir();

    std::unique_ptr<ArquivoIni> m_ini;
    std::unique_ptr<ContextoConsulta> m_contextoProprio;
    ContextoConsulta *m_contexto = nullptr;
public:
    ContextoConsulta &contexto() const { return *m_contexto; }
private:
    bool m_aberto = false;
};
