#pragma once
// The central error handler and the message dialog, reachable from every
// window without knowing the main window. The main window registers itself
// at creation; until then (isolated tests of one window) errors propagate
// and messages are answered with Ok without being shown.
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace Protecao {
// The main window and the way it shows a message (its own Mensagem).
void definirJanelaPrincipal(QWidget *janela,
                            std::function<int(const QString &, const QString &, int)> mostrar = {});
QWidget *janelaPrincipal();

// Reports an error that escaped an event handler: a value of the
// registration file that is not a number is named with its section and key,
// any other conversion error shows the documents-date text, a refused write
// says which file and what to check, an unreadable registration file names
// the file and the reason, anything else the unexpected-error text.
void tratarErro(std::exception_ptr erro);

// Text of a refused write: the file's full path, the system's reason and
// what the user can do about it.
QString textoErroEscrita(const QString &caminho, const QString &motivo);
}

// Runs f through the central error handler when the main window exists
// (otherwise exceptions propagate, which isolated tests rely on). Every slot
// and event handler of every window runs its body through it.
void executarProtegido(const std::function<void()> &f);

// Notice (tipo 1: Ok) or question (tipo 2: Ok/Cancel; tipo 3: Ok, "Outra
// pasta…" and Cancel) over the main window. Returns 1 for Ok, 2 for Cancel,
// 3 for "Outra pasta…"; 1 when there is no main window.
int Mensagem(const QString &titulo, const QString &texto, int tipo);
