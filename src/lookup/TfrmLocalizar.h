#pragma once
// "Localizar Atividade": finds activities by words of their description.
#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ArquivoIni;
class ContextoConsulta;

class TfrmLocalizar : public QDialog {
    Q_OBJECT
public:
    // contexto: the look-up state shared with the window that opens the
    // dialog; without one the dialog keeps its own.
    explicit TfrmLocalizar(QWidget *parent = nullptr, ContextoConsulta *contexto = nullptr);
    ~TfrmLocalizar() override;

    QFrame *painelPesquisa = nullptr;
    QLabel *rotuloPesquisa = nullptr;
    QLineEdit *editPesquisa = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    QLabel *rotuloResultado = nullptr;
    QListWidget *listaResultado = nullptr;
    QFrame *painelRamo = nullptr;
    QLabel *rotuloCodigoRamo = nullptr;
    QLabel *rotuloNomeRamo = nullptr;
    QLineEdit *editCodigoRamo = nullptr;
    QLineEdit *editNomeRamo = nullptr;

    void Pesquisar();
    void listaResultadoClick();
    void btnOkClick();
    void btnCancelarClick();

public slots:
    // Every way of closing passes here: the activity dialog's list is
    // rebuilt and tipoConsulta handed back to it.
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    ArquivoIni &arquivo();

    std::unique_ptr<ArquivoIni> m_ini;
    std::unique_ptr<ContextoConsulta> m_contextoProprio;
    ContextoConsulta *m_contexto = nullptr;
public:
    ContextoConsulta &contexto() const { return *m_contexto; }
private:
};
