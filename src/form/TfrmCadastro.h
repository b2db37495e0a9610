#pragma once
// The registration form: four pages of fields, each stored into the
// registration file as soon as the user leaves it.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "lookup/ContextoConsulta.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QLineEdit;
class QToolButton;
class ArquivoIni;
class TCheckDoc;
class TMaskEdit;
class TDateEdit;
class TCurrencyEdit;
class HospedeCadastro;
struct DadosFicha;

class TfrmCadastro : public QWidget {
    Q_OBJECT
public:
    // hospede: the window that hosts the form (may be null in tests of the
    // form alone: no commands, no type dialog, no responsible person).
    explicit TfrmCadastro(HospedeCadastro *hospede = nullptr, QWidget *parent = nullptr);
    ~TfrmCadastro() override;

    // Marker by which the main window recognises the registration form.
    static constexpr int Tag = 1000;

    // Pages.
    QTabWidget *pageCadastro = nullptr;
    QWidget *tbsIdent = nullptr;
    QWidget *tbsEntVinc = nullptr;
    QWidget *tbsRepre = nullptr;
    QWidget *tbsDocExigidos = nullptr;

    // Page "&Identificação".
    QLabel *lblCodigo = nullptr;      // "CPF" / "CNPJ"
    TMaskEdit *maskEdit1 = nullptr;
    QLabel *lblNome = nullptr;        // "Nome" / "Razão Social"
    QLineEdit *Edit2 = nullptr;
    QLabel *lblNmFant = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *lblInscMun = nullptr;
    QLineEdit *Edit10 = nullptr;
    QLabel *lblInscEst = nullptr;
    QLineEdit *Edit9 = nullptr;
    QLabel *lblCapSoc = nullptr;
    TCurrencyEdit *maskEdit2 = nullptr;
    QLabel *lblDtUltInteg = nullptr;
    TDateEdit *DateEdit1 = nullptr;
    QLabel *lblRespLegal = nullptr;
    QLineEdit *Edit7 = nullptr;
    QComboBox *comboNatJur = nullptr;
    QLabel *Label7 = nullptr;         // activities link
    QLineEdit *Edit11 = nullptr;
    QLineEdit *Edit13 = nullptr;
    QComboBox *comboUf = nullptr;
    QComboBox *comboMun = nullptr;
    TMaskEdit *MaskEdit3 = nullptr;
    QLineEdit *Edit22 = nullptr;
    QLineEdit *Edit1 = nullptr;       // telephone area code
    QLineEdit *Edit4 = nullptr;       // telephone number
    QLineEdit *Edit5 = nullptr;       // fax area code
    QLineEdit *Edit15 = nullptr;      // fax number
    QLineEdit *Edit23 = nullptr;      // e-mail

    // Page "&Dados Complementares".
    QLabel *lblEntidadesVinculadas = nullptr;
    QLineEdit *Edit25 = nullptr;
    QLineEdit *Edit26 = nullptr;
    QTableWidget *stgEntClasse = nullptr;

    // Page "&Representante(s)".
    QTableWidget *stgRepre = nullptr;

    // Page "Documentos &Exigidos": 19 rows of label and date field.
    QList<QLabel *> lblDoc;           // rows 0..18
    QList<TDateEdit *> dtDoc;         // rows 0..18 (DateEdit2..DateEdit20)
    QToolButton *sbImpListDocs = nullptr;

    TCheckDoc *CheckDoc1 = nullptr;

    // Look-up state shared with the activity and search dialogs.
    ContextoConsulta consulta;
    QString codigoAnterior;

    // The form's handle on the registration file (also used by the
    // activity and search dialogs while the form is open).
    void AbrirIni();
    void FecharIni();
    ArquivoIni *ini() const { return m_ini.get(); }

    // Store and load.
    void GravarCampos();
    void LerCampos();

    // Layout and lifecycle.
    void AjustarCategoria();
    void MostrarTipoCadastro();
    void FormActivate();
    void HabilitarComandos();
    void DesabilitarComandos();
    int categoriaForm() const;        // the category the form works with

    // Required documents.
    void comboNatJurChange();
    void MontarDocumentos();
    void MostrarDocumentos();
    void MostrarLinhaDocumento(int linha, const QString &entrada, int ultima);
    void GravarCodigosDocumentos();
    void GravarDataDocumento(TDateEdit *campo, int linha);
    void LerDatasDocumentos();
    void LimparDatasDocumentos();
    void ApagarSecoes(const QString &nome, const QString &qtde);
    QStringList documentosAtuais;     // current document list
    QStringList codigosAtuais;        // current document codes

    // Grids.
    void LerRepresentantes();
    void GravarRepresentantes();
    void LerEntidadesClasse();
    void GravarEntidadesClasse();

    // Municipalities of the selected state.
    void CarregarMunicipios();

    // Pending-field check.
    QString VerificarPendencias() const;

    // What the registration sheet prints from the form's controls.
    DadosFicha dadosFicha() const;

    // Command handlers of the form.
    void Label7Click();               // activities link
    void sbImpListDocsClick();        // print the required-documents list
    void lblEntidadesVinculadasClick();

signals:
    void fechado();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Rules of one input field (focus colour, store on leaving, Enter).
    struct Regra {
        bool cor = false;
        QWidget *enterEmpresa = nullptr;
        QWidget *enterPessoa = nullptr;
    };

    void montarPaginaIdentificacao();
    void montarPaginaEntidades();
    void montarPaginaRepresentantes();
    void montarPaginaDocumentos();
    void registrarRegras();

    ArquivoIni &arq() const;
    int mensagem(const QString &titulo, const QString &texto, int tipo) const;

    // Focus handling: entering and leaving fields and pages.
    void focoMudou(QWidget *anterior, QWidget *atual);
    QWidget *campoDe(QWidget *w) const;
    QWidget *paginaDe(QWidget *w) const;
    bool noForm(QWidget *w) const;
    void processarSaida(QWidget *campo, QWidget *pagina);
    bool sairCampo(QWidget *campo);
    void entrarPagina(QWidget *pagina);
    void voltarFoco(QWidget *campo);
    void pintarFoco(QWidget *campo, bool comFoco);
    void teclaEnter(QWidget *campo);
    void avancarRepresentante();

    QHash<QWidget *, Regra> m_regras;
    std::unique_ptr<ArquivoIni> m_ini;
    HospedeCadastro *m_hospede = nullptr;
    int m_redirecionando = 0;
    int m_voltas = 0;                 // focus moves made by voltarFoco
    // The field and the page that have the focus as far as the form is
    // concerned: a dialog or a popup taking the focus leaves them as they are.
    QPointer<QWidget> m_campoAtual;
    QPointer<QWidget> m_paginaAtual;
    bool m_fechado = false;
    // Supply type and category of a new registration whose first
    // activation a refused write stopped before it wrote them (-1: none).
    int m_tpCadPendente = -1;
    int m_categoriaPendente = -1;
};
