// The main window's reference-file operations: thin wrappers around the
// readers in lookup/Referencia that deliver matches to the lists of the
// activity and search dialogs.
#include "shell/UfrmPrincipal.h"

#include "form/UfrmCadastro.h"
#include "lookup/Referencia.h"
#include "lookup/UfrmFornecimento.h"
#include "lookup/UfrmLocalizar.h"
#include "shell/Ambiente.h"
#include "shell/Referencias.h"

#include <QListWidget>

namespace {

// The list that receives matches: the registration form's tipoConsulta
// decides (2 the activity dialog's group list, 1 the search dialog's
// results, anything else none). Without a form the open search dialog
// (while it is shown) takes them, or else the activity dialog.
QListWidget *listaDestino()
{
    int tipo = 0;
    if (frmCadastro)
        tipo = frmCadastro->tipoConsulta;
    else
        tipo = frmLocalizar && frmLocalizar->isVisible() ? 1 : 2;
    if (tipo == 2 && frmFornecimento)
        return frmFornecimento->ListBox1;
    if (tipo == 1 && frmLocalizar)
        return frmLocalizar->listboxLocaliza;
    return nullptr;
}

void entregar(QStringList &encontradas, const QStringList &linhas)
{
    QListWidget *lista = listaDestino();
    for (const QString &linha : linhas) {
        encontradas.append(linha);
        if (lista)
            lista->addItem(linha);
    }
}

}

Referencia::TextoLinhas TfrmPrincipal::AbrirArqReferencia(const QString &arquivo)
{
    return Referencia::lerTextoLinhas(Ambiente::arquivoReferencia(arquivo));
}

std::optional<QString> TfrmPrincipal::LocalizarAtividade(const QString &arquivo, const QString &codigo)
{
    return Referencia::localizarAtividade(Ambiente::arquivoReferencia(arquivo), codigo);
}

std::optional<QString> TfrmPrincipal::LocalizarCodigo(const QString &arquivo, const QString &codigo, int n)
{
    return Referencia::localizarCodigo(Ambiente::arquivoReferencia(arquivo), codigo, n);
}

void TfrmPrincipal::ListarGrupo(const QString &arquivo, const QString &grupo)
{
    entregar(linhasEncontradas, Referencia::listarGrupo(Ambiente::arquivoReferencia(arquivo), grupo));
}

void TfrmPrincipal::PesquisarTexto(const QString &arquivo, const QString &texto, const QString &tipo)
{
    entregar(linhasEncontradas,
             Referencia::pesquisarTexto(Ambiente::arquivoReferencia(arquivo), texto, tipo));
}
