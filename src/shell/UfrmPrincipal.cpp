// Placeholder: replaced by the main window.
#include "shell/UfrmPrincipal.h"
#include "data/ArquivoIni.h"
#include <QCloseEvent>
#include "shell/Referencias.h"

// Runs f through the main window's protegido when one exists and calls it directly otherwise, so
// callers need not check frmPrincipal themselves.
void executarProtegido(const std::function<void()> &f)
{
    if (frmPrincipal)
        frmPrincipal->protegido(f);
    else
        f();
}

TfrmPrincipal::TfrmPrincipal(QWidget *parent) : QMainWindow(parent) {}
TfrmPrincipal::~TfrmPrincipal() = default;
// Always answers 1 without showing anything, whatever title, text and kind are passed.
int TfrmPrincipal::Mensagem(const QString &, const QString &, int) { return 1; }
void TfrmPrincipal::tratarErro(std::exception_ptr) {}
// Calls f directly, so an exception from f is not caught here.
void TfrmPrincipal::protegido(const std::function<void()> &f) { f(); }
void TfrmPrincipal::AbrirIni() {}
void TfrmPrincipal::FecharIni() {}
void TfrmPrincipal::ReiniciarCadastro() {}
void TfrmPrincipal::ApagarSecoes(const QString &, const QString &) {}
void TfrmPrincipal::spiNovoClick() {}
void TfrmPrincipal::spiFecharClick() {}
void TfrmPrincipal::spiLimparClick() {}
void TfrmPrincipal::spiImprimirClick() {}
void TfrmPrincipal::spiSalvaremDiscoClick() {}
void TfrmPrincipal::Sair1Click() {}
void TfrmPrincipal::Sobre1Click() {}
void TfrmPrincipal::Sobre3Click() {}
void TfrmPrincipal::mostrarInicial() {}
void TfrmPrincipal::mostrarCadastro(TfrmCadastro *) {}
bool TfrmPrincipal::cadastroAtivo() const { return false; }
// Every close request is accepted.
void TfrmPrincipal::closeEvent(QCloseEvent *e) { e->accept(); }
