#pragma once
// Requests to end the program that come from outside it: SIGTERM, SIGINT
// and SIGHUP on Unix (a logout, a shutdown, a kill). The signal handler only
// writes one byte to a socket pair; the notifier reads it in the event loop
// and emits terminacaoPedida there, where storing the form is safe.
// Only one instance at a time; destroying it restores the default handlers.
#include <QObject>

class QSocketNotifier;

class SinaisTermino : public QObject {
    Q_OBJECT
public:
    explicit SinaisTermino(QObject *parent = nullptr);
    ~SinaisTermino() override;

    bool instalado() const { return m_notificador != nullptr; }

signals:
    void terminacaoPedida(int sinal);

private:
    void ler();
    QSocketNotifier *m_notificador = nullptr;
};
