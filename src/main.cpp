// Start-up: the command-line modes (no window) when asked for; otherwise
// splash, main window (which holds the splash for 2-3 seconds), background
// child, responsible-person dialog, help window, then the message loop.
#include "app/Aplicacao.h"
#include "linhacomando/LinhaComando.h"
#include "shell/Imagens.h"
#include "shell/Inicio.h"
#include "shell/TfrmPrincipal.h"

#include <QIcon>
#include <cstdio>
#include <cstdlib>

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
    // The command-line modes need no display: they are told apart first.
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const Comando comando = LinhaComando::analisar(argumentos);
    if (comando.modo != Comando::Modo::Janelas)
        return LinhaComando::rodar(argc, argv, comando);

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

    // 2 to 8: splash, main window, background child, hidden dialogs,
    // main window maximised; then the message loop.
    TfrmPrincipal *principal = iniciarJanelas();
    const int codigo = app.exec();
    delete principal;
    return codigo;
}
