#include "app/TfrmMensagem.h"
#include "app/Janelas.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TfrmMensagem::TfrmMensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMenssagem"));
    setFixedSize(321, 177);
    setModal(true);

    lblMens = new QLabel(this);
    lblMens->setObjectName(QStringLiteral("lblMens"));
    lblMens->setGeometry(24, 24, 273, 105);
    lblMens->setAlignment(Qt::AlignCenter);
    lblMens->setWordWrap(true);
    lblMens->setTextFormat(Qt::PlainText);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(56, 144, 75, 25);
    btnOk->hide();

    btnCanc = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCanc->setObjectName(QStringLiteral("btnCanc"));
    btnCanc->setGeometry(192, 144, 75, 25);
    btnCanc->hide();

    setTabOrder(btnOk, btnCanc);
    connect(btnOk, &QPushButton::clicked, this, &TfrmMensagem::btnOkClick);
    connect(btnCanc, &QPushButton::clicked, this, &TfrmMensagem::btnCancClick);
}

void TfrmMensagem::preparar(const QString &titulo, const QString &texto, int tipo)
{
    lblMens->setText(texto);
    if (tipo == 2) {
        btnOk->move(56, 144);
        btnOk->show();
        btnCanc->show();
    } else {
        // Any kind other than a question is shown as a notice: a dialog
        // without buttons could never be closed.
        btnOk->move(125, 144);
        btnOk->show();
        btnCanc->hide();
    }
    setWindowTitle(titulo);
}

void TfrmMensagem::btnOkClick()
{
    resposta = 1;
    done(QDialog::Accepted);
}

void TfrmMensagem::btnCancClick()
{
    resposta = 2;
    done(QDialog::Rejected);
}

void TfrmMensagem::reject()
{
    if (resposta != 0)
        QDialog::reject();
}

void TfrmMensagem::closeEvent(QCloseEvent *e)
{
    if (resposta == 0)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void TfrmMensagem::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Janelas::centralizarNaTela(this);
    btnOk->setDefault(true);
    btnOk->setFocus(Qt::ActiveWindowFocusReason);
}

int TfrmMensagem::mostrar(QWidget *pai, const QString &titulo, const QString &texto, int tipo)
{
    auto *dlg = new TfrmMensagem(pai);
    dlg->preparar(titulo, texto, tipo);
    dlg->exec();
    const int resposta = dlg->resposta;
    delete dlg;
    return resposta;
}
