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

    QLabel *rotuloRamo = nullptr;
    QComboBox *comboRamo = nullptr;
    QPushButton *botaoLocalizar = nullptr;
    QFrame *divisoria = nullptr;
    QLabel *rotuloAtividadesDoRamo = nullptr;
    QLabel *rotuloSelecionadas = nullptr;
    QListWidget *listaAtividadesDoRamo = nullptr;
    QToolButton *botaoInserir = nullptr;
    QToolButton *botaoExcluir = nullptr;
    QListWidget *listaSelecionadas = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    void CarregarAtividades();
    void GravarAtividades();
    // Removes from the group's list every entry already chosen.
    void retirarJaEscolhidas();
    void comboRamoChange();
    // Highlights the group list's entry holding this activity line, if the
    // list has it (the search dialog's find).
    void selecionarAtividade(const QString &linha);

    void botaoInserirClick();
    void botaoExcluirClick();
    void btnOkClick();
    void btnCancelarClick();
    void botaoLocalizarClick();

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
