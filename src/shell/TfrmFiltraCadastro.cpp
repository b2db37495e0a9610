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
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(p);
    }
    l->adjustSize();
    return l;
}

bool dentro(QWidget *w, QWidget *grupo)
{
    return w && (w == grupo || grupo->isAncestorOf(w));
}

void desmarcar(QButtonGroup *g)
{
    g->setExclusive(false);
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

    rdgTpCad = grupo(this, "rdgTpCad", QStringLiteral("&Cadastro de  "), QRect(8, 6, 235, 97),
                     {QStringLiteral("Fornecedor de Bens"), QStringLiteral("Fornecedor de Serviço"),
                      QStringLiteral("Fornecedor de Bens e de Serviço")},
                     grupoTpCad);
    rdgCat = grupo(this, "rdgCat", QStringLiteral("Ca&tegoria  "), QRect(248, 6, 129, 97),
                   {QStringLiteral("Pessoa Física"), QStringLiteral("Pessoa Jurídica")}, grupoCat);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 110, 369, 57);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Label1 = rotulo(Panel1, "Label1", QStringLiteral("Número do CPF"), {8, 8}, false);
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label1->adjustSize();
    Label2 = rotulo(Panel1, "Label2", QStringLiteral("Digite os números sem pontos e traços :"), {160, 4}, true);
    Label3 = rotulo(Panel1, "Label3", QString(), {160, 21}, true);
    Label4 = rotulo(Panel1, "Label4", QString(), {160, 37}, true);
    // The hints share the panel with the number field: a compact font keeps
    // them inside its 369 pixels.
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPixelSize(11);
    for (QLabel *l : {Label2, Label3, Label4}) {
        l->setFont(pequena);
        l->setFixedWidth(369 - 160 - 4);
    }
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    MaskEdit1 = new QLineEdit(Panel1);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(8, 24, 129, 21);
    MaskEdit1->setMaxLength(11);
    MaskEdit1->installEventFilter(this);

    Button2 = new QPushButton(QStringLiteral("&Ok"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(96, 184, 75, 25);
    Button2->setEnabled(false);
    Button1 = new QPushButton(QStringLiteral("&Cancela"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(216, 184, 75, 25);

    CheckDoc1 = new TCheckDoc(this);
    CheckDoc1->setObjectName(QStringLiteral("CheckDoc1"));
    CheckDoc1->setMode(TCheckDoc::moCPF);

    setTabOrder(rdgTpCad, rdgCat);
    setTabOrder(rdgCat, MaskEdit1);
    setTabOrder(MaskEdit1, Button2);
    setTabOrder(Button2, Button1);

    definirAltura(109);

    auto protegerId = [this](void (TfrmFiltraCadastro::*m)()) {
        return [this, m](int, bool marcado) {
            if (marcado)
                executarProtegido([this, m] { (this->*m)(); });
        };
    };
    connect(grupoTpCad, &QButtonGroup::idToggled, this, protegerId(&TfrmFiltraCadastro::rdgTpCadClick));
    connect(grupoCat, &QButtonGroup::idToggled, this, protegerId(&TfrmFiltraCadastro::rdgCatClick));
    connect(Button2, &QPushButton::clicked, this, [this] { executarProtegido([this] { Button2Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { executarProtegido([this] { Button1Click(); }); });
    connect(qApp, &QApplication::focusChanged, this, &TfrmFiltraCadastro::aoMudarFoco);
}

void TfrmFiltraCadastro::definirAltura(int altura)
{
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
    QAbstractButton *alvo = grupoTpCad->checkedButton() ? grupoTpCad->checkedButton() : grupoTpCad->button(0);
    alvo->setFocus(Qt::TabFocusReason);
}

void TfrmFiltraCadastro::aoMudarFoco(QWidget *antigo, QWidget *novo)
{
    // A group is left when the focus moves to another control of this dialog.
    if (!novo || novo->window() != this)
        return;
    executarProtegido([&] {
        if (dentro(antigo, rdgTpCad) && !dentro(novo, rdgTpCad))
            rdgTpCadExit();
        if (dentro(antigo, rdgCat) && !dentro(novo, rdgCat))
            rdgCatExit();
        if (novo == MaskEdit1 && antigo != MaskEdit1)
            MaskEdit1Enter();
    });
}

void TfrmFiltraCadastro::rdgTpCadClick()
{
    // Another type: the category has to be chosen again.
    desmarcar(grupoCat);
    definirAltura(109);
}

void TfrmFiltraCadastro::rdgTpCadExit()
{
    tpCad = grupoTpCad->checkedId();
    if (frmPrincipal)
        frmPrincipal->tpCad = tpCad;
}

void TfrmFiltraCadastro::rdgCatClick()
{
    const bool cnpj = grupoCat->checkedId() == 1;
    CheckDoc1->setMode(cnpj ? TCheckDoc::moCGC : TCheckDoc::moCPF);
    CheckDoc1->setInput(QString());
    Label1->setText(cnpj ? QStringLiteral("Número do CNPJ") : QStringLiteral("Número do CPF"));
    Label1->adjustSize();
    MaskEdit1->setMaxLength(cnpj ? 14 : 11);
    MaskEdit1->clear();
    Label3->setText(cnpj ? QStringLiteral(" 00.000.000/0000-00 -> Errado") : QStringLiteral(" 000.000.000-00 -> Errado"));
    Label4->setText(cnpj ? QStringLiteral(" 00000000000000     -> Certo") : QStringLiteral(" 00000000000    -> Certo"));
    if (grupoTpCad->checkedId() >= 0) {
        definirAltura(227);
        MaskEdit1->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmFiltraCadastro::rdgCatExit()
{
    categoria = grupoCat->checkedId();
    if (frmPrincipal)
        frmPrincipal->categoria = categoria;
}

void TfrmFiltraCadastro::MaskEdit1Enter()
{
    Janelas::pintarFundo(MaskEdit1, Janelas::corFoco());
}

void TfrmFiltraCadastro::MaskEdit1KeyPress()
{
    // Judged on the text before the key lands.
    const int tamanho = MaskEdit1->text().trimmed().size();
    const int alvo = grupoCat->checkedId() == 1 ? 13 : 10;
    if (tamanho == alvo) {
        Button2->setEnabled(true);
        Button2->setFocus(Qt::OtherFocusReason);
    } else {
        Button2->setEnabled(false);
    }
}

bool TfrmFiltraCadastro::eventFilter(QObject *o, QEvent *e)
{
    if (o != MaskEdit1 || e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool caractere = !k->text().isEmpty() && (k->text().at(0).isPrint() || k->key() == Qt::Key_Backspace || enter
                                                    || k->key() == Qt::Key_Escape);
    if (!caractere && k->key() != Qt::Key_Backspace)
        return QDialog::eventFilter(o, e);
    executarProtegido([this] { MaskEdit1KeyPress(); });
    if (enter)
        return true; // Enter in the field presses no button
    // Letters go in upper case (alphanumeric CNPJ); the key still lands in
    // the field even when the rule above moved the focus away.
    const QString texto = k->text();
    if (texto.size() == 1 && texto.at(0).isLower()) {
        MaskEdit1->insert(texto.toUpper());
        return true;
    }
    return false;
}

void TfrmFiltraCadastro::Button2Click()
{
    CheckDoc1->setInput(MaskEdit1->text().trimmed());
    if (CheckDoc1->Result()) {
        auto *f = new TfrmCadastro(frmPrincipal.data());
        frmCadastro = f;
        if (frmPrincipal)
            frmPrincipal->mostrarCadastro(f);
        // The form's creation closes this dialog; make sure of it.
        if (isVisible())
            done(QDialog::Accepted);
        return;
    }
    if (frmPrincipal)
        frmPrincipal->Mensagem(QStringLiteral("Erro"), Label1->text() + QStringLiteral(" não é válido"), 1);
    MaskEdit1->setFocus(Qt::OtherFocusReason);
    MaskEdit1->clear();
    Button2->setEnabled(false);
}

void TfrmFiltraCadastro::Button1Click()
{
    close();
}
