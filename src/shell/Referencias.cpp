/*
 * Defines program-wide QPointer references, one per window kind, among them TfrmMenssagem,
 * TfrmFornecimento and TfrmLocalizar. Each starts null and turns null by itself when its window is
 * destroyed.
 */
#include "shell/Referencias.h"

#include "form/UfrmCadastro.h"
#include "lookup/UfrmFornecimento.h"
#include "lookup/UfrmLocalizar.h"
#include "shell/UfrmAjuda.h"
#include "shell/UfrmFiltraCadastro.h"
#include "shell/UfrmInicial.h"
#include "shell/UfrmMenssagem.h"
#include "shell/UfrmPrincipal.h"
#include "shell/UfrmRespInfor.h"
#include "shell/UfrmSobre.h"

QPointer<TfrmPrincipal> frmPrincipal;
QPointer<TfrmInicial> frmInicial;
QPointer<TfrmCadastro> frmCadastro;
QPointer<TfrmFiltraCadastro> frmFiltraCadastro;
QPointer<TfrmRespInfor> frmRespInfor;
QPointer<TfrmAjuda> frmAjuda;
QPointer<TfrmSobre> frmSobre;
QPointer<TfrmMenssagem> frmMenssagem;
QPointer<TfrmFornecimento> frmFornecimento;
QPointer<TfrmLocalizar> frmLocalizar;
