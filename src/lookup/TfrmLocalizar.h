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

    QFrame *Panel1 = nullptr;
    QLabel *editParametro = nullptr;
    QLineEdit *editLoc = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    QLabel *Panel3 = nullptr;
    QListWidget *listboxLocaliza = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;

    void Pesquisar();
    void listboxLocalizaClick();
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
