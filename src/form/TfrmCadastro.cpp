// The registration form: construction, layout, category layout, lifecycle
// and command state. Store/load, documents and grids live in
// TfrmCadastroDados.cpp; focus and key rules in TfrmCadastroNavegacao.cpp.
#include "form/TfrmCadastro.h"
#include "form/TfrmCadastroInterno.h"

#include "data/ArquivoIni.h"
#include "data/Documentos.h"
#include "data/Erros.h"
#include "data/Estados.h"
#include "data/LeituraNumerica.h"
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
#include "form/RotuloLink.h"
#include "app/Janelas.h"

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
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// Height of every single-line field built in this file.
constexpr int AlturaCampo = 21;
// What a page needs to show all its fields, inside the 800 x 499 page area.
constexpr QSize TamanhoPagina(796, 472);


// Every control of the form is created through this, so each one carries an object name.
template <typename T>
T *criar(QWidget *pai, const char *nome)
{
    auto *w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto, int x, int y)
{
    // The label is placed first and then sized to its text.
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
    // lower() puts the frame below its siblings, so fields created on top of it stay visible and
    // clickable.
    f->lower();
    return f;
}

// A page of the form: its fields sit on a page of the designed size that
// scrolls, both ways, when the window is smaller than that.
QScrollArea *pagina(const char *nome)
{
    // Created without a parent; addTab gives the page to the tab widget.
    auto *r = criar<QScrollArea>(nullptr, nome);
    r->setFrameShape(QFrame::NoFrame);
    r->setFocusPolicy(Qt::NoFocus);
    // The content grows with the area but never below TamanhoPagina, so scroll bars appear only
    // when the area is smaller than the page.
    r->setWidgetResizable(true);
    auto *conteudo = new QWidget;
    conteudo->setObjectName(QLatin1String(nome) + QStringLiteral("Conteudo"));
    conteudo->setMinimumSize(TamanhoPagina);
    r->setWidget(conteudo);
    return r;
}

// The widget that holds a page's fields.
QWidget *conteudo(QWidget *pagina) { return static_cast<QScrollArea *>(pagina)->widget(); }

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
    // A limit of 0 keeps QLineEdit's default maximum length.
    if (limite > 0)
        e->setMaxLength(limite);
    return e;
}

QTableWidget *grade(QWidget *pai, const char *nome, const QList<int> &larguras,
                    const QList<int> &alturas)
{
    // One column per width and one row per height. Headers are hidden, sections are fixed and
    // there are no scroll bars, so the grid shows exactly the cells given.
    auto *g = criar<QTableWidget>(pai, nome);
    g->setColumnCount(int(larguras.size()));
    g->setRowCount(int(alturas.size()));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // Minimum section size 1 lets rows be as low as 17 pixels.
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
    // Tab moves from cell to cell inside the grid.
    g->setTabKeyNavigation(true);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                       | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Every cell gets an empty item, so item(r, c) is never null in these grids.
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
    // The checker is owned by the form and starts in CPF mode.
    verificadorCodigo = new TCheckDoc(this);
    verificadorCodigo->setObjectName(QStringLiteral("CheckDoc1"));
    verificadorCodigo->setMode(TCheckDoc::moCPF);

    // The page area keeps its designed height at the top of the window; a
    // smaller window shrinks it and its pages scroll.
    paginas = criar<QTabWidget>(this, "pageCadastro");
    // The page area's designed height; the empty stretch added below takes any extra window
    // height.
    paginas->setMaximumHeight(499);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(paginas, 1);
    layout->addStretch(0);

    paginaIdentificacao = pagina("tbsIdent");
    paginaDadosComplementares = pagina("tbsEntVinc");
    paginaRepresentantes = pagina("tbsRepre");
    paginaDocumentos = pagina("tbsDocExigidos");
    paginas->addTab(paginaIdentificacao, QStringLiteral("&Identificação"));
    paginas->addTab(paginaDadosComplementares, QStringLiteral("&Dados Complementares"));
    paginas->addTab(paginaRepresentantes, QStringLiteral("&Representante(s)"));
    paginas->addTab(paginaDocumentos, QStringLiteral("Documentos &Exigidos"));
    // The documents tab starts hidden.
    paginas->setTabVisible(paginas->indexOf(paginaDocumentos), false);

    montarPaginaIdentificacao();
    montarPaginaEntidades();
    montarPaginaRepresentantes();
    montarPaginaDocumentos();
    registrarRegras();
    nomearControles();
    criarAtalhos();
    ajustarCoresTexto();

    // Application-wide focus changes reach focoMudou; the destructor removes this link.
    connect(qApp, &QApplication::focusChanged, this, &TfrmCadastro::focoMudou);

    // Creation steps: the form's own handle on the registration file, its
    // responsible-person dialog, then the type dialog and the background
    // child go away (the type dialog object stays: its number, supply type
    // and category are read on activation).
    AbrirIni();
    // m_ini is read at call time, so the lookup follows a handle reopened later and gets null
    // while it is closed.
    consulta.arquivoCadastro = [this] { return m_ini.get(); };
    // The host is optional; every use in this file checks it for null.
    if (m_hospede)
        m_hospede->cadastroCriado(this);
}

TfrmCadastro::~TfrmCadastro()
{
    // Drops the qApp connections before the members are destroyed, so no focus change during
    // teardown reaches focoMudou.
    disconnect(qApp, nullptr, this, nullptr);
}

void TfrmCadastro::montarPaginaIdentificacao()
{
    QWidget *p = conteudo(paginaIdentificacao);

    // Frames come first and are lowered behind the fields placed on them.
    moldura(p, "pnlCodigo", 3, 3, 143, 48);
    moldura(p, "pnlIdentificacao", 3, 54, 790, 124);
    moldura(p, "pnlNatureza", 3, 181, 790, 52);
    moldura(p, "pnlEndereco", 3, 236, 790, 196);

    rotuloCodigo = rotulo(p, "lblCodigo", QString(), 9, 8);
    // Empty text here, set to CPF or CNPJ by AjustarCategoria, so the label gets a fixed size
    // instead of one fitted to its text.
    rotuloCodigo->resize(129, 16);
    // The code field gets its mask in ativar: CPF or CNPJ for a new registration, none for a
    // stored one.
    mascaraCodigo = criar<TMaskEdit>(p, "maskEdit1");
    mascaraCodigo->setGeometry(9, 24, 129, AlturaCampo);
    {
        QFont f(QStringLiteral("Arial"), 10);
        f.setBold(true);
        mascaraCodigo->setFont(f);
        mascaraCodigo->setFrame(false);
        // Bold, frameless and on a pale yellow background, apart from the other fields.
        Janelas::pintarFundo(mascaraCodigo, QColor(255, 255, 128));
    }

    rotuloNome = rotulo(p, "lblNome", QString(), 9, 56);
    rotuloNome->resize(200, 16);
    editRazaoSocial = campo(p, "Edit2", 9, 72, 766);
    rotuloNomeFantasia = rotulo(p, "lblNmFant", QStringLiteral("Nome Fantasia"), 9, 96);
    editNomeFantasia = campo(p, "Edit3", 9, 112, 766);
    rotuloInscricaoMunicipal = rotulo(p, "lblInscMun", QStringLiteral("Inscrição Municipal"), 9, 136);
    editInscricaoMunicipal = campo(p, "Edit10", 9, 152, 105, 12);
    rotuloInscricaoEstadual = rotulo(p, "lblInscEst", QStringLiteral("Inscrição Estadual"), 120, 136);
    editInscricaoEstadual = campo(p, "Edit9", 120, 152, 105, 12);
    rotuloCapitalSocial = rotulo(p, "lblCapSoc", QStringLiteral("Capital Social (R$)"), 231, 136);
    editCapitalSocial = criar<TCurrencyEdit>(p, "maskEdit2");
    editCapitalSocial->setGeometry(231, 152, 105, AlturaCampo);
    rotuloDataIntegralizacao = rotulo(p, "lblDtUltInteg", QStringLiteral("Data Ult. Integ."), 342, 136);
    dataIntegralizacao = criar<TDateEdit>(p, "DateEdit1");
    dataIntegralizacao->setGeometry(342, 152, 89, AlturaCampo);
    rotuloResponsavelLegal = rotulo(p, "lblRespLegal", QStringLiteral("Responsável Legal"), 437, 136);
    editResponsavelLegal = campo(p, "Edit7", 437, 152, 338);

    rotulo(p, "lblNatJur", QStringLiteral("Natureza Jurídica"), 8, 192);
    // Read-only list, sorted, with nothing selected until the user or AjustarCategoria picks an
    // item.
    comboNaturezaJuridica = criar<TComboLista>(p, "comboNatJur");
    comboNaturezaJuridica->setEditable(false);
    comboNaturezaJuridica->setGeometry(8, 208, 342, AlturaCampo);
    {
        QStringList naturezas = Documentos::naturezasJuridicas();
        naturezas.sort();
        comboNaturezaJuridica->addItems(naturezas);
        comboNaturezaJuridica->setCurrentIndex(-1);
    }
    auto *link = criar<RotuloLink>(p, "Label7");
    linkAtividades = link;
    link->aoAtivar = [this] { executarProtegido([this] { linkAtividadesClick(); }); };
    linkAtividades->setText(QStringLiteral("Clique aqui para informar sua(s) atividade(s)"));
    {
        QFont f(QStringLiteral("Arial"), 8);
        f.setUnderline(true);
        linkAtividades->setFont(f);
    }
    // Room for the focus frame around the text.
    linkAtividades->setContentsMargins(2, 0, 2, 0);
    linkAtividades->move(540, 208);
    linkAtividades->adjustSize();
    // Fixed to a field's height so the link lines up with the combo on its left.
    linkAtividades->setFixedHeight(AlturaCampo);

    rotulo(p, "lblEndereco", QStringLiteral("Endereço"), 9, 245);
    editEndereco = campo(p, "Edit11", 9, 261, 766);
    rotulo(p, "lblBairro", QStringLiteral("Bairro / Distrito"), 9, 288);
    editBairro = campo(p, "Edit13", 9, 304, 209, 30);
    rotulo(p, "lblUf", QStringLiteral("Estado"), 225, 288);
    auto *uf = new TComboLista(p);
    uf->setObjectName(QStringLiteral("comboUf"));
    comboEstado = uf;
    comboEstado->setGeometry(225, 304, 72, AlturaCampo);
    comboEstado->addItems(Estados::lista());
    comboEstado->setCurrentIndex(-1);
    rotulo(p, "lblMun", QStringLiteral("Município"), 305, 288);
    auto *mun = new TComboLista(p);
    mun->setObjectName(QStringLiteral("comboMun"));
    comboMunicipio = mun;
    comboMunicipio->setGeometry(305, 304, 288, AlturaCampo);
    // The municipality list uses ModeloLinhas as its model; CarregarMunicipios fills it.
    comboMunicipio->setModel(new ModeloLinhas(comboMunicipio));
    // Each drop-down of either list reloads the municipalities of the state
    // selected at that moment, clearing the municipality chosen so far.
    uf->antesDeAbrir = [this] { executarProtegido([this] { CarregarMunicipios(); }); };
    mun->antesDeAbrir = [this] { executarProtegido([this] { CarregarMunicipios(); }); };
    rotulo(p, "lblCep", QStringLiteral("Cep"), 600, 288);
    mascaraCep = criar<TMaskEdit>(p, "MaskEdit3");
    mascaraCep->setGeometry(600, 304, 73, AlturaCampo);
    // Five required digits, a literal "-", four optional digits, literals kept, "_" as blank: 10
    // positions.
    mascaraCep->setEditMask(QStringLiteral("00000\\-9999;1;_"));
    // Same as the 10 positions setEditMask already set.
    mascaraCep->setMaxLength(10);
    rotulo(p, "lblCxPostal", QStringLiteral("Caixa Postal"), 680, 288);
    editCaixaPostal = campo(p, "Edit22", 680, 304, 81, 5);

    auto *grpTel = criar<QGroupBox>(p, "grpTelefone");
    grpTel->setTitle(QStringLiteral("Telefone"));
    grpTel->setGeometry(9, 343, 120, 81);
    rotulo(grpTel, "lblTelDdd", QStringLiteral("DDD"), 8, 22);
    // DDD takes 2 characters, the number 9; the fax fields below use the same limits.
    editTelefoneDdd = campo(grpTel, "Edit1", 8, 38, 30, 2);
    rotulo(grpTel, "lblTelNum", QStringLiteral("Número"), 44, 22);
    editTelefoneNumero = campo(grpTel, "Edit4", 44, 38, 68, 9);

    auto *grpFax = criar<QGroupBox>(p, "grpFax");
    grpFax->setTitle(QStringLiteral(" Fax "));
    grpFax->setGeometry(136, 343, 121, 81);
    rotulo(grpFax, "lblFaxDdd", QStringLiteral("DDD"), 8, 22);
    editFaxDdd = campo(grpFax, "Edit5", 8, 38, 30, 2);
    rotulo(grpFax, "lblFaxNum", QStringLiteral("Número"), 44, 22);
    editFaxNumero = campo(grpFax, "Edit15", 44, 38, 68, 9);

    auto *grpNet = criar<QGroupBox>(p, "grpInternet");
    grpNet->setTitle(QStringLiteral(" Internet "));
    grpNet->setGeometry(264, 343, 313, 81);
    rotulo(grpNet, "lblEmail", QStringLiteral("Correio Eletrônico (E-Mail)"), 8, 22);
    editEmail = campo(grpNet, "Edit23", 8, 38, 298, 50);

    // The activities link takes the focus in its place, after the legal nature.
    const QList<QWidget *> ordem = {mascaraCodigo, editRazaoSocial,  editNomeFantasia,  editInscricaoMunicipal,  editInscricaoEstadual,  editCapitalSocial, dataIntegralizacao,
                                    editResponsavelLegal,     comboNaturezaJuridica, linkAtividades, editEndereco, editBairro, comboEstado, comboMunicipio,
                                    mascaraCep, editCaixaPostal, editTelefoneDdd,  editTelefoneNumero,   editFaxDdd,  editFaxNumero,    editEmail};
    // Each widget is linked to the next, so the 21 widgets take 20 calls.
    for (int i = 0; i + 1 < ordem.size(); ++i)
        QWidget::setTabOrder(ordem.at(i), ordem.at(i + 1));
}

void TfrmCadastro::montarPaginaEntidades()
{
    QWidget *p = conteudo(paginaDadosComplementares);
    // A badge used as a link, with a pointing cursor; linkEntidadesVinculadasClick restyles it.
    linkEntidadesVinculadas =
        distintivo(p, "lblEntidadesVinculadas", QStringLiteral("Entidades Vinculadas"), 8, 8, 170, 24);
    {
        QFont f(QStringLiteral("Arial"), 10);
        f.setBold(true);
        linkEntidadesVinculadas->setFont(f);
    }
    linkEntidadesVinculadas->setCursor(Qt::PointingHandCursor);
    moldura(p, "pnlEntidades", 8, 40, 780, 160);

    painel(p, "pnlEntFisc", QStringLiteral("Entidade Fiscalizadora"), 16, 50, 644, 18, false);
    painel(p, "pnlNumFisc", QStringLiteral("Número de Inscrição"), 666, 50, 112, 18, false);
    editEntidadeFiscalizadora = campo(p, "Edit25", 16, 70, 644, 100);
    editRegistroFiscalizadora = campo(p, "Edit26", 666, 70, 112, 15);

    painel(p, "pnlEntClasse", QStringLiteral("Entidade(s) de Classe"), 16, 104, 642, 18, false);
    painel(p, "pnlNumClasse", QStringLiteral("Número de Inscrição"), 658, 104, 114, 18, false);
    // Two columns (640 + 110) and three rows of 17; the 756 x 58 box leaves room for the frame.
    gradeEntidadesClasse = grade(p, "stgEntClasse", {640, 110}, {17, 17, 17});
    gradeEntidadesClasse->setGeometry(16, 124, 756, 58);
    auto *delegado = new DelegadoGrade(gradeEntidadesClasse);
    // The same numbers as the maximum lengths of the fiscal entity fields above, one per column.
    delegado->limites = {100, 15};
    gradeEntidadesClasse->setItemDelegate(delegado);

    QWidget::setTabOrder(editEntidadeFiscalizadora, editRegistroFiscalizadora);
    QWidget::setTabOrder(editRegistroFiscalizadora, gradeEntidadesClasse);
}

void TfrmCadastro::montarPaginaRepresentantes()
{
    QWidget *p = conteudo(paginaRepresentantes);
    moldura(p, "pnlRepresentantes", 8, 8, 784, 170);
    // Grid origin; the row headings sit 56 pixels to its left.
    const int gx = 72, gy = 46;
    painel(p, "pnlRepre1", QStringLiteral("REPRESENTANTE 1"), gx, 24, 351, 20, true);
    painel(p, "pnlRepre2", QStringLiteral("REPRESENTANTE 2"), gx + 351, 24, 350, 20, true);
    // The headings and the grid rows share these heights, so each heading lines up with its row
    // (104 pixels in all).
    const QList<int> alturas = {20, 22, 22, 19, 21};
    const char *nomes[] = {"pnlRepNome", "pnlRepEndereco", "pnlRepTelefone", "pnlRepFax", "pnlRepEmail"};
    const QStringList textos = {QStringLiteral("Nome"), QStringLiteral("Endereço"),
                                QStringLiteral("Telefone"), QStringLiteral("Fax"),
                                QStringLiteral("E-Mail")};
    // Headings start 2 pixels below the grid's top, past its frame.
    int y = gy + 2;
    for (int r = 0; r < 5; ++r) {
        painel(p, nomes[r], textos.at(r), gx - 56, y, 54, alturas.at(r), false);
        y += alturas.at(r);
    }
    // Two columns (349 + 347) in a 701-pixel-wide box.
    gradeRepresentantes = grade(p, "stgRepre", {349, 347}, alturas);
    gradeRepresentantes->setGeometry(gx, gy, 701, 114);
    auto *delegado = new DelegadoGrade(gradeRepresentantes);
    // Enter in a cell editor runs avancarRepresentante.
    delegado->aoEnter = [this] { executarProtegido([this] { avancarRepresentante(); }); };
    gradeRepresentantes->setItemDelegate(delegado);
}

void TfrmCadastro::montarPaginaDocumentos()
{
    QWidget *p = conteudo(paginaDocumentos);
    distintivo(p, "pnlDocumento", QStringLiteral("Documento"), 3, 5, 649, 22);
    botaoImprimirDocumentos = criar<QToolButton>(p, "sbImpListDocs");
    botaoImprimirDocumentos->setAutoRaise(true);
    botaoImprimirDocumentos->setFocusPolicy(Qt::NoFocus);
    botaoImprimirDocumentos->setToolTip(QStringLiteral("Imprimir Relação de Documentos"));
    botaoImprimirDocumentos->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    botaoImprimirDocumentos->setGeometry(658, 4, 26, 24);
    connect(botaoImprimirDocumentos, &QToolButton::clicked, this,
            [this] { executarProtegido([this] { botaoImprimirDocumentosClick(); }); });
    distintivo(p, "pnlDataEmissao", QStringLiteral("Data Emissão"), 691, 5, 97, 22);

    QWidget *anterior = nullptr;
    // 19 rows, 23 pixels apart from y 33: the last one at 447 ends at 469, inside the 472-pixel
    // page.
    for (int k = 0; k < 19; ++k) {
        // Labels are named lblDoc1 to lblDoc15, then Label34 to Label37 for k 15 to 18.
        const QByteArray nomeRotulo = k < 15 ? "lblDoc" + QByteArray::number(k + 1)
                                             : "Label" + QByteArray::number(34 + k - 15);
        auto *l = criar<QLabel>(p, nomeRotulo.constData());
        l->setGeometry(3, 33 + 23 * k, 685, 22);
        l->setFont(QFont(QStringLiteral("Arial"), 8));
        l->setWordWrap(true);
        // A grey dark enough for white text to read (4.5:1).
        Janelas::pintarRotulo(l, QColor(118, 118, 118), Qt::white);
        // Each label and its date are created hidden.
        l->hide();
        rotulosDocumentos << l;

        // DateEdit2 to DateEdit20, chained in tab order in row order.
        const QByteArray nomeData = "DateEdit" + QByteArray::number(k + 2);
        auto *d = criar<TDateEdit>(p, nomeData.constData());
        d->setGeometry(691, 33 + 23 * k, 97, AlturaCampo);
        d->hide();
        datasDocumentos << d;
        if (anterior)
            QWidget::setTabOrder(anterior, d);
        anterior = d;
    }
}

// ---------------------------------------------------------------------------
// Handle, messages

void TfrmCadastro::AbrirIni()
{
    // Assigning replaces any open handle; the unique_ptr destroys the old one.
    m_ini = std::make_unique<ArquivoIni>(Ambiente::arquivoCadastro());
}

void TfrmCadastro::FecharIni()
{
    // Closes the handle; arq() opens a new one if anything asks for it afterwards.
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
    // Without a host the form behaves as category 0.
    return m_hospede ? m_hospede->escolhaTipo().categoria : 0;
}

// ---------------------------------------------------------------------------
// Category layout and supply-type label

void TfrmCadastro::AjustarCategoria()
{
    // Category 0 is laid out for a CPF and category 1 for a CNPJ; any other value leaves the
    // layout as built.
    const int cat = categoriaForm();
    const QString pessoaFisica = QStringLiteral("07 - Pessoa Física");
    if (cat == 0) {
        rotuloCodigo->setText(QStringLiteral("CPF"));
        rotuloNome->setText(QStringLiteral("Nome"));
        // Fields that only a company has are hidden.
        for (QWidget *w : {static_cast<QWidget *>(rotuloNomeFantasia), static_cast<QWidget *>(editNomeFantasia),
                           static_cast<QWidget *>(rotuloCapitalSocial), static_cast<QWidget *>(editCapitalSocial),
                           static_cast<QWidget *>(rotuloDataIntegralizacao), static_cast<QWidget *>(dataIntegralizacao),
                           static_cast<QWidget *>(rotuloInscricaoEstadual), static_cast<QWidget *>(editInscricaoEstadual),
                           static_cast<QWidget *>(rotuloResponsavelLegal), static_cast<QWidget *>(editResponsavelLegal)})
            w->hide();
        // The link moves into the space freed on its row, and the municipal registration moves up
        // to the hidden trade-name row (96 and 112).
        linkAtividades->move(365, linkAtividades->y());
        rotuloInscricaoMunicipal->move(rotuloInscricaoMunicipal->x(), 96);
        editInscricaoMunicipal->move(editInscricaoMunicipal->x(), 112);
        // The person nature is selected and locked, when the list holds it.
        const int i = comboNaturezaJuridica->findText(pessoaFisica);
        if (i >= 0)
            comboNaturezaJuridica->setCurrentIndex(i);
        comboNaturezaJuridica->setEnabled(false);
        // A person has no representatives tab.
        paginas->setTabVisible(paginas->indexOf(paginaRepresentantes), false);
    } else if (cat == 1) {
        rotuloCodigo->setText(QStringLiteral("CNPJ"));
        rotuloNome->setText(QStringLiteral("Razão Social"));
        // A company cannot pick the person nature; after the first activation findText returns -1
        // and nothing is removed.
        const int i = comboNaturezaJuridica->findText(pessoaFisica);
        if (i >= 0)
            comboNaturezaJuridica->removeItem(i);
    }
}

void TfrmCadastro::MostrarTipoCadastro()
{
    // Shows the registration kind stored under SISTEMA/CodTpCad.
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
    // Turns the host's commands off and hides the registration kind it shows.
    m_hospede->comandosCadastroAberto(false);
    m_hospede->esconderTipoCadastro();
}

// ---------------------------------------------------------------------------
// Lifecycle

void TfrmCadastro::FormActivate()
{
    executarProtegido([this] { ativar(); });
}

void TfrmCadastro::ativar()
{
    HospedeCadastro *p = m_hospede;
    {
        // The program's own page change: no page entry.
        ++m_redirecionando;
        struct Fim {
            int &n;
            ~Fim() { --n; }
        } fim{m_redirecionando};
        paginas->setCurrentWidget(paginaIdentificacao);
    }
    HabilitarComandos();
    AjustarCategoria();

    // 0 loads a stored registration and 1 creates one; any other value runs neither branch and
    // only reads the category back.
    const int novo = p ? p->valorNovoCadastro() : 0;
    const int cat = categoriaForm();
    // Loading a stored registration writes too (the document list is
    // rebuilt and stored); should any step of it fail, none of those
    // writes reaches the file.
    std::optional<LoteIni> grupo;
    if (novo == 0) {
        // Only loading is batched; the writes of a new registration go straight to the file.
        grupo.emplace(arq());
        // No mask, so LerCampos puts the stored code in as it stands.
        mascaraCodigo->setEditMask(QString());
        LerCampos();
        LerEntidadesClasse();
        MontarDocumentos();
    } else if (novo == 1) {
        const EscolhaTipoCadastro escolha = p ? p->escolhaTipo() : EscolhaTipoCadastro();
        const int tpCad = escolha.tpCad;
        try {
            // The CNPJ's first twelve positions take letters too (shown and
            // stored in upper case); its check digits stay digits.
            mascaraCodigo->setEditMask(cat == 1 ? QStringLiteral(">AA\\.AAA\\.AAA\\/AAAA\\-00;1;_")
                                            : QStringLiteral("000\\.000\\.000\\-00;1;_"));
            // Raw digits fill in order: "12345678901" under the CPF mask becomes "123.456.789-01".
            mascaraCodigo->setTexto(escolha.codigo);
            // Only category 0 builds its document list here.
            if (cat == 0)
                MontarDocumentos();
            GravarCampos();
            ArquivoIni &ini = arq();
            // Kind and category are written only after GravarCampos has gone through.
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
        // Reached only when the whole first store succeeded.
        if (p)
            p->zerarRespConfirmado();
    }

    // Read back from the file in both branches, so a stored registration uses the category it was
    // saved with.
    const int categoria = lerInteiro(arq(), QStringLiteral("SISTEMA"), QStringLiteral("Categoria"));
    // concluir runs only after the reads, so a failure before it leaves the loading writes out of
    // the file.
    if (grupo)
        grupo->concluir();
    if (p)
        p->definirCategoria(categoria);
    voltarFoco(editRazaoSocial);
    MostrarTipoCadastro();
}

void TfrmCadastro::showEvent(QShowEvent *e)
{
    // The title is emptied on every show.
    setWindowTitle(QString());
    QWidget::showEvent(e);
}

void TfrmCadastro::closeEvent(QCloseEvent *e)
{
    executarProtegido([this] {
        // m_fechado makes a second close event skip the teardown; the event is accepted either
        // way.
        if (m_fechado)
            return;
        m_fechado = true;
        // The file handle is closed before the host's commands go off and fechado is emitted.
        FecharIni();
        DesabilitarComandos();
        emit fechado();
    });
    e->accept();
}

// ---------------------------------------------------------------------------
// Commands of the form

void TfrmCadastro::linkAtividadesClick()
{
    // The shared lookup settings point at the activities reference file, with lookup type 2.
    consulta.arqReferencia = QStringLiteral("Atividade.txt");
    consulta.tipoConsulta = 2;
    auto *d = new TfrmFornecimento(this, &consulta);
    // Modal; the dialog gets the member consulta by address and is deleted once exec returns.
    d->exec();
    delete d;
    // Emitted however the dialog was closed.
    emit gravado();
}

void TfrmCadastro::botaoImprimirDocumentosClick()
{
    if (m_hospede)
        m_hospede->ImprimirRelacaoDocumentos();
}

void TfrmCadastro::linkEntidadesVinculadasClick()
{
    // The clicked badge turns white with lavender text, then focus moves to the first field of the
    // entities frame.
    linkEntidadesVinculadas->setStyleSheet(QStringLiteral(
        "QLabel { background-color: rgb(255,255,255); color: rgb(128,128,255); border-radius: 8px; }"));
    editEntidadeFiscalizadora->setFocus(Qt::MouseFocusReason);
}
