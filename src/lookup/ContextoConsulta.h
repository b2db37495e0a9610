#pragma once
// What the activity and search dialogs share while one of them is open:
// the registration file they read and write, the reference file a search
// reads, which list receives the matches of a look-up (tipoConsulta: 2 the
// activity dialog's group list, 1 the search dialog's results) and the
// matches themselves. The registration form owns one and hands it to the
// activity dialog; a dialog opened on its own makes its own.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ArquivoIni;
class QListWidget;
class TfrmFornecimento;

class ContextoConsulta {
public:
    // The handle on the registration file (the form's while it exists).
    // Unset: the dialogs open their own on the registration file.
    std::function<ArquivoIni *()> arquivoCadastro;

    QString arqReferencia;
    int tipoConsulta = 0;
    QStringList linhasEncontradas;

    QPointer<TfrmFornecimento> dialogoAtividades;
    QPointer<QListWidget> listaGrupo;      // receives with tipoConsulta 2
    QPointer<QListWidget> listaPesquisa;   // receives with tipoConsulta 1

    // The line of the activity that the search dialog's Ok went with; the
    // activity dialog highlights it once it has listed the group.
    QString atividadeEncontrada;

    // Look-ups in a reference file of Dados/ (file name only). ListarGrupo
    // and PesquisarTexto add their matches to linhasEncontradas and to the
    // list that tipoConsulta chooses. PesquisarTexto ignores letter case
    // and accents.
    std::optional<QString> LocalizarAtividade(const QString &arquivo, const QString &codigo) const;
    std::optional<QString> LocalizarCodigo(const QString &arquivo, const QString &codigo, int n) const;
    void ListarGrupo(const QString &arquivo, const QString &grupo);
    void PesquisarTexto(const QString &arquivo, const QString &texto, const QString &tipo);

private:
    void entregar(const QStringList &linhas);
};
