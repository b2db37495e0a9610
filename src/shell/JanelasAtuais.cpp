/*
 * Defines the references declared in the header. Each QPointer starts null and turns null by
 * itself when its window is destroyed, so holders test it before use.
 */
#include "shell/JanelasAtuais.h"

#include "form/TfrmCadastro.h"
#include "shell/TfrmAjuda.h"
#include "shell/TfrmFiltraCadastro.h"
#include "shell/TfrmInicial.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmRespInfor.h"
#include "shell/TfrmSobre.h"
#include "app/TfrmMensagem.h"

QPointer<TfrmPrincipal> frmPrincipal;
QPointer<TfrmInicial> frmInicial;
QPointer<TfrmCadastro> frmCadastro;
QPointer<TfrmFiltraCadastro> frmFiltraCadastro;
QPointer<TfrmRespInfor> frmRespInfor;
QPointer<TfrmAjuda> frmAjuda;
QPointer<TfrmSobre> frmSobre;
QPointer<TfrmMensagem> frmMensagem;
