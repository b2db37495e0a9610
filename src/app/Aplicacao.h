#pragma once
// The application object. Its notify() is the safety net of the central
// error handler: an exception that escapes an event handler is caught here,
// the event is abandoned and the report is queued to the main window (a
// modal dialog must not be opened from inside notify()).
#include <QApplication>
#include <exception>

class Aplicacao : public QApplication {
    Q_OBJECT
public:
    Aplicacao(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;

    // Hands an error to the main window's handler once the event loop is
    // back; without a main window the error is written to stderr.
    static void relatarDepois(std::exception_ptr erro);
};
