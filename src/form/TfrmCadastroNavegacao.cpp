// Field navigation of the registration form: focus colour, store on
// leaving, the Enter key, the fields with rules of their own and the page
// entry actions.
//
// Leaving is recognised from QApplication::focusChanged: a field is left
// when the focus goes to another control of this form. A dialog, a popup
// or another window taking the focus is not leaving. The leaving itself
// runs once the focus change has completed (queued), so that it may move
// the focus again or show a message without re-entering Qt's focus
// handling. Focus moves made by the form itself (back to a field that may
// not be left, on to the name field, page entry) are "redirections": the
// control that had the focus for a moment is not treated as left.
#include "form/TfrmCadastro.h"

#include "data/Erros.h"
#include "form/TCurrencyEdit.h"
#include "form/TDateEdit.h"
#include "form/TMaskEdit.h"
#include "data/TCheckDoc.h"
#include "app/Janelas.h"
#include "app/Protecao.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace {
const QColor CorFoco = Janelas::corFoco();
const QColor CorNormal(255, 255, 255);

// A date field that may be left: blank, or a real calendar date that is not
// after today (the dates asked for are of things that have happened).
bool dataAceita(const TDateEdit *campo)
{
    if (campo->vazia())
        return true;
    try {
        return campo->data() <= QDate::currentDate();
    } catch (const ErroConversao &) {
        return false;
    }
}
}

void TfrmCadastro::registrarRegras()
{
    auto regra = [this](QWidget *w, bool cor, QWidget *empresa, QWidget *pessoa) {
        m_regras.insert(w, Regra{cor, empresa, pessoa});
        w->installEventFilter(this);
    };
    regra(mascaraCodigo, false, editRazaoSocial, editRazaoSocial);
    regra(editRazaoSocial, true, editNomeFantasia, editInscricaoMunicipal);
    regra(editNomeFantasia, true, editInscricaoMunicipal, nullptr);
    regra(editInscricaoMunicipal, true, editInscricaoEstadual, editEndereco);
    regra(editInscricaoEstadual, true, editCapitalSocial, nullptr);
    regra(editCapitalSocial, true, dataIntegralizacao, nullptr);
    regra(dataIntegralizacao, true, editResponsavelLegal, nullptr);
    regra(editResponsavelLegal, true, comboNaturezaJuridica, nullptr);
    regra(comboNaturezaJuridica, true, editEndereco, nullptr);
    regra(editEndereco, true, editBairro, editBairro);
    regra(editBairro, true, comboEstado, comboEstado);
    regra(comboEstado, true, comboMunicipio, comboMunicipio);
    regra(comboMunicipio, true, mascaraCep, mascaraCep);
    regra(mascaraCep, true, editCaixaPostal, editCaixaPostal);
    regra(editCaixaPostal, true, editTelefoneDdd, editTelefoneDdd);
    regra(editTelefoneDdd, true, editTelefoneNumero, editTelefoneNumero);
    regra(editTelefoneNumero, true, editFaxDdd, editFaxDdd);
    regra(editFaxDdd, true, editFaxNumero, editFaxNumero);
    regra(editFaxNumero, true, editEmail, editEmail);
    regra(editEmail, true, editRazaoSocial, editRazaoSocial);
    regra(editEntidadeFiscalizadora, true, editRegistroFiscalizadora, editRegistroFiscalizadora);
    regra(editRegistroFiscalizadora, true, gradeEntidadesClasse, gradeEntidadesClasse);
    regra(gradeEntidadesClasse, false, nullptr, nullptr);
    regra(gradeRepresentantes, false, nullptr, nullptr);
    for (TDateEdit *d : std::as_const(datasDocumentos))
        regra(d, false, nullptr, nullptr);
    for (QWidget *w : m_regras.keys())
        if (m_regras.value(w).cor)
            pintarFoco(w, false);

    linkEntidadesVinculadas->installEventFilter(this);

    // Only a choice by the user changes the legal nature; selections made
    // by the program (loading, category layout) do not.
    connect(comboNaturezaJuridica, &QComboBox::activated, this,
            [this](int) { executarProtegido([this] { comboNatJurChange(); }); });

    // Clicking a tab moves the focus into the page that comes up, as the
    // keyboard does; without it the focus would fall out of the pages when
    // the old one hides, and the page's entry would never run.
    connect(paginas, &QTabWidget::currentChanged, this, [this](int) {
        QWidget *pagina = paginas->currentWidget();
        QWidget *f = QApplication::focusWidget();
        if (!pagina || m_fechado || m_redirecionando || (f && pagina->isAncestorOf(f)))
            return;
        // The tab order runs across the pages, so walk the whole chain.
        QWidget *inicio = window();
        for (QWidget *w = inicio->nextInFocusChain(); w && w != inicio; w = w->nextInFocusChain()) {
            if (!pagina->isAncestorOf(w))
                continue;
            if (w->isVisibleTo(pagina) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
}

bool TfrmCadastro::noForm(QWidget *w) const
{
    return w && (w == this || isAncestorOf(w));
}

QWidget *TfrmCadastro::campoDe(QWidget *w) const
{
    for (QWidget *p = w; p && p != this; p = p->parentWidget())
        if (m_regras.contains(p))
            return p;
    return nullptr;
}

QWidget *TfrmCadastro::paginaDe(QWidget *w) const
{
    for (QWidget *p = w; p && p != this; p = p->parentWidget())
        if (p == paginaIdentificacao || p == paginaDadosComplementares || p == paginaRepresentantes || p == paginaDocumentos)
            return p;
    return nullptr;
}

void TfrmCadastro::pintarFoco(QWidget *campo, bool comFoco)
{
    if (!campo || !m_regras.value(campo).cor)
        return;
    // A leaving handled late (queued) must not whiten a field the focus has
    // come back to in the meantime.
    if (!comFoco && campo == m_campoAtual && campo->hasFocus())
        return;
    Janelas::pintarFundo(campo, comFoco ? CorFoco : CorNormal);
}

void TfrmCadastro::focoMudou(QWidget *anterior, QWidget *atual)
{
    Q_UNUSED(anterior);
    if (m_fechado || !noForm(atual))
        return;   // a dialog, a popup or another window has the focus now
    // However the focus came (Tab, Enter, a rule), the field shows.
    Janelas::mostrarNaRolagem(atual);
    QWidget *campo = campoDe(atual);
    QWidget *pagina = paginaDe(atual);
    QWidget *campoAnterior = m_campoAtual;
    QWidget *paginaAnterior = m_paginaAtual;
    m_campoAtual = campo;
    if (pagina)
        m_paginaAtual = pagina;
    if (campo == campoAnterior)
        return;
    if (campo)
        pintarFoco(campo, true);
    if (m_redirecionando) {
        pintarFoco(campoAnterior, false);
        return;
    }
    if (campo == mascaraCodigo)
        codigoAnterior = mascaraCodigo->Texto();

    // Focus moving between two controls of the form, possibly by way of a
    // control outside it (hiding a page passes the focus along the chain).
    QWidget *saiu = campoAnterior;
    QWidget *paginaNova = (pagina && paginaAnterior && pagina != paginaAnterior) ? pagina : nullptr;
    if (!saiu && !paginaNova)
        return;
    QPointer<QWidget> pSaiu(saiu), pPagina(paginaNova);
    QTimer::singleShot(0, this, [this, pSaiu, pPagina] {
        executarProtegido([&] { processarSaida(pSaiu, pPagina); });
    });
}

void TfrmCadastro::processarSaida(QWidget *campo, QWidget *pagina)
{
    if (m_fechado)
        return;
    const bool voltou = campo && sairCampo(campo);
    if (!voltou && pagina)
        entrarPagina(pagina);
    emit gravado();
}

void TfrmCadastro::voltarFoco(QWidget *campo)
{
    ++m_voltas;
    ++m_redirecionando;
    struct Fim {
        int &n;
        ~Fim() { --n; }
    } fim{m_redirecionando};
    QWidget *pagina = paginaDe(campo);
    if (pagina && paginas->currentWidget() != pagina)
        paginas->setCurrentWidget(pagina);
    campo->setFocus(Qt::OtherFocusReason);
    // Also when the window is not active (a message just closed) and the
    // focus only lands once it is active again.
    QWidget *campoAnterior = m_campoAtual;
    m_campoAtual = campoDe(campo);
    if (pagina)
        m_paginaAtual = pagina;
    if (campoAnterior != m_campoAtual)
        pintarFoco(campoAnterior, false);
    pintarFoco(m_campoAtual, true);
}

// Leaving a field; true when the focus was moved on by the field's own rule
// (back to it, or to the name field), so that no page entry follows.
bool TfrmCadastro::sairCampo(QWidget *campo)
{
    // A changed masked field left with a required position blank: the focus
    // goes back to it and a notice says what is missing; nothing else of
    // the leaving happens. True when that was the case.
    const auto incompleto = [this](TMaskEdit *m, const QString &aviso) {
        try {
            m->ValidateEdit();
            return false;
        } catch (const ErroMascara &) {
            voltarFoco(m);
            mensagem(QStringLiteral("Atenção"), aviso, 1);
            return true;
        } catch (...) {
            voltarFoco(m);
            throw;
        }
    };
    if (campo == mascaraCodigo) {
        const bool empresa = categoriaForm() == 1;
        if (incompleto(mascaraCodigo, empresa ? QStringLiteral("CNPJ incompleto.") : QStringLiteral("CPF incompleto.")))
            return true;
        verificadorCodigo->setInput(QString());
        verificadorCodigo->setMode(empresa ? TCheckDoc::moCGC : TCheckDoc::moCPF);
        verificadorCodigo->setInput(mascaraCodigo->Texto().trimmed());
        if (verificadorCodigo->Result()) {
            voltarFoco(editRazaoSocial);
            return true;
        }
        // Focus back before the notice, so that the window gives it back to
        // the field when the notice closes.
        if (empresa)
            mascaraCodigo->setTexto(codigoAnterior);
        voltarFoco(mascaraCodigo);
        mensagem(QStringLiteral("Erro"), rotuloCodigo->text() + QStringLiteral(" não é válido"), 1);
        return true;
    }
    if (campo == mascaraCep) {
        if (incompleto(mascaraCep, QStringLiteral("CEP incompleto: informe ao menos os cinco primeiros dígitos.")))
            return true;
    } else if (campo == dataIntegralizacao) {
        // Refused: the focus stays and nothing is stored.
        if (!dataAceita(dataIntegralizacao)) {
            voltarFoco(dataIntegralizacao);
            mensagem(QStringLiteral("Erro"), QStringLiteral("Data da última integralização inválida."), 1);
            return true;
        }
    } else if (campo == gradeEntidadesClasse) {
        GravarEntidadesClasse();
        return false;
    } else if (campo == gradeRepresentantes) {
        const int antes = m_voltas;
        GravarRepresentantes();
        return m_voltas != antes;
    } else if (auto *d = qobject_cast<TDateEdit *>(campo); d && datasDocumentos.contains(d)) {
        const int linha = int(datasDocumentos.indexOf(d));
        if (!dataAceita(d)) {
            // The row's label is the catalogue entry: code, blank, text.
            voltarFoco(d);
            mensagem(QStringLiteral("Erro"), QStringLiteral("Data de emissão inválida: ")
                                                 + rotulosDocumentos.at(linha)->text().mid(3) + QLatin1Char('.'),
                     1);
            return true;
        }
        GravarDataDocumento(d, linha);
        return false;
    }
    pintarFoco(campo, false);
    GravarCampos();
    return false;
}

void TfrmCadastro::entrarPagina(QWidget *pagina)
{
    if (pagina == paginaIdentificacao) {
        voltarFoco(editRazaoSocial);
    } else if (pagina == paginaDadosComplementares) {
        // The focus passes through the class-entity grid on its way to the
        // supervising entity: the grid's store runs on every entry.
        GravarEntidadesClasse();
        voltarFoco(editEntidadeFiscalizadora);
    } else if (pagina == paginaRepresentantes) {
        LerRepresentantes();
        voltarFoco(gradeRepresentantes);
    } else if (pagina == paginaDocumentos) {
        LerDatasDocumentos();
    }
}

void TfrmCadastro::teclaEnter(QWidget *campo)
{
    const Regra r = m_regras.value(campo);
    QWidget *alvo = categoriaForm() == 1 ? r.enterEmpresa : r.enterPessoa;
    if (alvo && alvo->isVisible() && alvo->isEnabled())
        alvo->setFocus(Qt::TabFocusReason);
}

void TfrmCadastro::avancarRepresentante()
{
    const int r = gradeRepresentantes->currentRow();
    const int c = gradeRepresentantes->currentColumn();
    if (r < 0 || c < 0)
        return;
    if (c == 0)
        gradeRepresentantes->setCurrentCell(r, 1);
    else if (r < gradeRepresentantes->rowCount() - 1)
        gradeRepresentantes->setCurrentCell(r + 1, 0);
}

bool TfrmCadastro::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (o == gradeRepresentantes) {
                executarProtegido([this] { avancarRepresentante(); });
                return true;
            }
            auto *w = qobject_cast<QWidget *>(o);
            if (w && m_regras.contains(w)) {
                const Regra r = m_regras.value(w);
                if (r.enterEmpresa || r.enterPessoa) {
                    executarProtegido([this, w] { teclaEnter(w); });
                    return true;
                }
            }
        }
    } else if (e->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        if (o == linkEntidadesVinculadas) {
            executarProtegido([this] { linkEntidadesVinculadasClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
