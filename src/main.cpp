// Start-up: splash, main window (which holds the splash for 2-3 seconds),
// background child, responsible-person dialog, help window, then the
// message loop.
#include "shell/Aplicacao.h"
#include "shell/Imagens.h"
#include "shell/Referencias.h"
#include "shell/UfrmAjuda.h"
#include "shell/UfrmPrincipal.h"
#include "shell/UfrmRespInfor.h"
#include "shell/UfrmSplash.h"

#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
bool semTela()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    auto vazio = [](const char *nome) {
        const char *v = std::getenv(nome);
        return !v || !*v;
    };
    return vazio("DISPLAY") && vazio("WAYLAND_DISPLAY") && vazio("QT_QPA_PLATFORM");
#else
    return false;
#endif
}
}

int main(int argc, char **argv)
{
    if (semTela()) {
        std::fprintf(stderr,
                     "tabrel: nenhuma tela gráfica disponível (DISPLAY e WAYLAND_DISPLAY vazios); "
                     "rode-o sob Xvfb com: xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "tabrel");
        return 1;
    }

    // 1. Application and its title.
    Aplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ficha Eletrônica de Cadastro"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tabrel"));
    QGuiApplication::setWindowIcon(Imagens::icone(QStringLiteral("tabrel.png")));

    // 2. Splash, shown and painted at once.
    auto splash = std::make_unique<TSplash>();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    // 3. Main window; its creation holds the splash on screen.
    auto *principal = new TfrmPrincipal;

    // 4. Background child.
    principal->mostrarInicial();

    // 5. Responsible-person dialog, hidden.
    frmRespInfor = new TfrmRespInfor(principal);

    // 6. Help window, hidden. A missing help file is reported here, so the
    // splash (always on top) must be out of the way of that message.
    splash->hide();
    frmAjuda = new TfrmAjuda(principal);

    // 7. Splash gone.
    splash.reset();

    // 8. Main window maximised, message loop.
    principal->showMaximized();
    const int codigo = app.exec();
    delete principal;
    return codigo;
}
