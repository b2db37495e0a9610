#include "shell/Inicio.h"

#include "shell/JanelasAtuais.h"
#include "shell/TfrmAjuda.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmRespInfor.h"
#include "shell/TSplash.h"

#include "app/Ambiente.h"
#include "app/TfrmMensagem.h"
#include "app/TravaCadastro.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

std::unique_ptr<TravaCadastro> reservarCadastro()
{
    auto trava = std::make_unique<TravaCadastro>(Ambiente::arquivoCadastro());
    if (!trava->ocupadaPorOutro())
        return trava;
    const QString texto = QStringLiteral("O cadastro já está aberto em outra janela do Tabrel.");
    // UTF-8, as the command-line modes write (on Windows too).
    std::fprintf(stderr, "tabrel: %s\n", texto.toUtf8().constData());
    std::fflush(stderr);
    TfrmMensagem::mostrar(nullptr, QStringLiteral("Atenção"), texto, 1);
    return nullptr;
}

TfrmPrincipal *iniciarJanelas()
{
    // Splash, shown and painted at once.
    auto splash = std::make_unique<TSplash>();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    // Main window; its creation holds the splash on screen.
    auto *principal = new TfrmPrincipal;

    principal->mostrarInicial();
    frmRespInfor = new TfrmRespInfor(principal);

    // A missing help file is reported while the help window is created, so
    // the splash (always on top) must be out of the way of that message.
    splash->hide();
    frmAjuda = new TfrmAjuda(principal);
    splash.reset();

    principal->showMaximized();
    return principal;
}
