#include "shell/TfrmPrincipal.h"
#include "shell/Imagens.h"

#include "data/ArquivoIni.h"
#include "data/Erros.h"
#include "data/LeituraNumerica.h"
#include "form/TfrmCadastro.h"
#include "app/Ambiente.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmAjuda.h"
#include "shell/TfrmFiltraCadastro.h"
#include "form/TfrmPendencias.h"
#include "shell/TfrmInicial.h"
#include "app/Janelas.h"
#include "app/Protecao.h"
#include "app/TfrmMensagem.h"
#include "shell/TfrmRespInfor.h"
#include "shell/TfrmSobre.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <QSessionManager>
#include <thread>

namespace {
// Releases the main window's file handle however a command ends.
struct FecharIniAoSair {
    TfrmPrincipal *w;
    ~FecharIniAoSair() { w->FecharIni(); }
};

}

// ---------------------------------------------------------------- creation

std::uint32_t TfrmPrincipal::tiqueSistema()
{
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint32_t TfrmPrincipal::esperarSplash(const std::function<std::uint32_t()> &tique,
                                           const std::function<void()> &pausa)
{
    const std::uint32_t inicio = tique();
    const std::uint32_t segundo = inicio / 1000;
    for (;;) {
        const std::uint32_t agora = tique();
        // Unsigned difference: right across a wrap of the counter.
        const std::uint32_t passou = agora - inicio;
        if (passou >= 3000)
            return passou;
        if (agora / 1000 >= segundo && agora / 1000 - segundo >= 3)
            return passou;
        pausa();
    }
}

TfrmPrincipal::TfrmPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    frmPrincipal = this;
    Protecao::definirJanelaPrincipal(
        this, [this](const QString &titulo, const QString &texto, int tipo) { return Mensagem(titulo, texto, tipo); });

    if (Ambiente::esperaInicial())
        esperarSplash(&TfrmPrincipal::tiqueSistema,
                      [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });

    setWindowTitle(QStringLiteral("Tabrel - Ficha Eletrônica de Cadastro"));
    setWindowIcon(Imagens::icone(QStringLiteral("tabrel.png")));

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(192, 192, 192));
    setCentralWidget(mdiArea);

    criarAcoes();
    criarBarra();
    criarMenu();

    // Logging out or shutting down: the session manager asks first, and the
    // field being typed must reach the file before the program is ended.
    connect(
        qApp, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager &) { gravarParaEncerrar(); }, Qt::DirectConnection);

    resize(605, 464);
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - QPoint(605 / 2, 464 / 2));
}

TfrmPrincipal::~TfrmPrincipal()
{
    // Children go before the flags and references they read.
    if (mdiArea)
        mdiArea->closeAllSubWindows();
}

void TfrmPrincipal::criarAcoes()
{
    auto acao = [this](QAction *&a, const char *nome, const QString &texto, const QString &dica,
                       const QString &imagem) {
        a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        if (!dica.isNull())
            a->setToolTip(dica);
        a->setStatusTip(QString());
        if (!imagem.isEmpty())
            a->setIcon(Imagens::icone(imagem));
    };
    // Tool-bar items.
    acao(barraAbrir, "spiNovo", QStringLiteral("Abrir Cadastro"), QStringLiteral("Abrir Cadastro"), QStringLiteral("abrir.png"));
    acao(barraFechar, "spiFechar", QStringLiteral("Fechar"), QStringLiteral("Fechar"), QStringLiteral("fechar.png"));
    acao(barraLimpar, "spiLimpar", QStringLiteral("Limpar"), QStringLiteral("Limpar"), QStringLiteral("limpar.png"));
    acao(barraImprimir, "spiImprimir", QStringLiteral("Imprimir Ficha de Informações para Cadastro"),
         QStringLiteral("Imprimir Ficha de Informações para Cadastro"), QStringLiteral("imprimir.png"));
    acao(barraSalvarEmDisco, "spiSalvaremDisco", QStringLiteral("Salvar em Disco"), QStringLiteral("Salvar em Disco"),
         QStringLiteral("salvar.png"));
    // The exit item's hint is its own name (short part only).
    acao(barraSair, "spiSair", QStringLiteral("spiSair"), QStringLiteral("spiSair"), QStringLiteral("sair.png"));

    // Menu items.
    acao(menuAbrir, "Novo1", QStringLiteral("&Abrir"), {}, {});
    acao(menuFechar, "Fechar1", QStringLiteral("&Fechar"), {}, {});
    acao(menuImprimir, "Imprimir1", QStringLiteral("&Imprimir Ficha de Informações para Cadastro"), {}, {});
    acao(menuSalvarEmDisco, "SalvaremDisco", QStringLiteral("&Salvar em Disco"), {}, {});
    acao(menuSair, "Sair1", QStringLiteral("Sa&ir"), {}, {});
    acao(menuLimpar, "Limpar1", QStringLiteral("&Limpar"), {}, {});
    acao(menuAjudaTabrel, "Sobre1", QStringLiteral("&Ajuda do Tabrel"), {}, {});
    acao(menuSobre, "Sobre3", QStringLiteral("&Sobre"), {}, {});
    acao(menuPendencias, "Pendencias1", QStringLiteral("&Pendências…"), {}, {});
    menuPendencias->setShortcut(QKeySequence(Qt::Key_F8));

    // No-registration state.
    for (QAction *a : {barraFechar, barraLimpar, barraImprimir, barraSalvarEmDisco, menuFechar, menuLimpar, menuImprimir, menuSalvarEmDisco, menuPendencias})
        a->setEnabled(false);

    connect(barraAbrir, &QAction::triggered, this, &TfrmPrincipal::spiNovoClick);
    connect(barraFechar, &QAction::triggered, this, &TfrmPrincipal::spiFecharClick);
    connect(barraLimpar, &QAction::triggered, this, &TfrmPrincipal::spiLimparClick);
    connect(barraImprimir, &QAction::triggered, this, &TfrmPrincipal::spiImprimirClick);
    connect(barraSalvarEmDisco, &QAction::triggered, this, &TfrmPrincipal::spiSalvaremDiscoClick);
    connect(menuSair, &QAction::triggered, this, &TfrmPrincipal::Sair1Click);
    connect(menuAjudaTabrel, &QAction::triggered, this, &TfrmPrincipal::Sobre1Click);
    connect(menuSobre, &QAction::triggered, this, &TfrmPrincipal::Sobre3Click);
    connect(menuPendencias, &QAction::triggered, this, &TfrmPrincipal::abrirPendencias);

    // A menu item runs its tool-bar twin; the exit item is the other way round.
    connect(menuAbrir, &QAction::triggered, barraAbrir, &QAction::trigger);
    connect(menuFechar, &QAction::triggered, barraFechar, &QAction::trigger);
    connect(menuImprimir, &QAction::triggered, barraImprimir, &QAction::trigger);
    connect(menuSalvarEmDisco, &QAction::triggered, barraSalvarEmDisco, &QAction::trigger);
    connect(menuLimpar, &QAction::triggered, barraLimpar, &QAction::trigger);
    connect(barraSair, &QAction::triggered, menuSair, &QAction::trigger);
}

void TfrmPrincipal::criarBarra()
{
    barraFerramentas = new QToolBar(this);
    barraFerramentas->setObjectName(QStringLiteral("spbFerramenta"));
    barraFerramentas->setMovable(false);
    barraFerramentas->setFloatable(false);
    barraFerramentas->setFixedHeight(31);
    barraFerramentas->setContextMenuPolicy(Qt::PreventContextMenu);
    barraFerramentas->toggleViewAction()->setVisible(false);
    barraFerramentas->setContentsMargins(0, 0, 0, 0);
    if (QLayout *l = barraFerramentas->layout()) {
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
    }
    addToolBar(Qt::TopToolBarArea, barraFerramentas);

    // The items stand at fixed lefts with gaps between the groups, so they
    // sit on one panel placed by hand rather than in the tool bar's layout.
    auto *painel = new QWidget(barraFerramentas);
    painel->setObjectName(QStringLiteral("pnlFerramenta"));
    painel->setMinimumSize(200, 31);
    painel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const struct {
        QAction *a;
        int esquerda;
    } itens[] = {{barraAbrir, 3}, {barraFechar, 28}, {barraLimpar, 53},
                 {barraImprimir, 93}, {barraSalvarEmDisco, 118}, {barraSair, 158}};
    for (const auto &i : itens) {
        auto *b = new QToolButton(painel);
        b->setObjectName(i.a->objectName());
        b->setDefaultAction(i.a);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(20, 20));
        b->setGeometry(i.esquerda, 3, 25, 25);
    }

    rotuloTipoFornecimento = new QLabel(painel);
    rotuloTipoFornecimento->setObjectName(QStringLiteral("Label1"));
    QPalette pal = rotuloTipoFornecimento->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 128, 0));
    rotuloTipoFornecimento->setPalette(pal);
    // Inside the tool bar a label would take the bar's button colours.
    rotuloTipoFornecimento->setForegroundRole(QPalette::WindowText);
    rotuloTipoFornecimento->setGeometry(467, 8, 300, 16);
    rotuloTipoFornecimento->hide();

    barraFerramentas->addWidget(painel);
}

void TfrmPrincipal::criarMenu()
{
    QMenuBar *barra = menuBar();
    barra->setObjectName(QStringLiteral("MenuPrincipal"));

    QMenu *arquivo = barra->addMenu(QStringLiteral("&Arquivo"));
    arquivo->setObjectName(QStringLiteral("Arquivo1"));
    arquivo->addAction(menuAbrir);
    arquivo->addAction(menuFechar);
    arquivo->addSeparator()->setObjectName(QStringLiteral("N1"));
    arquivo->addAction(menuImprimir);
    arquivo->addAction(menuSalvarEmDisco);
    arquivo->addSeparator()->setObjectName(QStringLiteral("N3"));
    arquivo->addAction(menuSair);

    QMenu *editar = barra->addMenu(QStringLiteral("&Editar"));
    editar->setObjectName(QStringLiteral("Editar1"));
    editar->addAction(menuLimpar);
    editar->addAction(menuPendencias);

    QMenu *ajuda = barra->addMenu(QStringLiteral("&Ajuda"));
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    ajuda->addAction(menuAjudaTabrel);
    ajuda->addSeparator()->setObjectName(QStringLiteral("Sobre2"));
    ajuda->addAction(menuSobre);

    // F10 opens the menu: Alt and a letter may belong to the open
    // registration form ("Documentos &Exigidos" takes Alt+E).
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("atalhoMenu"));
    connect(f10, &QShortcut::activated, this, [barra] {
        if (!barra->actions().isEmpty())
            barra->setActiveAction(barra->actions().constFirst());
    });
}

// ------------------------------------------------------ messages and errors

int TfrmPrincipal::Mensagem(const QString &titulo, const QString &texto, int tipo)
{
    return TfrmMensagem::mostrar(this, titulo, texto, tipo, &frmMensagem);
}

void TfrmPrincipal::tratarErro(std::exception_ptr erro) { Protecao::tratarErro(erro); }

void TfrmPrincipal::protegido(const std::function<void()> &f)
{
    try {
        f();
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

// --------------------------------------------------------- registration file

void TfrmPrincipal::AbrirIni()
{
    m_ini = std::make_unique<ArquivoIni>(Ambiente::arquivoCadastro());
}

void TfrmPrincipal::FecharIni()
{
    m_ini.reset();
}

void TfrmPrincipal::ReiniciarCadastro()
{
    if (!m_ini)
        AbrirIni();
    const QString sistema = QStringLiteral("SISTEMA");
    // A count that is not a number stops the clear at that count, and the
    // message names it.
    const auto qtde = [this, &sistema](const char *chave) {
        const std::optional<int> n = lerContagem(*m_ini, sistema, QLatin1String(chave));
        return n ? QString::number(*n) : QString();
    };
    for (const char *secao : {"FORNECEDOR", "ENDERECO", "FAX", "OUTROSCONTATOS", "ENTFISC", "TEL", "CEL", "DADOSRESP"})
        m_ini->removerSecao(QLatin1String(secao));
    ApagarSecoes(QStringLiteral("ATIVIDADE"), qtde("QtdeAtiv"));
    ApagarSecoes(QStringLiteral("ENTCLASSE"), qtde("QtdeEntClass"));
    ApagarSecoes(QStringLiteral("SOCIO"), qtde("QtdeSocio"));
    ApagarSecoes(QStringLiteral("PAE"), qtde("QtdePAE"));
    ApagarSecoes(QStringLiteral("REPRE"), QStringLiteral("2"));
    ApagarSecoes(QStringLiteral("DOCS"), qtde("QtdeDocs"));
    m_ini->removerSecao(sistema);
}

void TfrmPrincipal::ApagarSecoes(const QString &nome, const QString &qtde)
{
    if (!m_ini)
        AbrirIni();
    m_ini->removerSecoesNumeradas(nome, qtde);
}

// ------------------------------------------------------------------ commands

void TfrmPrincipal::abrirTipoCadastro()
{
    if (frmFiltraCadastro)
        frmFiltraCadastro->deleteLater();
    auto *dlg = new TfrmFiltraCadastro(this);
    frmFiltraCadastro = dlg;
    dlg->exec();
}

void TfrmPrincipal::spiNovoClick()
{
    protegido([this] {
        novoCadastro = 0;
        const QString caminho = Ambiente::arquivoCadastro();
        if (!QFile::exists(caminho)) {
            novoCadastro = 1;
            abrirTipoCadastro();
            return;
        }
        QString codigo;
        {
            AbrirIni();
            FecharIniAoSair fechar{this};
            const QStringList secoes = m_ini->listarSecoes();
            if (!secoes.contains(QStringLiteral("FORNECEDOR"), Qt::CaseInsensitive)) {
                FecharIni();
                novoCadastro = 1;
                abrirTipoCadastro();
                return;
            }
            codigo = m_ini->lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo")).trimmed();
        }
        // A stored registration: the type dialog is never shown, it only
        // carries the category to the form.
        if (frmFiltraCadastro)
            frmFiltraCadastro->deleteLater();
        auto *dlg = new TfrmFiltraCadastro(this);
        frmFiltraCadastro = dlg;
        dlg->categoria = codigo.length() > 14 ? 1 : 0;

        auto *f = new TfrmCadastro(this);
        frmCadastro = f;
        try {
            f->ativar();
        } catch (...) {
            // A registration that does not load is not opened: no half-loaded
            // form stays behind, and the error is reported once, below.
            descartarCadastro(f);
            throw;
        }
        mostrarCadastro(f);
    });
}

void TfrmPrincipal::descartarCadastro(TfrmCadastro *f)
{
    // Not yet in the frame: closing it releases its handle and returns the
    // commands to the no-registration state.
    f->close();
    if (frmCadastro == f)
        frmCadastro = nullptr;
    delete f;
    // Creating the form closed the background child (its deletion may
    // still be pending).
    if (!frmInicial || !frmInicial->isVisible())
        mostrarInicial();
}

bool TfrmPrincipal::fecharCadastro()
{
    QPointer<TfrmCadastro> f = frmCadastro.data();
    if (!f)
        return true;
    auto *janela = qobject_cast<QMdiSubWindow *>(f->parentWidget());
    const bool fechou = janela ? janela->close() : f->close();
    if (!fechou)
        return false;
    // A subwindow that is merely hidden would keep the form around.
    if (janela && f)
        janela->deleteLater();
    if (frmCadastro == f)
        frmCadastro = nullptr;
    return true;
}

bool TfrmPrincipal::gravarAntesDeDeixar()
{
    if (!frmCadastro)
        return true;
    try {
        frmCadastro->GravarCampos();
        return true;
    } catch (...) {
        tratarErro(std::current_exception());
    }
    return Mensagem(QStringLiteral("Atenção"),
                    QStringLiteral("Não foi possível gravar o cadastro. Deseja sair mesmo assim? "
                                   "O conteúdo do último campo editado será perdido."),
                    2)
        == 1;
}

void TfrmPrincipal::guardarCadastroAnterior()
{
    const QString origem = Ambiente::arquivoCadastro();
    if (!QFile::exists(origem))
        return; // nothing stored yet, nothing to keep
    // The same copy as "Salvar em Disco": atomic, then read back.
    const QString copia = Ambiente::arquivoCadastroAnterior();
    QString motivo;
    if (!ArquivoIni::copiar(origem, copia, &motivo))
        throw ErroEscrita(QDir::toNativeSeparators(copia), motivo);
}

void TfrmPrincipal::spiFecharClick()
{
    protegido([this] {
        if (!frmCadastro)
            return;
        if (!gravarAntesDeDeixar())
            return;
        if (!fecharCadastro())
            return;
        mostrarInicial();
    });
}

void TfrmPrincipal::spiLimparClick()
{
    protegido([this] {
        if (Mensagem(QStringLiteral("Atenção"),
                     QStringLiteral("Deseja mesmo limpar todos os campos e reiniciar o Cadastro ? "
                                    "Uma cópia do cadastro atual será guardada em ")
                         + QDir::toNativeSeparators(Ambiente::arquivoCadastroAnterior()) + QStringLiteral("."),
                     2)
            != 1)
            return;
        // A way back first: without it the clear does not start.
        guardarCadastroAnterior();
        if (!fecharCadastro())
            return;
        {
            AbrirIni();
            FecharIniAoSair fechar{this};
            ReiniciarCadastro();
        }
        mostrarInicial();
        spiNovoClick();
    });
}

void TfrmPrincipal::Sair1Click()
{
    close();
}

void TfrmPrincipal::Sobre1Click()
{
    protegido([this] {
        auto *ajuda = new TfrmAjuda(this);
        frmAjuda = ajuda;
        ajuda->exec();
    });
}

void TfrmPrincipal::Sobre3Click()
{
    protegido([this] {
        auto *sobre = new TfrmSobre(this);
        frmSobre = sobre;
        sobre->exec();
    });
}

bool TfrmPrincipal::gravarParaEncerrar()
{
    if (!cadastroAtivo())
        return true;
    try {
        frmCadastro->GravarCampos();
        return true;
    } catch (const ErroPrograma &e) {
        std::fprintf(stderr, "tabrel: %s\n", e.texto().toUtf8().constData());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tabrel: %s\n", e.what());
    }
    return false;
}

void TfrmPrincipal::closeEvent(QCloseEvent *e)
{
    // Refused unless the user confirms. A refused final store is reported
    // and then the user may still leave: no state ever keeps the program
    // from ending.
    e->ignore();
    protegido([this, e] {
        if (Mensagem(QStringLiteral("Atenção"), QStringLiteral("Deseja sair do Programa ?"), 2) != 1)
            return;
        if (cadastroAtivo() && !gravarAntesDeDeixar())
            return;
        m_saindo = true;
        e->accept();
    });
}

// ---------------------------------------------------------------- children

namespace {
QMdiSubWindow *filhoMaximizado(QMdiArea *area, QWidget *w)
{
    // A child without title bar or caption buttons, filling the frame.
    QMdiSubWindow *janela = area->addSubWindow(w, Qt::SubWindow | Qt::FramelessWindowHint);
    janela->setObjectName(w->objectName() + QStringLiteral("Janela"));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setWindowTitle(QString());
    // A frame without a title is no control to land on: Tab and the mouse
    // go to the child's fields.
    janela->setFocusPolicy(Qt::NoFocus);
    janela->setSystemMenu(nullptr);
    janela->showMaximized();
    return janela;
}
}

void TfrmPrincipal::mostrarInicial()
{
    auto *inicial = new TfrmInicial;
    frmInicial = inicial;
    filhoMaximizado(mdiArea, inicial);
    inicial->show();
}

void TfrmPrincipal::mostrarCadastro(TfrmCadastro *f)
{
    if (!f)
        return;
    // Creating the form closes the background child; make sure of it.
    if (frmInicial) {
        if (auto *janela = qobject_cast<QMdiSubWindow *>(frmInicial->parentWidget()))
            janela->close();
        else
            frmInicial->close();
    }
    QMdiSubWindow *janela = filhoMaximizado(mdiArea, f);
    f->setWindowTitle(QString());
    f->show();
    mdiArea->setActiveSubWindow(janela);
    f->FormActivate();
}

bool TfrmPrincipal::cadastroAtivo() const
{
    if (!frmCadastro || !mdiArea)
        return false;
    QMdiSubWindow *janela = mdiArea->currentSubWindow();
    if (!janela)
        janela = mdiArea->activeSubWindow();
    if (janela && janela->widget() == frmCadastro.data())
        return TfrmCadastro::Tag == 1000;
    // The frame holds one child at a time: the form, if it is in the frame.
    return mdiArea->subWindowList().size() == 1
        && mdiArea->subWindowList().first()->widget() == frmCadastro.data()
        && TfrmCadastro::Tag == 1000;
}

// ------------------------------------------------------ print and save to disk

// Both commands refuse while mandatory items are missing, and then either
// go straight on (a save confirmed the responsible person) or ask for it.
void TfrmPrincipal::iniciarImpressaoOuGravacao(int modo, const QString &prefixoPendencias)
{
    modoImpressao = modo;
    if (!frmCadastro)
        return;
    const QString pendencias = frmCadastro->VerificarPendencias();
    if (!pendencias.isEmpty()) {
        // The refusal also offers the list of items that takes the user to
        // each field.
        if (Mensagem(QStringLiteral("Aviso"), prefixoPendencias + pendencias, TfrmMensagem::AvisoComPendencias) == 4)
            abrirPendencias();
        return;
    }
    if (!frmRespInfor)
        frmRespInfor = new TfrmRespInfor(frmCadastro);
    // A confirmed save skips the dialog, but only while the dialog that
    // holds the confirmed data is the current one.
    if (respConfirmado == 1 && frmRespInfor->confirmado) {
        if (modo == 1)
            ImprimirFicha();
        else
            frmRespInfor->botaoOkClick();
        return;
    }
    frmRespInfor->exec();
}

void TfrmPrincipal::spiImprimirClick()
{
    protegido([this] {
        iniciarImpressaoOuGravacao(
            1, QStringLiteral("A impressão não pode ser efetuada Agora, devido à existência de pendência(s). "
                              "Você não preencheu o(s) campo(s): "));
    });
}

void TfrmPrincipal::spiSalvaremDiscoClick()
{
    protegido([this] {
        iniciarImpressaoOuGravacao(
            0, QStringLiteral("O Arquivo não pode ser salvo Agora, devido à existência de pendência(s). "
                              "Você não preencheu o(s) campo(s): "));
    });
}

// ------------------------------------------------- host of the registration form

void TfrmPrincipal::cadastroCriado(TfrmCadastro *form)
{
    // The form's own responsible-person dialog; the type dialog object stays
    // (its number, supply type and category are read on activation).
    frmRespInfor = new TfrmRespInfor(form);
    m_respDoCadastro = frmRespInfor;
    // A stored registration keeps its responsible person: the dialog starts
    // with what the file holds, so every store writes it back unchanged.
    if (novoCadastro == 0 && form->ini()) {
        const ArquivoIni &ini = *form->ini();
        const QString secao = QStringLiteral("DADOSRESP");
        frmRespInfor->editNome->setText(ini.lerTexto(secao, QStringLiteral("Nome")));
        frmRespInfor->editCargo->setText(ini.lerTexto(secao, QStringLiteral("Cargo")));
        frmRespInfor->editLocalData->setText(ini.lerTexto(secao, QStringLiteral("LocDT")));
    }
    if (frmFiltraCadastro)
        frmFiltraCadastro->hide();
    if (frmInicial) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(frmInicial->parentWidget()))
            sub->close();
        else
            frmInicial->close();
    }
    frmCadastro = form;
}

void TfrmPrincipal::comandosCadastroAberto(bool aberto)
{
    barraAbrir->setEnabled(!aberto);
    menuAbrir->setEnabled(!aberto);
    for (QAction *a : {barraFechar, menuFechar, barraLimpar, menuLimpar, barraImprimir, menuImprimir,
                       barraSalvarEmDisco, menuSalvarEmDisco, menuPendencias})
        a->setEnabled(aberto);
}

void TfrmPrincipal::MostrarTipoCadastro(const QString &codTpCad)
{
    QLabel *l = rotuloTipoFornecimento;
    if (codTpCad == QLatin1String("0"))
        l->setText(QStringLiteral("Fornecedor de Bens"));
    else if (codTpCad == QLatin1String("1"))
        l->setText(QStringLiteral("Fornecedor de Serviços"));
    else if (codTpCad == QLatin1String("2"))
        l->setText(QStringLiteral("Fornecedor de Bens e de Serviços"));
    // Silver with green text, drawn so on the tool bar too.
    Janelas::pintarRotulo(l, QColor(192, 192, 192), QColor(0, 128, 0));
    QFont f = l->font();
    f.setItalic(true);
    l->setFont(f);
    l->adjustSize();
    l->move(620, l->y());
    l->show();
    l->raise();
}

void TfrmPrincipal::esconderTipoCadastro() { rotuloTipoFornecimento->hide(); }

EscolhaTipoCadastro TfrmPrincipal::escolhaTipo() const
{
    EscolhaTipoCadastro e;
    if (TfrmFiltraCadastro *d = frmFiltraCadastro) {
        e.tpCad = d->tpCad;
        e.categoria = d->categoria;
        if (d->editCodigo)
            e.codigo = d->editCodigo->text();
    }
    return e;
}

DadosResponsavel TfrmPrincipal::responsavel() const
{
    DadosResponsavel r;
    if (TfrmRespInfor *d = m_respDoCadastro) {
        r.nome = d->editNome->text();
        r.cargo = d->editCargo->text();
        r.localData = d->editLocalData->text();
    }
    return r;
}

// ------------------------------------------------------------ pending items

void TfrmPrincipal::abrirPendencias()
{
    protegido([this] {
        if (!frmCadastro)
            return;
        if (!m_pendencias) {
            m_pendencias = new TfrmPendencias(frmCadastro, this);
            m_pendencias->setAttribute(Qt::WA_DeleteOnClose);
        } else {
            m_pendencias->atualizar();
        }
        m_pendencias->show();
        m_pendencias->raise();
        m_pendencias->activateWindow();
    });
}
