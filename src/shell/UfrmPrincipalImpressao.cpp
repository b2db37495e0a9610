// Placeholder: replaced by the main window's printouts.
#include "shell/UfrmPrincipal.h"
void TfrmPrincipal::ImprimirFicha() {}
void TfrmPrincipal::ImprimirRelacaoDocumentos() {}
