// Placeholder: replaced by the main window's reference-file operations.
#include "shell/UfrmPrincipal.h"
QStringList TfrmPrincipal::AbrirArqReferencia(const QString &) { return {}; }
std::optional<QString> TfrmPrincipal::LocalizarAtividade(const QString &, const QString &) { return {}; }
std::optional<QString> TfrmPrincipal::LocalizarCodigo(const QString &, const QString &, int) { return {}; }
void TfrmPrincipal::ListarGrupo(const QString &, const QString &) {}
void TfrmPrincipal::PesquisarTexto(const QString &, const QString &, const QString &) {}
