// Placeholder: replaced by the responsible-person dialog.
#include "shell/UfrmRespInfor.h"
TfrmRespInfor::TfrmRespInfor(QWidget *parent) : QDialog(parent) {}
void TfrmRespInfor::Button1Click() {}
