// Placeholder: replaced by the search dialog.
#include "lookup/UfrmLocalizar.h"
TfrmLocalizar::TfrmLocalizar(QWidget *parent) : QDialog(parent) {}
