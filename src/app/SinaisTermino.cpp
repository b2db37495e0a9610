#include "app/SinaisTermino.h"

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

#else

// Elsewhere the session manager's commit request is what ends a session.
SinaisTermino::SinaisTermino(QObject *parent) : QObject(parent) {}
SinaisTermino::~SinaisTermino() = default;
void SinaisTermino::ler() {}

#endif
