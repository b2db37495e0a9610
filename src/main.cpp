// Start-up: the command-line modes (no window) when asked for; otherwise
// splash, main window (which holds the splash for 2-3 seconds), background
// child, responsible-person dialog, help window, then the message loop.
#include "app/Ambiente.h"
#include "app/Aplicacao.h"
#include "app/MarcaExecucao.h"
#include "app/SinaisTermino.h"
#include "app/TravaCadastro.h"
#include "linhacomando/LinhaComando.h"
#include "shell/Imagens.h"
#include "shell/Inicio.h"
#include "shell/TfrmPrincipal.h"

#include <QIcon>
#include <QPointer>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#endif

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
    // Windows (and macOS) always have a desktop to show windows on.
    return false;
#endif
}

// The arguments after the program's name.
QStringList argumentosDe(int argc, char **argv)
{
    QStringList argumentos;
#ifdef Q_OS_WIN
    // argv is in the ANSI code page: a file name with a character outside
    // it ("Ł", CJK) arrives as "?". The wide command line keeps every
    // character; QCoreApplication::arguments() reads the same one.
    int n = 0;
    if (LPWSTR *largos = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 1; i < n; ++i)
            argumentos << QString::fromWCharArray(largos[i]);
        LocalFree(largos);
        return argumentos;
    }
#endif
    // Unix: file names are bytes, taken as the locale decodes them (the
    // inverse of what QFile does to open them).
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    return argumentos;
}
}

int main(int argc, char **argv)
{
    // Marks the program as running for the Windows installer, in every mode.
    const MarcaExecucao marca;

    // The command-line modes need no display: they are told apart first.
    const Comando comando = LinhaComando::analisar(argumentosDe(argc, argv));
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
    QGuiApplication::setDesktopFileName(QStringLiteral("br.com.tabrel.Tabrel"));
    QGuiApplication::setWindowIcon(Imagens::icone(QStringLiteral("tabrel.png")));
    Aplicacao::usarPortuguesDoBrasil();
    // Where the registration lives: the program folder, or the per-user
    // folder (named after the application) when the program folder is
    // read-only.
    Ambiente::decidirPastaCadastro();

    // One running copy per registration file.
    const std::unique_ptr<TravaCadastro> trava = reservarCadastro();
    if (!trava)
        return 1;

    // A termination signal (logout, shutdown, kill) stores the form the way
    // the exit command does, without asking, then ends the program. Caught
    // from here on; one that comes during start-up waits for the loop.
    SinaisTermino sinais;
    QPointer<TfrmPrincipal> principal;
    QObject::connect(&sinais, &SinaisTermino::terminacaoPedida, &app, [&principal] {
        if (principal)
            principal->gravarParaEncerrar();
        // Queued: a signal met during start-up ends the loop once it runs.
        // exit(), not quit(): quit() would close the main window, which
        // asks whether to leave.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });

    // 2 to 8: splash, main window, background child, hidden dialogs,
    // main window maximised; then the message loop.
    principal = iniciarJanelas();

    const int codigo = app.exec();
    delete principal.data();
    return codigo;
}
