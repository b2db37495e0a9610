#pragma once
// The windows of start-up, once the application object exists.
#include <memory>

class TfrmPrincipal;
class TravaCadastro;

// Takes the registration file for this running copy before any window
// shows. When another copy holds it, says so ("O cadastro já está aberto em
// outra janela do Tabrel.", also on the standard error output) and returns
// nothing once the message is answered: the program then ends without
// touching the file.
std::unique_ptr<TravaCadastro> reservarCadastro();

// Splash, main window (which holds the splash for its 2-3 seconds), the
// background child, the hidden responsible-person and help windows, splash
// gone, main window shown maximised. The caller runs the message loop and
// owns the returned window.
TfrmPrincipal *iniciarJanelas();
