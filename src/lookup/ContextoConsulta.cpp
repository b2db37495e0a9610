#include "lookup/ContextoConsulta.h"

#include "app/Ambiente.h"
#include "lookup/Referencia.h"

#include <QListWidget>

std::optional<QString> ContextoConsulta::LocalizarAtividade(const QString &arquivo, const QString &codigo) const
{
    return Referencia::localizarAtividade(Ambiente::arquivoReferencia(arquivo), codigo);
}

std::optional<QString> ContextoConsulta::LocalizarCodigo(const QString &arquivo, const QString &codigo, int n) const
{
    return Referencia::localizarCodigo(Ambiente::arquivoReferencia(arquivo), codigo, n);
}

void ContextoConsulta::ListarGrupo(const QString &arquivo, const QString &grupo)
{
    entregar(Referencia::listarGrupo(Ambiente::arquivoReferencia(arquivo), grupo));
}

void ContextoConsulta::PesquisarTexto(const QString &arquivo, const QString &texto, const QString &tipo)
{
    entregar(Referencia::pesquisarTexto(Ambiente::arquivoReferencia(arquivo), texto, tipo));
}

void ContextoConsulta::entregar(const QStringList &linhas)
{
    QListWidget *lista = tipoConsulta == 2 ? listaGrupo.data()
                         : tipoConsulta == 1 ? listaPesquisa.data()
                                             : nullptr;
    linhasEncontradas.append(linhas);
    if (lista)
        lista->addItems(linhas);
}
