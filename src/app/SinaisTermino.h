#pragma once
// Requests to end the program that come from outside it: SIGTERM, SIGINT
// and SIGHUP on Unix (a logout, a shutdown, a kill). The signal handler only
// writes one byte to a socket pair; the notifier reads it in the event loop
// and emits terminacaoPedida there, where storing the form is safe.
// On Windows the end of the session (logout, shutdown): WM_ENDSESSION,
// taken before Qt would close the windows (the main window would ask
// whether to leave while the session ends); terminacaoPedida is emitted
// with WM_ENDSESSION, while the message is handled, since the process may
// be ended as soon as it returns. The application object must exist.
// Only one instance at a time; destroying it restores the default handlers.
#include <QObject>
#include <memory>

class QAbstractNativeEventFilter;
class QSocketNotifier;

class SinaisTermino : public QObject {
    Q_OBJECT
public:
    explicit SinaisTermino(QObject *parent = nullptr);
    ~SinaisTermino() override;

    bool instalado() const { return m_notificador != nullptr || m_filtro != nullptr; }

signals:
    void terminacaoPedida(int sinal);

private:
    void ler();
    QSocketNotifier *m_notificador = nullptr;
    std::unique_ptr<QAbstractNativeEventFilter> m_filtro; // Windows
};
