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

    // Brazilian Portuguese whatever the machine is set to: the toolkit's own
    // dialogs (file, print) from Qt's qtbase_pt_BR translation, and the
    // Brazilian locale for every number and date shown or stored, so that
    // files from every machine carry the same decimal separator. False when
    // the translation file is missing (the dialogs then stay in English).
    static bool usarPortuguesDoBrasil();
};
