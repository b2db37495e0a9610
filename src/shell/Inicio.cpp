#include "shell/Inicio.h"

#include "shell/JanelasAtuais.h"
#include "shell/TfrmAjuda.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmRespInfor.h"
#include "shell/TSplash.h"

#include <QCoreApplication>
#include <memory>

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
