#include "app/SinaisTermino.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_par[2] = {-1, -1};
constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};

void aoSinal(int sinal)
{
    // Only async-signal-safe calls here.
    const unsigned char b = static_cast<unsigned char>(sinal);
    const int guardado = errno;
    [[maybe_unused]] const auto n = ::write(g_par[0], &b, 1);
    errno = guardado;
}
}

SinaisTermino::SinaisTermino(QObject *parent) : QObject(parent)
{
    if (g_par[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_par) != 0)
        return;
    for (int fd : g_par) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    m_notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &SinaisTermino::ler);
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int s : kSinais)
        ::sigaction(s, &acao, nullptr);
}

SinaisTermino::~SinaisTermino()
{
    if (!m_notificador)
        return;
    for (int s : kSinais)
        ::signal(s, SIG_DFL);
    delete m_notificador;
    m_notificador = nullptr;
    ::close(g_par[0]);
    ::close(g_par[1]);
    g_par[0] = g_par[1] = -1;
}

void SinaisTermino::ler()
{
    unsigned char b = 0;
    int ultimo = 0;
    while (::read(g_par[1], &b, 1) == 1)
        ultimo = b;
    if (ultimo)
        emit terminacaoPedida(ultimo);
}

#elif defined(Q_OS_WIN)

// Windows has no termination signals for a window program: a logout or
// shutdown sends WM_QUERYENDSESSION, which Qt turns into
// QGuiApplication::commitDataRequest (the main window stores the form
// there), then WM_ENDSESSION to every top-level window. Qt's own handling
// of the latter closes the windows, and the main window would ask whether
// to leave: it is taken here instead and ends the program as SIGTERM does.
// Task Manager's "End task" sends WM_CLOSE, handled by the main window like
// the exit command; TerminateProcess cannot be caught, like SIGKILL.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {
class FiltroFimSessao : public QAbstractNativeEventFilter {
public:
    explicit FiltroFimSessao(SinaisTermino *dono) : m_dono(dono) {}
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *resultado) override
    {
        if (tipo != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(mensagem);
        // wParam false: the session goes on (another program refused).
        if (msg->message != WM_ENDSESSION || !msg->wParam)
            return false;
        if (resultado)
            *resultado = 0;
        // Once, though every top-level window gets the message.
        if (!m_pedido) {
            m_pedido = true;
            emit m_dono->terminacaoPedida(WM_ENDSESSION);
        }
        return true;
    }
private:
    SinaisTermino *m_dono;
    bool m_pedido = false;
};
}

SinaisTermino::SinaisTermino(QObject *parent) : QObject(parent)
{
    if (!QCoreApplication::instance())
        return;
    m_filtro = std::make_unique<FiltroFimSessao>(this);
    QCoreApplication::instance()->installNativeEventFilter(m_filtro.get());
}

SinaisTermino::~SinaisTermino()
{
    if (m_filtro && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_filtro.get());
}

void SinaisTermino::ler() {}

#else

// Other systems: the session manager's commit request (commitDataRequest,
// connected by the main window) is what stores the form at a session's end.
SinaisTermino::SinaisTermino(QObject *parent) : QObject(parent) {}
SinaisTermino::~SinaisTermino() = default;
void SinaisTermino::ler() {}

#endif
