// Placeholder: replaced by the registration type dialog.
#include "shell/UfrmFiltraCadastro.h"
TfrmFiltraCadastro::TfrmFiltraCadastro(QWidget *parent) : QDialog(parent) {}
