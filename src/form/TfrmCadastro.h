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

#include "data/Pendencias.h"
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
    QTabWidget *paginas = nullptr;
    QWidget *paginaIdentificacao = nullptr;
    QWidget *paginaDadosComplementares = nullptr;
    QWidget *paginaRepresentantes = nullptr;
    QWidget *paginaDocumentos = nullptr;

    // Page "&Identificação".
    QLabel *rotuloCodigo = nullptr;      // "CPF" / "CNPJ"
    TMaskEdit *mascaraCodigo = nullptr;
    QLabel *rotuloNome = nullptr;        // "Nome" / "Razão Social"
    QLineEdit *editRazaoSocial = nullptr;
    QLabel *rotuloNomeFantasia = nullptr;
    QLineEdit *editNomeFantasia = nullptr;
    QLabel *rotuloInscricaoMunicipal = nullptr;
    QLineEdit *editInscricaoMunicipal = nullptr;
    QLabel *rotuloInscricaoEstadual = nullptr;
    QLineEdit *editInscricaoEstadual = nullptr;
    QLabel *rotuloCapitalSocial = nullptr;
    TCurrencyEdit *editCapitalSocial = nullptr;
    QLabel *rotuloDataIntegralizacao = nullptr;
    TDateEdit *dataIntegralizacao = nullptr;
    QLabel *rotuloResponsavelLegal = nullptr;
    QLineEdit *editResponsavelLegal = nullptr;
    QComboBox *comboNaturezaJuridica = nullptr;
    QLabel *linkAtividades = nullptr;
    QLineEdit *editEndereco = nullptr;
    QLineEdit *editBairro = nullptr;
    QComboBox *comboEstado = nullptr;
    QComboBox *comboMunicipio = nullptr;
    TMaskEdit *mascaraCep = nullptr;
    QLineEdit *editCaixaPostal = nullptr;
    QLineEdit *editTelefoneDdd = nullptr;
    QLineEdit *editTelefoneNumero = nullptr;
    QLineEdit *editFaxDdd = nullptr;
    QLineEdit *editFaxNumero = nullptr;
    QLineEdit *editEmail = nullptr;

    // Page "&Dados Complementares".
    QLabel *linkEntidadesVinculadas = nullptr;
    QLineEdit *editEntidadeFiscalizadora = nullptr;
    QLineEdit *editRegistroFiscalizadora = nullptr;
    QTableWidget *gradeEntidadesClasse = nullptr;

    // Page "&Representante(s)".
    QTableWidget *gradeRepresentantes = nullptr;

    // Page "Documentos &Exigidos": 19 rows of label and date field.
    QList<QLabel *> rotulosDocumentos;           // rows 0..18
    QList<TDateEdit *> datasDocumentos;         // rows 0..18 (DateEdit2..DateEdit20)
    QToolButton *botaoImprimirDocumentos = nullptr;

    TCheckDoc *verificadorCodigo = nullptr;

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
    // The activation, its errors reported by the central handler.
    void FormActivate();
    // The activation itself; an error leaves it. For a stored registration
    // a failure writes nothing: the activation's writes form one group.
    void ativar();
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

    // Pending-field check: the items one by one, and their text joined.
    QList<Pendencia> listarPendencias() const;
    QString VerificarPendencias() const;
    // Shows the page that holds the item's field and puts the focus into it
    // (the activity dialog for the activities). The field being left is
    // stored first, as leaving it by hand would.
    void irParaPendencia(const Pendencia &item);
    // The field that holds a pending item (nullptr for the activities).
    QWidget *campoDaPendencia(const Pendencia &item) const;

    // What the registration sheet prints from the form's controls.
    DadosFicha dadosFicha() const;

    // Command handlers of the form.
    void linkAtividadesClick();               // activities link
    void botaoImprimirDocumentosClick();        // print the required-documents list
    void linkEntidadesVinculadasClick();

    // Moves to the next (passo 1) or previous (-1) visible page, with its
    // page entry, as a click on its tab does.
    void irParaPaginaVizinha(int passo);
    // "Documentos Exigidos" made current, as a click on its tab does; false
    // while the page is hidden.
    bool irParaDocumentos();

signals:
    void fechado();
    // Something of the registration was stored (a field left, the
    // activities or the legal nature chosen).
    void gravado();

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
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
    // Accessible names, keyboard shortcuts and text colours that read on
    // any system palette (TfrmCadastroAcesso.cpp).
    void nomearControles();
    void criarAtalhos();
    void ajustarCoresTexto();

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
    bool m_ajustandoCores = false;
    // Supply type and category of a new registration whose first
    // activation a refused write stopped before it wrote them (-1: none).
    int m_tpCadPendente = -1;
    int m_categoriaPendente = -1;
};
