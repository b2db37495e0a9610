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

    rotuloTexto = new QLabel(this);
    rotuloTexto->setObjectName(QStringLiteral("lblMens"));
    rotuloTexto->setGeometry(24, 24, 273, 105);
    rotuloTexto->setAlignment(Qt::AlignCenter);
    rotuloTexto->setWordWrap(true);
    rotuloTexto->setTextFormat(Qt::PlainText);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(56, 144, 75, 25);
    btnOk->hide();

    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCanc"));
    btnCancelar->setGeometry(192, 144, 75, 25);
    btnCancelar->hide();

    btnVerPendencias = new QPushButton(QStringLiteral("&Ver pendências"), this);
    btnVerPendencias->setObjectName(QStringLiteral("btnVerPendencias"));
    btnVerPendencias->setGeometry(160, 144, 105, 25);
    btnVerPendencias->hide();

    setTabOrder(btnOk, btnCancelar);
    setTabOrder(btnCancelar, btnVerPendencias);
    connect(btnVerPendencias, &QPushButton::clicked, this, &TfrmMensagem::btnVerPendenciasClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmMensagem::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmMensagem::btnCancelarClick);
}

void TfrmMensagem::preparar(const QString &titulo, const QString &texto, int tipo)
{
    rotuloTexto->setText(texto);
    btnVerPendencias->hide();
    if (tipo == Pergunta) {
        btnOk->move(56, 144);
        btnOk->show();
        btnCancelar->show();
    } else if (tipo == AvisoComPendencias) {
        btnOk->move(56, 144);
        btnOk->show();
        btnCancelar->hide();
        btnVerPendencias->show();
    } else {
        // Any kind other than a question is shown as a notice: a dialog
        // without buttons could never be closed.
        btnOk->move(125, 144);
        btnOk->show();
        btnCancelar->hide();
    }
    setWindowTitle(titulo);
}

void TfrmMensagem::btnOkClick()
{
    resposta = 1;
    done(QDialog::Accepted);
}

void TfrmMensagem::btnCancelarClick()
{
    resposta = 2;
    done(QDialog::Rejected);
}

void TfrmMensagem::btnVerPendenciasClick()
{
    resposta = 3;
    done(QDialog::Accepted);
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
