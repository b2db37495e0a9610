// The registration form without a mouse and without eyes on the screen:
// accessible names for every control, the page shortcuts, and text colours
// that read on any system palette.
#include "form/TfrmCadastro.h"

#include "app/Janelas.h"
#include "form/TCurrencyEdit.h"
#include "form/TDateEdit.h"
#include "form/TMaskEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Keys the form answers from any of its fields, before the field, the
// window's menu or the frame of the child windows can take them:
// Ctrl+Tab and Ctrl+Shift+Tab walk the pages (the frame would switch child
// windows), and Alt+E opens "Documentos &Exigidos" (the menu "&Editar"
// would open instead; F10 or the mouse still reach it).
class TeclasDoCadastro : public QObject {
public:
    explicit TeclasDoCadastro(TfrmCadastro *form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        // Seen once, by the field that has the focus (a key travels up
        // through the field's parents as well).
        QWidget *foco = QApplication::focusWidget();
        if (o != foco || !foco || !m_form->isAncestorOf(foco))
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
        int passo = 0;
        bool documentos = false;
        if (k->key() == Qt::Key_Tab && mod == Qt::ControlModifier)
            passo = 1;
        else if ((k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Tab)
                 && mod == (Qt::ControlModifier | Qt::ShiftModifier))
            passo = -1;
        else if (k->key() == Qt::Key_E && mod == Qt::AltModifier)
            documentos = m_form->paginas->isTabVisible(m_form->paginas->indexOf(m_form->paginaDocumentos));
        if (!passo && !documentos)
            return false;
        e->accept();
        if (e->type() == QEvent::KeyPress) {
            if (documentos)
                m_form->irParaDocumentos();
            else
                m_form->irParaPaginaVizinha(passo);
        }
        return true;
    }

private:
    TfrmCadastro *m_form;
};

}

void TfrmCadastro::nomearControles()
{
    // Each caption names its field (and follows it: "CPF" or "CNPJ").
    const struct {
        const char *rotulo;
        QWidget *campo;
    } pares[] = {
        {"lblCodigo", mascaraCodigo},
        {"lblNome", editRazaoSocial},
        {"lblNmFant", editNomeFantasia},
        {"lblInscMun", editInscricaoMunicipal},
        {"lblInscEst", editInscricaoEstadual},
        {"lblCapSoc", editCapitalSocial},
        {"lblDtUltInteg", dataIntegralizacao},
        {"lblRespLegal", editResponsavelLegal},
        {"lblNatJur", comboNaturezaJuridica},
        {"lblEndereco", editEndereco},
        {"lblBairro", editBairro},
        {"lblUf", comboEstado},
        {"lblMun", comboMunicipio},
        {"lblCep", mascaraCep},
        {"lblCxPostal", editCaixaPostal},
        {"lblEmail", editEmail},
        {"pnlEntFisc", editEntidadeFiscalizadora},
        {"pnlNumFisc", editRegistroFiscalizadora},
    };
    for (const auto &p : pares)
        if (auto *l = findChild<QLabel *>(QLatin1String(p.rotulo)))
            Janelas::rotular(l, p.campo);

    // One caption serves two fields in each contact group.
    editTelefoneDdd->setAccessibleName(QStringLiteral("Telefone - DDD"));
    editTelefoneNumero->setAccessibleName(QStringLiteral("Telefone - Número"));
    editFaxDdd->setAccessibleName(QStringLiteral("Fax - DDD"));
    editFaxNumero->setAccessibleName(QStringLiteral("Fax - Número"));

    // The grids: the headings on their panels name the columns and rows.
    gradeEntidadesClasse->setAccessibleName(QStringLiteral("Entidade(s) de Classe"));
    gradeEntidadesClasse->setHorizontalHeaderLabels(
        {QStringLiteral("Entidade(s) de Classe"), QStringLiteral("Número de Inscrição")});
    gradeEntidadesClasse->setVerticalHeaderLabels(
        {QStringLiteral("Entidade 1"), QStringLiteral("Entidade 2"), QStringLiteral("Entidade 3")});
    gradeRepresentantes->setAccessibleName(QStringLiteral("Tabela de Representantes"));
    gradeRepresentantes->setHorizontalHeaderLabels({QStringLiteral("REPRESENTANTE 1"), QStringLiteral("REPRESENTANTE 2")});
    gradeRepresentantes->setVerticalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Endereço"),
                                                  QStringLiteral("Telefone"), QStringLiteral("Fax"),
                                                  QStringLiteral("E-Mail")});
    paginas->tabBar()->setAccessibleName(QStringLiteral("Páginas do cadastro"));
    setAccessibleName(QStringLiteral("Cadastro"));
    // The document dates are named with their document when a row is filled.
}

void TfrmCadastro::criarAtalhos()
{
    qApp->installEventFilter(new TeclasDoCadastro(this));
}

void TfrmCadastro::irParaPaginaVizinha(int passo)
{
    const int n = paginas->count();
    int i = paginas->currentIndex();
    for (int k = 0; k < n; ++k) {
        i = (i + passo + n) % n;
        if (paginas->isTabVisible(i) && paginas->isTabEnabled(i)) {
            paginas->setCurrentIndex(i);
            return;
        }
    }
}

bool TfrmCadastro::irParaDocumentos()
{
    if (!paginas->isTabVisible(paginas->indexOf(paginaDocumentos)))
        return false;
    paginas->setCurrentWidget(paginaDocumentos);
    return true;
}

void TfrmCadastro::ajustarCoresTexto()
{
    if (m_ajustandoCores)
        return;
    m_ajustandoCores = true;
    // Captions are black and the link blue, as designed, where that reads
    // on the system's window colour; on a dark one the system's own colours
    // for text and links take their place.
    const QPalette sistema = QApplication::palette(this);
    const QColor janela = sistema.color(QPalette::Window);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Janelas::corLegivel(Qt::black, janela, sistema.color(QPalette::WindowText)));
    setPalette(pal);
    if (linkAtividades) {
        QPalette p = linkAtividades->palette();
        p.setColor(QPalette::WindowText, Janelas::corLegivel(QColor(0, 0, 255), janela, sistema.color(QPalette::Link)));
        linkAtividades->setPalette(p);
    }
    m_ajustandoCores = false;
}

void TfrmCadastro::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::PaletteChange)
        ajustarCoresTexto();
}
