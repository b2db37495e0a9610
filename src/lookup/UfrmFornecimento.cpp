// Placeholder: replaced by the activity dialog.
#include "lookup/UfrmFornecimento.h"
// Only the base dialog is built; every widget pointer stays null.
TfrmFornecimento::TfrmFornecimento(QWidget *parent) : QDialog(parent) {}
void TfrmFornecimento::CarregarAtividades() {}
void TfrmFornecimento::GravarAtividades() {}
// Always reports 1000, whatever the dialog holds.
int TfrmFornecimento::IndiceDoItem() const { return 1000; }
void TfrmFornecimento::ComboBox1Change() {}
