#pragma once
// The windows of start-up, once the application object exists.
class TfrmPrincipal;

// Splash, main window (which holds the splash for its 2-3 seconds), the
// background child, the hidden responsible-person and help windows, splash
// gone, main window shown maximised. The caller runs the message loop and
// owns the returned window.
TfrmPrincipal *iniciarJanelas();
