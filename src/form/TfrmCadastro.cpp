// The registration form: construction, layout, category layout, lifecycle
// and command state. Store/load, documents and grids live in
// TfrmCadastroDados.cpp; focus and key rules in TfrmCadastroNavegacao.cpp.
#include "form/TfrmCadastro.h"
#include "form/TfrmCadastroInterno.h"

#include "data/ArquivoIni.h"
#include "data/Documentos.h"
#include "data/Erros.h"
#include "form/ModeloLinhas.h"
#include "form/TCurrencyEdit.h"
#include "form/TDateEdit.h"
#include "form/TMaskEdit.h"
#include "print/Ficha.h"
#include "app/Ambiente.h"
#include "data/TCheckDoc.h"
#include "lookup/TfrmFornecimento.h"
#include "app/Protecao.h"
#include "form/HospedeCadastro.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int AlturaCampo = 21;

const QStringList &estados()
{
    static const QStringList lista = {
        QStringLiteral("01 - AC"), QStringLiteral("02 - AL"), QStringLiteral("03 - AP"),
        QStringLiteral("04 - AM"), QStringLiteral("05 - BA"), QStringLiteral("06 - CE"),
        QStringLiteral("07 - DF"), QStringLiteral("08 - ES"), QStringLiteral("09 - RR"),
        QStringLiteral("10 - GO"), QStringLiteral("11 - MA"), QStringLiteral("12 - MT"),
        QStringLiteral("13 - MS"), QStringLiteral("14 - MG"), QStringLiteral("15 - PA"),
        QStringLiteral("16 - PB"), QStringLiteral("17 - PR"), QStringLiteral("18 - PE"),
        QStringLiteral("19 - PI"), QStringLiteral("20 - RJ"), QStringLiteral("21 - RN"),
        QStringLiteral("22 - RS"), QStringLiteral("23 - RO"), QStringLiteral("24 - TO"),
        QStringLiteral("25 - SC"), QStringLiteral("26 - SP"), QStringLiteral("27 - SE"),
    };
    return lista;
}

template <typename T>
T *criar(QWidget *pai, const char *nome)
{
    auto *w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto, int x, int y)
{
    auto *l = criar<QLabel>(pai, nome);
    l->setText(texto);
    l->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    l->move(x, y);
    l->adjustSize();
    return l;
}

QFrame *moldura(QWidget *pai, const char *nome, int x, int y, int w, int h)
{
    auto *f = criar<QFrame>(pai, nome);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(x, y, w, h);
    f->lower();
    return f;
}

// Heading on a rounded lavender badge.
QLabel *distintivo(QWidget *pai, const char *nome, const QString &texto, int x, int y, int w, int h)
{
    auto *l = criar<QLabel>(pai, nome);
    l->setText(texto);
    QFont f(QStringLiteral("Arial"), 8);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(198,198,255); color: black; "
                                    "border-radius: 8px; }"));
    l->setGeometry(x, y, w, h);
    return l;
}

// Small raised panel used as a grid heading.
QLabel *painel(QWidget *pai, const char *nome, const QString &texto, int x, int y, int w, int h,
               bool negrito)
{
    auto *l = criar<QLabel>(pai, nome);
    l->setText(texto);
    QFont f(QStringLiteral("Arial"), 8);
    f.setBold(negrito);
    l->setFont(f);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(x, y, w, h);
    return l;
}

QLineEdit *campo(QWidget *pai, const char *nome, int x, int y, int w, int limite = 0)
{
    auto *e = criar<QLineEdit>(pai, nome);
    e->setGeometry(x, y, w, AlturaCampo);
    if (limite > 0)
        e->setMaxLength(limite);
    return e;
}

QTableWidget *grade(QWidget *pai, const char *nome, const QList<int> &larguras,
                    const QList<int> &alturas)
{
    auto *g = criar<QTableWidget>(pai, nome);
    g->setColumnCount(int(larguras.size()));
    g->setRowCount(int(alturas.size()));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->setMinimumSectionSize(1);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < larguras.size(); ++c)
        g->setColumnWidth(c, larguras.at(c));
    for (int r = 0; r < alturas.size(); ++r)
        g->setRowHeight(r, alturas.at(r));
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setShowGrid(true);
    g->setTabKeyNavigation(true);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                       | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int r = 0; r < alturas.size(); ++r)
        for (int c = 0; c < larguras.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(QString()));
    return g;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

TfrmCadastro::TfrmCadastro(HospedeCadastro *hospede, QWidget *parent)
    : QWidget(parent), m_hospede(hospede)
{
    setObjectName(QStringLiteral("frmCadastro"));
    setProperty("Tag", Tag);
    setWindowTitle(QStringLiteral("Cadastro"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    CheckDoc1 = new TCheckDoc(this);
    CheckDoc1->setObjectName(QStringLiteral("CheckDoc1"));
    CheckDoc1->setMode(TCheckDoc::moCPF);

    pageCadastro = criar<QTabWidget>(this, "pageCadastro");
    pageCadastro->setFixedHeight(499);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageCadastro);
    layout->addStretch(1);
    setMinimumWidth(800);

    tbsIdent = criar<QWidget>(nullptr, "tbsIdent");
    tbsEntVinc = criar<QWidget>(nullptr, "tbsEntVinc");
    tbsRepre = criar<QWidget>(nullptr, "tbsRepre");
    tbsDocExigidos = criar<QWidget>(nullptr, "tbsDocExigidos");
    pageCadastro->addTab(tbsIdent, QStringLiteral("&Identificação"));
    pageCadastro->addTab(tbsEntVinc, QStringLiteral("&Dados Complementares"));
    pageCadastro->addTab(tbsRepre, QStringLiteral("&Representante(s)"));
    pageCadastro->addTab(tbsDocExigidos, QStringLiteral("Documentos &Exigidos"));
    pageCadastro->setTabVisible(pageCadastro->indexOf(tbsDocExigidos), false);

    montarPaginaIdentificacao();
    montarPaginaEntidades();
    montarPaginaRepresentantes();
    montarPaginaDocumentos();
    registrarRegras();

    connect(qApp, &QApplication::focusChanged, this, &TfrmCadastro::focoMudou);

    // Creation steps: the form's own handle on the registration file, its
    // responsible-person dialog, then the type dialog and the background
    // child go away (the type dialog object stays: its number, supply type
    // and category are read on activation).
    AbrirIni();
    consulta.arquivoCadastro = [this] { return m_ini.get(); };
    if (m_hospede)
        m_hospede->cadastroCriado(this);
}

TfrmCadastro::~TfrmCadastro()
{
    disconnect(qApp, nullptr, this, nullptr);
}

void TfrmCadastro::montarPaginaIdentificacao()
{
    QWidget *p = tbsIdent;

    moldura(p, "pnlCodigo", 3, 3, 143, 48);
    moldura(p, "pnlIdentificacao", 3, 54, 790, 124);
    moldura(p, "pnlNatureza", 3, 181, 790, 52);
    moldura(p, "pnlEndereco", 3, 236, 790, 196);

    lblCodigo = rotulo(p, "lblCodigo", QString(), 9, 8);
    lblCodigo->resize(129, 16);
    maskEdit1 = criar<TMaskEdit>(p, "maskEdit1");
    maskEdit1->setGeometry(9, 24, 129, AlturaCampo);
    {
        QFont f(QStringLiteral("Arial"), 10);
        f.setBold(true);
        maskEdit1->setFont(f);
        maskEdit1->setFrame(false);
        QPalette pal = maskEdit1->palette();
        pal.setColor(QPalette::Base, QColor(255, 255, 128));
        maskEdit1->setPalette(pal);
    }

    lblNome = rotulo(p, "lblNome", QString(), 9, 56);
    lblNome->resize(200, 16);
    Edit2 = campo(p, "Edit2", 9, 72, 766);
    lblNmFant = rotulo(p, "lblNmFant", QStringLiteral("Nome Fantasia"), 9, 96);
    Edit3 = campo(p, "Edit3", 9, 112, 766);
    lblInscMun = rotulo(p, "lblInscMun", QStringLiteral("Inscrição Municipal"), 9, 136);
    Edit10 = campo(p, "Edit10", 9, 152, 105, 12);
    lblInscEst = rotulo(p, "lblInscEst", QStringLiteral("Inscrição Estadual"), 120, 136);
    Edit9 = campo(p, "Edit9", 120, 152, 105, 12);
    lblCapSoc = rotulo(p, "lblCapSoc", QStringLiteral("Capital Social (R$)"), 231, 136);
    maskEdit2 = criar<TCurrencyEdit>(p, "maskEdit2");
    maskEdit2->setGeometry(231, 152, 105, AlturaCampo);
    lblDtUltInteg = rotulo(p, "lblDtUltInteg", QStringLiteral("Data Ult. Integ."), 342, 136);
    DateEdit1 = criar<TDateEdit>(p, "DateEdit1");
    DateEdit1->setGeometry(342, 152, 89, AlturaCampo);
    lblRespLegal = rotulo(p, "lblRespLegal", QStringLiteral("Responsável Legal"), 437, 136);
    Edit7 = campo(p, "Edit7", 437, 152, 338);

    rotulo(p, "lblNatJur", QStringLiteral("Natureza Jurídica"), 8, 192);
    comboNatJur = criar<QComboBox>(p, "comboNatJur");
    comboNatJur->setEditable(false);
    comboNatJur->setGeometry(8, 208, 342, AlturaCampo);
    {
        QStringList naturezas = Documentos::naturezasJuridicas();
        naturezas.sort();
        comboNatJur->addItems(naturezas);
        comboNatJur->setCurrentIndex(-1);
    }
    Label7 = criar<QLabel>(p, "Label7");
    Label7->setText(QStringLiteral("Clique aqui para informar sua(s) atividade(s)"));
    {
        QFont f(QStringLiteral("Arial"), 8);
        f.setUnderline(true);
        Label7->setFont(f);
        QPalette pal = Label7->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
        Label7->setPalette(pal);
    }
    Label7->setCursor(Qt::PointingHandCursor);
    Label7->move(540, 208);
    Label7->adjustSize();
    Label7->setFixedHeight(AlturaCampo);

    rotulo(p, "lblEndereco", QStringLiteral("Endereço"), 9, 245);
    Edit11 = campo(p, "Edit11", 9, 261, 766);
    rotulo(p, "lblBairro", QStringLiteral("Bairro / Distrito"), 9, 288);
    Edit13 = campo(p, "Edit13", 9, 304, 209, 30);
    rotulo(p, "lblUf", QStringLiteral("Estado"), 225, 288);
    auto *uf = new TComboLista(p);
    uf->setObjectName(QStringLiteral("comboUf"));
    comboUf = uf;
    comboUf->setGeometry(225, 304, 72, AlturaCampo);
    comboUf->addItems(estados());
    comboUf->setCurrentIndex(-1);
    rotulo(p, "lblMun", QStringLiteral("Município"), 305, 288);
    auto *mun = new TComboLista(p);
    mun->setObjectName(QStringLiteral("comboMun"));
    comboMun = mun;
    comboMun->setGeometry(305, 304, 288, AlturaCampo);
    comboMun->setModel(new ModeloLinhas(comboMun));
    // Each drop-down of either list reloads the municipalities of the state
    // selected at that moment, clearing the municipality chosen so far.
    uf->antesDeAbrir = [this] { executarProtegido([this] { CarregarMunicipios(); }); };
    mun->antesDeAbrir = [this] { executarProtegido([this] { CarregarMunicipios(); }); };
    rotulo(p, "lblCep", QStringLiteral("Cep"), 600, 288);
    MaskEdit3 = criar<TMaskEdit>(p, "MaskEdit3");
    MaskEdit3->setGeometry(600, 304, 73, AlturaCampo);
    MaskEdit3->setEditMask(QStringLiteral("00000\\-9999;1;_"));
    MaskEdit3->setMaxLength(10);
    rotulo(p, "lblCxPostal", QStringLiteral("Caixa Postal"), 680, 288);
    Edit22 = campo(p, "Edit22", 680, 304, 81, 5);

    auto *grpTel = criar<QGroupBox>(p, "grpTelefone");
    grpTel->setTitle(QStringLiteral("Telefone"));
    grpTel->setGeometry(9, 343, 120, 81);
    rotulo(grpTel, "lblTelDdd", QStringLiteral("DDD"), 8, 22);
    Edit1 = campo(grpTel, "Edit1", 8, 38, 30, 2);
    rotulo(grpTel, "lblTelNum", QStringLiteral("Número"), 44, 22);
    Edit4 = campo(grpTel, "Edit4", 44, 38, 68, 9);

    auto *grpFax = criar<QGroupBox>(p, "grpFax");
    grpFax->setTitle(QStringLiteral(" Fax "));
    grpFax->setGeometry(136, 343, 121, 81);
    rotulo(grpFax, "lblFaxDdd", QStringLiteral("DDD"), 8, 22);
    Edit5 = campo(grpFax, "Edit5", 8, 38, 30, 2);
    rotulo(grpFax, "lblFaxNum", QStringLiteral("Número"), 44, 22);
    Edit15 = campo(grpFax, "Edit15", 44, 38, 68, 9);

    auto *grpNet = criar<QGroupBox>(p, "grpInternet");
    grpNet->setTitle(QStringLiteral(" Internet "));
    grpNet->setGeometry(264, 343, 313, 81);
    rotulo(grpNet, "lblEmail", QStringLiteral("Correio Eletrônico (E-Mail)"), 8, 22);
    Edit23 = campo(grpNet, "Edit23", 8, 38, 298, 50);

    const QList<QWidget *> ordem = {maskEdit1, Edit2,  Edit3,  Edit10,  Edit9,  maskEdit2, DateEdit1,
                                    Edit7,     comboNatJur, Edit11, Edit13, comboUf, comboMun,
                                    MaskEdit3, Edit22, Edit1,  Edit4,   Edit5,  Edit15,    Edit23};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        QWidget::setTabOrder(ordem.at(i), ordem.at(i + 1));
}

void TfrmCadastro::montarPaginaEntidades()
{
    QWidget *p = tbsEntVinc;
    lblEntidadesVinculadas =
        distintivo(p, "lblEntidadesVinculadas", QStringLiteral("Entidades Vinculadas"), 8, 8, 170, 24);
    {
        QFont f(QStringLiteral("Arial"), 10);
        f.setBold(true);
        lblEntidadesVinculadas->setFont(f);
    }
    lblEntidadesVinculadas->setCursor(Qt::PointingHandCursor);
    moldura(p, "pnlEntidades", 8, 40, 780, 160);

    painel(p, "pnlEntFisc", QStringLiteral("Entidade Fiscalizadora"), 16, 50, 644, 18, false);
    painel(p, "pnlNumFisc", QStringLiteral("Número de Inscrição"), 666, 50, 112, 18, false);
    Edit25 = campo(p, "Edit25", 16, 70, 644, 100);
    Edit26 = campo(p, "Edit26", 666, 70, 112, 15);

    painel(p, "pnlEntClasse", QStringLiteral("Entidade(s) de Classe"), 16, 104, 642, 18, false);
    painel(p, "pnlNumClasse", QStringLiteral("Número de Inscrição"), 658, 104, 114, 18, false);
    stgEntClasse = grade(p, "stgEntClasse", {640, 110}, {17, 17, 17});
    stgEntClasse->setGeometry(16, 124, 756, 58);
    auto *delegado = new DelegadoGrade(stgEntClasse);
    delegado->limites = {100, 15};
    stgEntClasse->setItemDelegate(delegado);

    QWidget::setTabOrder(Edit25, Edit26);
    QWidget::setTabOrder(Edit26, stgEntClasse);
}

void TfrmCadastro::montarPaginaRepresentantes()
{
    QWidget *p = tbsRepre;
    moldura(p, "pnlRepresentantes", 8, 8, 784, 170);
    const int gx = 72, gy = 46;
    painel(p, "pnlRepre1", QStringLiteral("REPRESENTANTE 1"), gx, 24, 351, 20, true);
    painel(p, "pnlRepre2", QStringLiteral("REPRESENTANTE 2"), gx + 351, 24, 350, 20, true);
    const QList<int> alturas = {20, 22, 22, 19, 21};
    const char *nomes[] = {"pnlRepNome", "pnlRepEndereco", "pnlRepTelefone", "pnlRepFax", "pnlRepEmail"};
    const QStringList textos = {QStringLiteral("Nome"), QStringLiteral("Endereço"),
                                QStringLiteral("Telefone"), QStringLiteral("Fax"),
                                QStringLiteral("E-Mail")};
    int y = gy + 2;
    for (int r = 0; r < 5; ++r) {
        painel(p, nomes[r], textos.at(r), gx - 56, y, 54, alturas.at(r), false);
        y += alturas.at(r);
    }
    stgRepre = grade(p, "stgRepre", {349, 347}, alturas);
    stgRepre->setGeometry(gx, gy, 701, 114);
    auto *delegado = new DelegadoGrade(stgRepre);
    delegado->aoEnter = [this] { executarProtegido([this] { avancarRepresentante(); }); };
    stgRepre->setItemDelegate(delegado);
}

void TfrmCadastro::montarPaginaDocumentos()
{
    QWidget *p = tbsDocExigidos;
    distintivo(p, "pnlDocumento", QStringLiteral("Documento"), 3, 5, 649, 22);
    sbImpListDocs = criar<QToolButton>(p, "sbImpListDocs");
    sbImpListDocs->setAutoRaise(true);
    sbImpListDocs->setFocusPolicy(Qt::NoFocus);
    sbImpListDocs->setToolTip(QStringLiteral("Imprimir Relação de Documentos"));
    sbImpListDocs->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    sbImpListDocs->setGeometry(658, 4, 26, 24);
    connect(sbImpListDocs, &QToolButton::clicked, this,
            [this] { executarProtegido([this] { sbImpListDocsClick(); }); });
    distintivo(p, "pnlDataEmissao", QStringLiteral("Data Emissão"), 691, 5, 97, 22);

    QWidget *anterior = nullptr;
    for (int k = 0; k < 19; ++k) {
        const QByteArray nomeRotulo = k < 15 ? "lblDoc" + QByteArray::number(k + 1)
                                             : "Label" + QByteArray::number(34 + k - 15);
        auto *l = criar<QLabel>(p, nomeRotulo.constData());
        l->setGeometry(3, 33 + 23 * k, 685, 22);
        l->setFont(QFont(QStringLiteral("Arial"), 8));
        l->setWordWrap(true);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, QColor(128, 128, 128));
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
        l->hide();
        lblDoc << l;

        const QByteArray nomeData = "DateEdit" + QByteArray::number(k + 2);
        auto *d = criar<TDateEdit>(p, nomeData.constData());
        d->setGeometry(691, 33 + 23 * k, 97, AlturaCampo);
        d->hide();
        dtDoc << d;
        if (anterior)
            QWidget::setTabOrder(anterior, d);
        anterior = d;
    }
}

// ---------------------------------------------------------------------------
// Handle, messages

void TfrmCadastro::AbrirIni()
{
    m_ini = std::make_unique<ArquivoIni>(Ambiente::arquivoCadastro());
}

void TfrmCadastro::FecharIni()
{
    m_ini.reset();
}

ArquivoIni &TfrmCadastro::arq() const
{
    // Between FecharIni and AbrirIni (the copy to disk) nothing of the form
    // runs; should something still need the file, a fresh handle serves.
    if (!m_ini)
        const_cast<TfrmCadastro *>(this)->AbrirIni();
    return *m_ini;
}

int TfrmCadastro::mensagem(const QString &titulo, const QString &texto, int tipo) const
{
    return Mensagem(titulo, texto, tipo);
}

int TfrmCadastro::categoriaForm() const
{
    return m_hospede ? m_hospede->escolhaTipo().categoria : 0;
}

// ---------------------------------------------------------------------------
// Category layout and supply-type label

void TfrmCadastro::AjustarCategoria()
{
    const int cat = categoriaForm();
    const QString pessoaFisica = QStringLiteral("07 - Pessoa Física");
    if (cat == 0) {
        lblCodigo->setText(QStringLiteral("CPF"));
        lblNome->setText(QStringLiteral("Nome"));
        for (QWidget *w : {static_cast<QWidget *>(lblNmFant), static_cast<QWidget *>(Edit3),
                           static_cast<QWidget *>(lblCapSoc), static_cast<QWidget *>(maskEdit2),
                           static_cast<QWidget *>(lblDtUltInteg), static_cast<QWidget *>(DateEdit1),
                           static_cast<QWidget *>(lblInscEst), static_cast<QWidget *>(Edit9),
                           static_cast<QWidget *>(lblRespLegal), static_cast<QWidget *>(Edit7)})
            w->hide();
        Label7->move(365, Label7->y());
        lblInscMun->move(lblInscMun->x(), 96);
        Edit10->move(Edit10->x(), 112);
        const int i = comboNatJur->findText(pessoaFisica);
        if (i >= 0)
            comboNatJur->setCurrentIndex(i);
        comboNatJur->setEnabled(false);
        pageCadastro->setTabVisible(pageCadastro->indexOf(tbsRepre), false);
    } else if (cat == 1) {
        lblCodigo->setText(QStringLiteral("CNPJ"));
        lblNome->setText(QStringLiteral("Razão Social"));
        const int i = comboNatJur->findText(pessoaFisica);
        if (i >= 0)
            comboNatJur->removeItem(i);
    }
}

void TfrmCadastro::MostrarTipoCadastro()
{
    if (m_hospede)
        m_hospede->MostrarTipoCadastro(arq().lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("CodTpCad")));
}

// ---------------------------------------------------------------------------
// Command state

void TfrmCadastro::HabilitarComandos()
{
    if (m_hospede)
        m_hospede->comandosCadastroAberto(true);
}

void TfrmCadastro::DesabilitarComandos()
{
    if (!m_hospede)
        return;
    m_hospede->comandosCadastroAberto(false);
    m_hospede->esconderTipoCadastro();
}

// ---------------------------------------------------------------------------
// Lifecycle

void TfrmCadastro::FormActivate()
{
    executarProtegido([this] {
        HospedeCadastro *p = m_hospede;
        {
            // The program's own page change: no page entry.
            ++m_redirecionando;
            struct Fim {
                int &n;
                ~Fim() { --n; }
            } fim{m_redirecionando};
            pageCadastro->setCurrentWidget(tbsIdent);
        }
        HabilitarComandos();
        AjustarCategoria();

        const int novo = p ? p->valorNovoCadastro() : 0;
        const int cat = categoriaForm();
        if (novo == 0) {
            maskEdit1->setEditMask(QString());
            LerCampos();
            LerEntidadesClasse();
            MontarDocumentos();
        } else if (novo == 1) {
            const EscolhaTipoCadastro escolha = p ? p->escolhaTipo() : EscolhaTipoCadastro();
            const int tpCad = escolha.tpCad;
            try {
                // The CNPJ's first twelve positions take letters too (shown and
                // stored in upper case); its check digits stay digits.
                maskEdit1->setEditMask(cat == 1 ? QStringLiteral(">AA\\.AAA\\.AAA\\/AAAA\\-00;1;_")
                                                : QStringLiteral("000\\.000\\.000\\-00;1;_"));
                maskEdit1->setTexto(escolha.codigo);
                if (cat == 0)
                    MontarDocumentos();
                GravarCampos();
                ArquivoIni &ini = arq();
                ini.gravarTexto(QStringLiteral("SISTEMA"), QStringLiteral("CodTpCad"), QString::number(tpCad));
                ini.gravarTexto(QStringLiteral("SISTEMA"), QStringLiteral("Categoria"), QString::number(cat));
            } catch (...) {
                // A refused write (full disk, read-only folder) stopped the
                // first store. The next store that gets through writes the
                // kind of registration; without it every later open would
                // fail on the missing category.
                m_tpCadPendente = tpCad;
                m_categoriaPendente = cat;
                throw;
            }
            if (p)
                p->zerarRespConfirmado();
        }

        const int categoria =
            paraInteiro(arq().lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("Categoria")));
        if (p)
            p->definirCategoria(categoria);
        voltarFoco(Edit2);
        MostrarTipoCadastro();
    });
}

void TfrmCadastro::showEvent(QShowEvent *e)
{
    setWindowTitle(QString());
    QWidget::showEvent(e);
}

void TfrmCadastro::closeEvent(QCloseEvent *e)
{
    executarProtegido([this] {
        if (m_fechado)
            return;
        m_fechado = true;
        FecharIni();
        DesabilitarComandos();
        emit fechado();
    });
    e->accept();
}

// ---------------------------------------------------------------------------
// Commands of the form

void TfrmCadastro::Label7Click()
{
    consulta.arqReferencia = QStringLiteral("Atividade.txt");
    consulta.tipoConsulta = 2;
    auto *d = new TfrmFornecimento(this, &consulta);
    d->exec();
    delete d;
}

void TfrmCadastro::sbImpListDocsClick()
{
    if (m_hospede)
        m_hospede->ImprimirRelacaoDocumentos();
}

void TfrmCadastro::lblEntidadesVinculadasClick()
{
    lblEntidadesVinculadas->setStyleSheet(QStringLiteral(
        "QLabel { background-color: rgb(255,255,255); color: rgb(128,128,255); border-radius: 8px; }"));
    Edit25->setFocus(Qt::MouseFocusReason);
}
