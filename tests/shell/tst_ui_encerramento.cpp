// One running copy per registration file, and the form stored when the
// program is ended from outside (a termination signal, the session's end).
#include "../form/tst_ui_cadastro_apoio.h"

#include "app/Ambiente.h"
#include "app/SinaisTermino.h"
#include "app/TravaCadastro.h"
#include "shell/Inicio.h"

#include <QProcess>
#include <csignal>
#include <cstdio>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
constexpr char kPrograma[] = TABREL_BINARY_DIR "/tabrel.exe";
constexpr char kNomePrograma[] = "tabrel.exe";
// A window program on Windows: the session-end messages need its windows.
constexpr char kPlataforma[] = "windows";
#else
constexpr char kPrograma[] = TABREL_BINARY_DIR "/tabrel";
constexpr char kNomePrograma[] = "tabrel";
constexpr char kPlataforma[] = "offscreen";
#endif

// The real program, copied into the test's program folder so that it works
// on that folder's registration file.
QString copiarPrograma(const QString &pasta)
{
    const QString destino = QDir(pasta).filePath(QLatin1String(kNomePrograma));
    QFile::remove(destino);
    if (!QFile::copy(QLatin1String(kPrograma), destino))
        return {};
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return destino;
}

// Ends the program however the test leaves.
struct Processo : QProcess {
    ~Processo() override
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished();
        }
    }
};

void iniciar(QProcess &p, const QString &programa)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(kPlataforma));
    p.setProcessEnvironment(env);
    p.start(programa, {});
}

#ifdef Q_OS_WIN
// What Windows does at a logout: WM_QUERYENDSESSION to every top-level
// window of the process, then WM_ENDSESSION. Qt's windows appear a moment
// after the process starts. "" when every window took the messages.
QString encerrarSessao(const QProcess &p)
{
    struct Busca {
        DWORD pid;
        QList<HWND> janelas;
    } busca{DWORD(p.processId()), {}};
    if (!QTest::qWaitFor([&] {
            busca.janelas.clear();
            EnumWindows(
                [](HWND h, LPARAM l) -> BOOL {
                    auto *b = reinterpret_cast<Busca *>(l);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(h, &pid);
                    if (pid == b->pid)
                        b->janelas << h;
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&busca));
            return !busca.janelas.isEmpty();
        }, 20000))
        return QStringLiteral("no window");
    for (HWND h : busca.janelas) {
        DWORD_PTR aceita = 0;
        const LRESULT ok = SendMessageTimeoutW(h, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 20000, &aceita);
        // A window of the start-up (the splash) may be gone by now.
        if (!IsWindow(h))
            continue;
        if (!ok || !aceita) {
            wchar_t classe[128] = {};
            GetClassNameW(h, classe, 127);
            return QStringLiteral("WM_QUERYENDSESSION to %1: %2, answer %3, error %4")
                .arg(QString::fromWCharArray(classe)).arg(qint64(ok)).arg(qint64(aceita)).arg(GetLastError());
        }
    }
    for (HWND h : busca.janelas)
        PostMessageW(h, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    return {};
}
#endif

// Ends a running copy the way the session's end does: SIGTERM on Unix, the
// session-end messages on Windows.
QString pedirFim(const QProcess &p)
{
#ifdef Q_OS_WIN
    return encerrarSessao(p);
#else
    return ::kill(p.processId(), SIGTERM) == 0 ? QString() : QStringLiteral("kill failed");
#endif
}

}

class TstUiEncerramento : public QObject {
    Q_OBJECT
    FixtureCadastro fx;

private slots:
    void cleanup() { fx.encerrar(); }

    // A second copy on the same folder says so, never opens a window on the
    // registration and leaves the file as it was; the first one goes on.
    void segundaCopiaNaoAbre()
    {
        PastaTeste pasta;
        pasta.escreverIniLinhas(cadastroPessoaCompleto);
        const QByteArray antes = pasta.bytesIni();
        const QString programa = copiarPrograma(pasta.caminho());
        QVERIFY(!programa.isEmpty());
        const QString trava = TravaCadastro::caminhoDaTrava(pasta.arquivoIni());

        Processo primeira;
        iniciar(primeira, programa);
        QVERIFY(primeira.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(trava), 20000);

        Processo segunda;
        iniciar(segunda, programa);
        QVERIFY(segunda.waitForStarted());
        QByteArray erros;
        QTRY_VERIFY_WITH_TIMEOUT(
            (erros += segunda.readAllStandardError(),
             QString::fromUtf8(erros).contains(QStringLiteral("O cadastro já está aberto em outra janela do Tabrel."))),
            20000);
        segunda.kill();
        segunda.waitForFinished();

        // The same check in this process, answered as the user would.
        QString titulo, texto;
        Modal::responderMensagem(1, &titulo, &texto);
        QVERIFY(!reservarCadastro());
        QVERIFY(Modal::concluido());
        QCOMPARE(titulo, QStringLiteral("Atenção"));
        QCOMPARE(texto, QStringLiteral("O cadastro já está aberto em outra janela do Tabrel."));

        QCOMPARE(primeira.state(), QProcess::Running);
        QCOMPARE(pedirFim(primeira), QString());
        QVERIFY(primeira.waitForFinished(20000));
        QCOMPARE(primeira.exitStatus(), QProcess::NormalExit);
        QCOMPARE(primeira.exitCode(), 0);
        QCOMPARE(pasta.bytesIni(), antes);

        // Gone with its copy: the next start takes the registration.
        QVERIFY(!QFile::exists(trava));
        const std::unique_ptr<TravaCadastro> minha = reservarCadastro();
        QVERIFY(minha && minha->obtida());
    }

    // A lock left by a copy that crashed does not keep the user out.
    void travaDeCopiaQueCaiu()
    {
        PastaTeste pasta;
        const QString programa = copiarPrograma(pasta.caminho());
        Processo caiu;
        iniciar(caiu, programa);
        QVERIFY(caiu.waitForStarted());
        const QString trava = TravaCadastro::caminhoDaTrava(pasta.arquivoIni());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(trava), 20000);
        caiu.kill();
        QVERIFY(caiu.waitForFinished());
        QVERIFY(QFile::exists(trava));
        const std::unique_ptr<TravaCadastro> minha = reservarCadastro();
        QVERIFY(minha && minha->obtida());
    }

    // SIGTERM with a field typed but not left: the value is in the file.
    void sinalGravaOCampoDigitado_data()
    {
        QTest::addColumn<int>("sinal");
#ifdef Q_OS_UNIX
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
#else
        QTest::newRow("sem sinais") << 0;
#endif
    }
    void sinalGravaOCampoDigitado()
    {
#ifndef Q_OS_UNIX
        QSKIP("POSIX signals; Windows ends a session with WM_QUERYENDSESSION and WM_ENDSESSION: "
              "fimDaSessaoWindows");
#else
        QFETCH(int, sinal);
        fx.iniciar();
        TfrmCadastro *f = fx.novo(1, 2, QStringLiteral("11222333000181"));
        SinaisTermino sinais;
        QVERIFY(sinais.instalado());
        int recebido = 0;
        connect(&sinais, &SinaisTermino::terminacaoPedida, fx.principal, [&](int s) {
            fx.principal->gravarParaEncerrar();
            recebido = s;
        });
        f->editRazaoSocial->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f->editRazaoSocial, QStringLiteral("Empresa Digitada"));
        QVERIFY(!fx.pasta->bytesIni().contains("Empresa Digitada"));
        ::raise(sinal);
        QTRY_COMPARE(recebido, sinal);
        QVERIFY(fx.pasta->bytesIni().contains("RazaoNm=Empresa Digitada\r\n"));
#endif
    }

    // Windows' logout or shutdown, to a copy on the windows platform with a
    // field typed but not left (a child of this test, set up as
    // filhoSessao() below and wired as main() wires the program): the
    // value is in the file and the copy ends by itself, without asking.
    void fimDaSessaoWindows()
    {
#ifndef Q_OS_WIN
        QSKIP("the session-end messages are Windows'; Unix: sinalGravaOCampoDigitado");
#else
        PastaTeste pasta;
        Processo filho;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("windows"));
        env.insert(QStringLiteral("TABREL_FILHO_SESSAO"), pasta.caminho());
        filho.setProcessEnvironment(env);
        filho.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(filho.waitForStarted());
        QByteArray saida;
        QTRY_VERIFY_WITH_TIMEOUT((saida += filho.readAllStandardOutput(), saida.contains("pronto")), 60000);
        QVERIFY(!pasta.bytesIni().contains("Fim da Sessao"));
        QCOMPARE(encerrarSessao(filho), QString());
        QVERIFY(filho.waitForFinished(20000));
        QCOMPARE(filho.exitStatus(), QProcess::NormalExit);
        QCOMPARE(filho.exitCode(), 0);
        QVERIFY2(pasta.bytesIni().contains("RazaoNm=Fim da Sessao\r\n"), pasta.bytesIni().constData());
#endif
    }

    // The session manager's request to save before a logout or shutdown.
    void fimDaSessaoGravaOCampoDigitado()
    {
        fx.iniciar();
        TfrmCadastro *f = fx.novo(1, 2, QStringLiteral("11222333000181"));
        f->editRazaoSocial->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f->editRazaoSocial, QStringLiteral("Antes do Logout"));
        QVERIFY(fx.principal->gravarParaEncerrar());
        QVERIFY(fx.pasta->bytesIni().contains("RazaoNm=Antes do Logout\r\n"));
    }
};

#ifdef Q_OS_WIN
// The child of fimDaSessaoWindows: a registration form in the given program
// folder with "Fim da Sessao" typed into the company name, then the event
// loop, ended as the program's main() ends it.
int filhoSessao(int argc, char **argv, const QString &pasta)
{
    QApplication app(argc, argv);
    Ambiente::definirPastaPrograma(pasta);
    Ambiente::definirPastaUsuario(pasta + QStringLiteral("/usuario"));
    Ambiente::definirEsperaInicial(false);
    Ambiente::decidirPastaCadastro();
    FixtureCadastro fx;
    fx.principal = new TfrmPrincipal;
    fx.principal->show();
    TfrmCadastro *f = fx.novo(1, 2, QStringLiteral("11222333000181"));
    f->editRazaoSocial->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f->editRazaoSocial, QStringLiteral("Fim da Sessao"));
    SinaisTermino sinais;
    QPointer<TfrmPrincipal> principal = fx.principal;
    QObject::connect(&sinais, &SinaisTermino::terminacaoPedida, &app, [&principal] {
        if (principal)
            principal->gravarParaEncerrar();
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
    const int codigo = app.exec();
    delete principal.data();
    return codigo;
}
#endif

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    const QString pasta = qEnvironmentVariable("TABREL_FILHO_SESSAO");
    if (!pasta.isEmpty())
        return filhoSessao(argc, argv, pasta);
#endif
    QApplication app(argc, argv);
    TstUiEncerramento t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_ui_encerramento.moc"
