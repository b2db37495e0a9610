#pragma once
// Main window: multiple-document frame with the menu, the tool bar, the
// program-wide flags, the message dialog operation, the central error
// handler, the registration-file commands and the reference-file readers.
#include "app/Protecao.h"
#include "form/HospedeCadastro.h"
#include "form/TfrmPendencias.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class ArquivoIni;
class TfrmCadastro;
class TfrmRespInfor;
class TfrmPendencias;

class TfrmPrincipal : public QMainWindow, public HospedeCadastro {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    // Flags that cross window boundaries; all start at 0.
    int novoCadastro = 0;
    int tpCad = 0;
    int categoria = 0;
    int modoImpressao = 0;
    int respConfirmado = 0;

    // Tool bar and its items (left to right), the supply-type label.
    QToolBar *barraFerramentas = nullptr;
    QAction *barraAbrir = nullptr;
    QAction *barraFechar = nullptr;
    QAction *barraLimpar = nullptr;
    QAction *barraImprimir = nullptr;
    QAction *barraSalvarEmDisco = nullptr;
    QAction *barraSair = nullptr;
    QLabel *rotuloTipoFornecimento = nullptr;

    // Menu items.
    QAction *menuAbrir = nullptr;
    QAction *menuFechar = nullptr;
    QAction *menuImprimir = nullptr;
    QAction *menuSalvarEmDisco = nullptr;
    QAction *menuSair = nullptr;
    QAction *menuLimpar = nullptr;
    QAction *menuAjudaTabrel = nullptr;
    QAction *menuSobre = nullptr;
    QAction *menuPendencias = nullptr;   // "&Pendências…" (F8)

    QMdiArea *mdiArea = nullptr;

    // Notice (tipo 1: Ok) or question (tipo 2: Ok/Cancel). Returns 1 for Ok,
    // 2 for Cancel.
    int Mensagem(const QString &titulo, const QString &texto, int tipo);

    // Central error handler (Protecao::tratarErro): a bad value of the
    // registration file is named, other conversion errors show the
    // documents-date text, anything else the unexpected-error text.
    void tratarErro(std::exception_ptr erro);
    // Runs f; an exception that leaves it goes to tratarErro. Every slot of
    // every window runs its body through this.
    void protegido(const std::function<void()> &f);

    // The main window's own short-lived handle on the registration file.
    void AbrirIni();
    void FecharIni();
    ArquivoIni *ini() const { return m_ini.get(); }
    void ReiniciarCadastro();
    void ApagarSecoes(const QString &nome, const QString &qtde);

    // Commands.
    void spiNovoClick();
    void spiFecharClick();
    void spiLimparClick();
    void spiImprimirClick();
    void spiSalvaremDiscoClick();
    void Sair1Click();
    void Sobre1Click();
    void Sobre3Click();

    // Children of the frame: the background child and the registration form
    // are shown maximised inside mdiArea.
    void mostrarInicial();                 // creates a new background child
    void mostrarCadastro(TfrmCadastro *f); // shows the form and activates it once
    // True when the active child carries the marker 1000.
    bool cadastroAtivo() const;

    // Printouts (registration sheet and required-documents list).
    void ImprimirFicha();
    void ImprimirRelacaoDocumentos() override;

    // The window of pending items, beside the open form (one at a time).
    void abrirPendencias();
    TfrmPendencias *pendencias() const { return m_pendencias; }

    // What the registration form asks of its host.
    void cadastroCriado(TfrmCadastro *form) override;
    void comandosCadastroAberto(bool aberto) override;
    void MostrarTipoCadastro(const QString &codTpCad) override;
    void esconderTipoCadastro() override;
    int valorNovoCadastro() const override { return novoCadastro; }
    void definirCategoria(int c) override { categoria = c; }
    void zerarRespConfirmado() override { respConfirmado = 0; }
    EscolhaTipoCadastro escolhaTipo() const override;
    DadosResponsavel responsavel() const override;

    // Start-up hold of the splash: waits until tique()/1000 has grown by 3
    // over its value at entry, never longer than 3 s of ticks even when the
    // 32-bit counter wraps. pausa() runs between two readings (no message
    // processing). Returns the milliseconds waited, as the counter saw them.
    static std::uint32_t esperarSplash(const std::function<std::uint32_t()> &tique,
                                       const std::function<void()> &pausa);
    // The system's millisecond tick counter, 32 bits wide.
    static std::uint32_t tiqueSistema();

    // The end of the session or a termination signal: stores the open form
    // without asking anything (nobody may be there to answer). A refused
    // store is written to the standard error output. False when it failed.
    bool gravarParaEncerrar();

    // Closes the registration form (its subwindow) without storing it.
    // False when the form refused to close.
    bool fecharCadastro();
    // Stores the form before "Fechar" or the exit leaves it. A refused store
    // is reported, then the user is asked whether to leave anyway (losing
    // what the file could not take). True when the caller may go on.
    bool gravarAntesDeDeixar();
    // Copies the registration file to Vilgo.anterior.ini beside it before
    // "Limpar" erases it. Throws ErroEscrita when the copy is refused.
    void guardarCadastroAnterior();
    // Drops a form whose first activation failed before it was shown, and
    // brings the background child back.
    void descartarCadastro(TfrmCadastro *f);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void iniciarImpressaoOuGravacao(int modo, const QString &prefixoPendencias);
    void criarAcoes();
    void criarMenu();
    void criarBarra();
    void abrirTipoCadastro();

    std::unique_ptr<ArquivoIni> m_ini;
    QPointer<TfrmRespInfor> m_respDoCadastro;   // the open form's own
    QPointer<TfrmPendencias> m_pendencias;
    bool m_saindo = false;
};
