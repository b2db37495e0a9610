// Placeholder: replaced by the registration form.
#include "form/UfrmCadastro.h"
#include "data/ArquivoIni.h"
#include "print/Ficha.h"
#include <QCloseEvent>

TfrmCadastro::TfrmCadastro(QWidget *parent) : QWidget(parent) {}
TfrmCadastro::~TfrmCadastro() = default;
void TfrmCadastro::AbrirIni() {}
void TfrmCadastro::FecharIni() {}
void TfrmCadastro::GravarCampos() {}
void TfrmCadastro::LerCampos() {}
void TfrmCadastro::AjustarCategoria() {}
void TfrmCadastro::MostrarTipoCadastro() {}
void TfrmCadastro::FormActivate() {}
void TfrmCadastro::HabilitarComandos() {}
void TfrmCadastro::DesabilitarComandos() {}
// Returns category 0 for every call.
int TfrmCadastro::categoriaForm() const { return 0; }
void TfrmCadastro::comboNatJurChange() {}
void TfrmCadastro::MontarDocumentos() {}
void TfrmCadastro::MostrarDocumentos() {}
void TfrmCadastro::MostrarLinhaDocumento(int, const QString &, int) {}
void TfrmCadastro::GravarCodigosDocumentos() {}
void TfrmCadastro::GravarDataDocumento(TDateEdit *, int) {}
void TfrmCadastro::LerDatasDocumentos() {}
void TfrmCadastro::LimparDatasDocumentos() {}
void TfrmCadastro::ApagarSecoes(const QString &, const QString &) {}
void TfrmCadastro::LerRepresentantes() {}
void TfrmCadastro::GravarRepresentantes() {}
void TfrmCadastro::LerEntidadesClasse() {}
void TfrmCadastro::GravarEntidadesClasse() {}
void TfrmCadastro::CarregarMunicipios() {}
// Returns an empty string for every call.
QString TfrmCadastro::VerificarPendencias() const { return {}; }
// Returns a default-constructed DadosFicha.
DadosFicha TfrmCadastro::dadosFicha() const { return {}; }
// Accepts every close request, so the widget always closes.
void TfrmCadastro::closeEvent(QCloseEvent *e) { e->accept(); }
// Hands every event to QWidget's own filter, which filters none of them out.
bool TfrmCadastro::eventFilter(QObject *o, QEvent *e) { return QWidget::eventFilter(o, e); }
