/*
 * Asks for the supply type, the category and a CPF or CNPJ number before a registration form
 * opens. The dialog starts 109 pixels tall, which hides the number panel and the buttons; choosing
 * a category once a type is set grows it to 227. Each group's choice is stored in tpCad or
 * categoria, and copied to frmPrincipal, when the focus leaves that group, which the application's
 * focusChanged signal reports. Ok checks the number with a TCheckDoc and, if it is valid, creates
 * TfrmCadastro. Every handler runs through executarProtegido.
 */
#include "shell/TfrmFiltraCadastro.h"

#include "form/TfrmCadastro.h"
#include "data/TCheckDoc.h"
#include "app/Janelas.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmPrincipal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Builds a titled box with one radio button per item, stacked vertically, and returns the box.
// botoes receives its button group, where each button's id is its index, so ids follow the order
// of itens and checkedId is -1 while none is checked.
QGroupBox *grupo(QWidget *pai, const char *nome, const QString &titulo, const QRect &geo,
                 const QStringList &itens, QButtonGroup *&botoes)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    g->setGeometry(geo);
    auto *layout = new QVBoxLayout(g);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->setSpacing(2);
    botoes = new QButtonGroup(g);
    botoes->setObjectName(QLatin1String(nome) + QStringLiteral("Grupo"));
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens.at(i), g);
        r->setObjectName(QLatin1String(nome) + QString::number(i));
        botoes->addButton(r, i);
        layout->addWidget(r);
    }
    return g;
}

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto, const QPoint &pos, bool azul)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->move(pos);
    if (azul) {
        // Blue where it reads on the system's window colour.
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText,
                   Janelas::corLegivel(Qt::blue, p.color(QPalette::Window), p.color(QPalette::Link)));
        l->setPalette(p);
    }
    l->adjustSize();
    return l;
}

// Returns true when w is the group box itself or one of its children; a null w, as when the focus
// comes from nowhere, gives false.
bool dentro(QWidget *w, QWidget *grupo)
{
    return w && (w == grupo || grupo->isAncestorOf(w));
}

void desmarcar(QButtonGroup *g)
{
    // An exclusive group keeps one button checked. Exclusivity is therefore lifted while every
    // button is unchecked and restored afterwards, which leaves the group with no choice.
    g->setExclusive(false);
    // The signals of the group and of each button are blocked, so no toggle handler runs for this
    // clearing.
    const QSignalBlocker bloqueio(g);
    for (QAbstractButton *b : g->buttons()) {
        const QSignalBlocker b2(b);
        b->setChecked(false);
    }
    g->setExclusive(true);
}
}

TfrmFiltraCadastro::TfrmFiltraCadastro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFiltraCadastro"));
    setWindowTitle(QStringLiteral("Tipo de Cadastro"));

    // Ids follow the list order. Category id 1 (Pessoa Jurídica) is the one that rdgCatClick and
    // editCodigoKeyPress treat as a CNPJ.
    caixaTipoFornecimento = grupo(this, "rdgTpCad", QStringLiteral("&Cadastro de  "), QRect(8, 6, 235, 97),
                     {QStringLiteral("Fornecedor de Bens"), QStringLiteral("Fornecedor de Serviço"),
                      QStringLiteral("Fornecedor de Bens e de Serviço")},
                     botoesTipoFornecimento);
    caixaCategoria = grupo(this, "rdgCat", QStringLiteral("Ca&tegoria  "), QRect(248, 6, 129, 97),
                   {QStringLiteral("Pessoa Física"), QStringLiteral("Pessoa Jurídica")}, botoesCategoria);

    painelCodigo = new QFrame(this);
    painelCodigo->setObjectName(QStringLiteral("Panel1"));
    // The panel starts at y 110, one pixel below the first height of 109, so it stays out of sight
    // until definirAltura(227).
    painelCodigo->setGeometry(8, 110, 369, 57);
    painelCodigo->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    rotuloCodigo = rotulo(painelCodigo, "Label1", QStringLiteral("Número do CPF"), {8, 8}, false);
    QFont negrito = rotuloCodigo->font();
    negrito.setBold(true);
    rotuloCodigo->setFont(negrito);
    rotuloCodigo->adjustSize();
    rotuloInstrucao = rotulo(painelCodigo, "Label2", QStringLiteral("Digite os números sem pontos e traços :"), {160, 4}, true);
    rotuloExemploErrado = rotulo(painelCodigo, "Label3", QString(), {160, 21}, true);
    rotuloExemploCerto = rotulo(painelCodigo, "Label4", QString(), {160, 37}, true);
    // The hints share the panel with the number field: a compact font keeps
    // them inside its 369 pixels.
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPixelSize(11);
    for (QLabel *l : {rotuloInstrucao, rotuloExemploErrado, rotuloExemploCerto}) {
        l->setFont(pequena);
        // 369 - 160 - 4 = 205 pixels: from the labels' x of 160 to 4 pixels short of the panel's
        // right edge.
        l->setFixedWidth(369 - 160 - 4);
    }
    rotuloExemploErrado->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rotuloExemploCerto->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    editCodigo = new QLineEdit(painelCodigo);
    editCodigo->setObjectName(QStringLiteral("MaskEdit1"));
    editCodigo->setGeometry(8, 24, 129, 21);
    // 11 characters for a CPF; rdgCatClick switches this to 14 for a CNPJ and back.
    editCodigo->setMaxLength(11);
    // Keys typed into the field pass through eventFilter first.
    editCodigo->installEventFilter(this);
    Janelas::rotular(rotuloCodigo, editCodigo);

    botaoOk = new QPushButton(QStringLiteral("&Ok"), this);
    botaoOk->setObjectName(QStringLiteral("Button2"));
    botaoOk->setGeometry(96, 184, 75, 25);
    // Only editCodigoKeyPress enables this, once the number is one key short of complete.
    botaoOk->setEnabled(false);
    botaoCancelar = new QPushButton(QStringLiteral("&Cancela"), this);
    botaoCancelar->setObjectName(QStringLiteral("Button1"));
    botaoCancelar->setGeometry(216, 184, 75, 25);

    verificadorCodigo = new TCheckDoc(this);
    verificadorCodigo->setObjectName(QStringLiteral("CheckDoc1"));
    verificadorCodigo->setMode(TCheckDoc::moCPF);

    setTabOrder(caixaTipoFornecimento, caixaCategoria);
    setTabOrder(caixaCategoria, editCodigo);
    setTabOrder(editCodigo, botaoOk);
    setTabOrder(botaoOk, botaoCancelar);

    // Collapsed: only the two groups show until a type and a category are chosen.
    definirAltura(109);

    // Turns a handler into a slot for idToggled(id, checked) that runs it only for the button
    // being checked. The button the exclusive group unchecks is ignored, so each choice runs the
    // handler once.
    auto protegerId = [this](void (TfrmFiltraCadastro::*m)()) {
        return [this, m](int, bool marcado) {
            if (marcado)
                executarProtegido([this, m] { (this->*m)(); });
        };
    };
    connect(botoesTipoFornecimento, &QButtonGroup::idToggled, this, protegerId(&TfrmFiltraCadastro::rdgTpCadClick));
    connect(botoesCategoria, &QButtonGroup::idToggled, this, protegerId(&TfrmFiltraCadastro::rdgCatClick));
    connect(botaoOk, &QPushButton::clicked, this, [this] { executarProtegido([this] { botaoOkClick(); }); });
    connect(botaoCancelar, &QPushButton::clicked, this, [this] { executarProtegido([this] { botaoCancelarClick(); }); });
    // focusChanged is application-wide; aoMudarFoco drops moves that land in other windows.
    connect(qApp, &QApplication::focusChanged, this, &TfrmFiltraCadastro::aoMudarFoco);
}

void TfrmFiltraCadastro::definirAltura(int altura)
{
    // The width stays 385. Height 109 shows the groups only; 227 also shows the number panel and
    // the buttons at y 184.
    setFixedSize(385, altura);
}

void TfrmFiltraCadastro::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Janelas::centralizarNaTela(this);
    executarProtegido([this] { FormActivate(); });
}

void TfrmFiltraCadastro::FormActivate()
{
    definirAltura(109);
    // On every show the dialog collapses again, and the focus goes to the chosen type, or to the
    // first type when none is checked.
    QAbstractButton *alvo = botoesTipoFornecimento->checkedButton() ? botoesTipoFornecimento->checkedButton() : botoesTipoFornecimento->button(0);
    alvo->setFocus(Qt::TabFocusReason);
}

void TfrmFiltraCadastro::aoMudarFoco(QWidget *antigo, QWidget *novo)
{
    // A group is left when the focus moves to another control of this dialog.
    if (!novo || novo->window() != this)
        return;
    // Each test compares the old and the new focus, so moving between buttons of one group counts
    // as neither leaving nor entering it.
    executarProtegido([&] {
        if (dentro(antigo, caixaTipoFornecimento) && !dentro(novo, caixaTipoFornecimento))
            rdgTpCadExit();
        if (dentro(antigo, caixaCategoria) && !dentro(novo, caixaCategoria))
            rdgCatExit();
        if (novo == editCodigo && antigo != editCodigo)
            editCodigoEnter();
    });
}

void TfrmFiltraCadastro::rdgTpCadClick()
{
    // Another type: the category has to be chosen again.
    desmarcar(botoesCategoria);
    // The number panel is hidden until a category is chosen again.
    definirAltura(109);
}

void TfrmFiltraCadastro::rdgTpCadExit()
{
    // This is -1 when no type is checked.
    tpCad = botoesTipoFornecimento->checkedId();
    if (frmPrincipal)
        frmPrincipal->tpCad = tpCad;
}

void TfrmFiltraCadastro::rdgCatClick()
{
    // Category id 1 means a CNPJ; any other id, including -1 for none, means a CPF.
    const bool cnpj = botoesCategoria->checkedId() == 1;
    verificadorCodigo->setMode(cnpj ? TCheckDoc::moCGC : TCheckDoc::moCPF);
    // Switching the kind empties both the checker's input and the field, so a number typed for the
    // other kind cannot carry over.
    verificadorCodigo->setInput(QString());
    rotuloCodigo->setText(cnpj ? QStringLiteral("Número do CNPJ") : QStringLiteral("Número do CPF"));
    rotuloCodigo->adjustSize();
    editCodigo->setMaxLength(cnpj ? 14 : 11);
    editCodigo->clear();
    rotuloExemploErrado->setText(cnpj ? QStringLiteral(" 00.000.000/0000-00 -> Errado") : QStringLiteral(" 000.000.000-00 -> Errado"));
    rotuloExemploCerto->setText(cnpj ? QStringLiteral(" 00000000000000     -> Certo") : QStringLiteral(" 00000000000    -> Certo"));
    // The panel opens only when a type is already chosen; otherwise the category is set but the
    // dialog stays collapsed.
    if (botoesTipoFornecimento->checkedId() >= 0) {
        definirAltura(227);
        editCodigo->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmFiltraCadastro::rdgCatExit()
{
    // This is -1 when no category is checked, as after rdgTpCadClick cleared it.
    categoria = botoesCategoria->checkedId();
    if (frmPrincipal)
        frmPrincipal->categoria = categoria;
}

void TfrmFiltraCadastro::editCodigoEnter()
{
    Janelas::pintarFundo(editCodigo, Janelas::corFoco());
}

void TfrmFiltraCadastro::editCodigoKeyPress()
{
    // Judged on the text before the key lands.
    const int tamanho = editCodigo->text().trimmed().size();
    // The target is one less than the full length (11 for a CPF, 14 for a CNPJ), because the
    // pressed key has not landed yet. With 10 CPF characters typed, the 11th key press enables Ok
    // and moves the focus to it.
    const int alvo = botoesCategoria->checkedId() == 1 ? 13 : 10;
    if (tamanho == alvo) {
        botaoOk->setEnabled(true);
        botaoOk->setFocus(Qt::OtherFocusReason);
    } else {
        botaoOk->setEnabled(false);
    }
}

bool TfrmFiltraCadastro::eventFilter(QObject *o, QEvent *e)
{
    // Only key presses in the number field are handled here; everything else goes to the base
    // class.
    if (o != editCodigo || e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Printable characters, Backspace, Enter and Escape run the length rule; other keys, such as
    // the arrows, pass untouched.
    const bool caractere = !k->text().isEmpty() && (k->text().at(0).isPrint() || k->key() == Qt::Key_Backspace || enter
                                                    || k->key() == Qt::Key_Escape);
    // Backspace is also let through by its key code, even when it arrives with no text.
    if (!caractere && k->key() != Qt::Key_Backspace)
        return QDialog::eventFilter(o, e);
    executarProtegido([this] { editCodigoKeyPress(); });
    if (enter)
        return true; // Enter in the field presses no button
    // Letters go in upper case (alphanumeric CNPJ); the key still lands in
    // the field even when the rule above moved the focus away.
    const QString texto = k->text();
    if (texto.size() == 1 && texto.at(0).isLower()) {
        // The upper-case letter is inserted directly and the original key is swallowed.
        editCodigo->insert(texto.toUpper());
        return true;
    }
    return false;
}

void TfrmFiltraCadastro::botaoOkClick()
{
    // The number is trimmed, the same way the length rule counts it.
    verificadorCodigo->setInput(editCodigo->text().trimmed());
    if (verificadorCodigo->Result()) {
        // The parent is frmPrincipal's window, or none when frmPrincipal is null; frmCadastro then
        // tracks the new form.
        auto *f = new TfrmCadastro(frmPrincipal.data());
        frmCadastro = f;
        if (frmPrincipal)
            frmPrincipal->mostrarCadastro(f);
        // The form's creation closes this dialog; make sure of it.
        if (isVisible())
            done(QDialog::Accepted);
        return;
    }
    // When the number is invalid, the message reads the label text followed by " não é válido",
    // e.g. "Número do CPF não é válido". The field is then emptied and Ok disabled, so the number
    // must be typed again.
    if (frmPrincipal)
        frmPrincipal->Mensagem(QStringLiteral("Erro"), rotuloCodigo->text() + QStringLiteral(" não é válido"), 1);
    editCodigo->setFocus(Qt::OtherFocusReason);
    editCodigo->clear();
    botaoOk->setEnabled(false);
}

void TfrmFiltraCadastro::botaoCancelarClick()
{
    close();
}
