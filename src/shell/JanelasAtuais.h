#pragma once
// One program-wide reference per window kind, each holding the current
// instance or nothing. Creating a new instance replaces the reference.
#include <QPointer>

class TfrmPrincipal;
class TfrmInicial;
class TfrmCadastro;
class TfrmFiltraCadastro;
class TfrmRespInfor;
class TfrmAjuda;
class TfrmSobre;
class TfrmMensagem;

extern QPointer<TfrmPrincipal> frmPrincipal;
extern QPointer<TfrmInicial> frmInicial;
extern QPointer<TfrmCadastro> frmCadastro;
extern QPointer<TfrmFiltraCadastro> frmFiltraCadastro;
extern QPointer<TfrmRespInfor> frmRespInfor;
extern QPointer<TfrmAjuda> frmAjuda;
extern QPointer<TfrmSobre> frmSobre;
extern QPointer<TfrmMensagem> frmMensagem;
