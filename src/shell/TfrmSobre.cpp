#include "shell/TfrmSobre.h"
#include "shell/Imagens.h"
#include "app/Janelas.h"

#include "shell/TSplash.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

TfrmSobre::TfrmSobre(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSobre"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sobre o Tabrel"));
    setWindowIcon(Imagens::icone(QStringLiteral("tabrel.png")));
    setFixedSize(433, 305);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 417, 257);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 32, 32);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(Imagens::pixmap(QStringLiteral("tabrel.png")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    Label1 = new QLabel(QStringLiteral("Ficha Eletrônica de Cadastro"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label1->adjustSize();
    Label1->move(48, 8);

    Label2 = new QLabel(QStringLiteral("Versão 1.0"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    Label2->setFont(arial);
    Label2->adjustSize();
    Label2->move(48, 28);

    Label3 = new QLabel(TextosPrograma::linhaProprietario(), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(negrito);
    Label3->adjustSize();
    Label3->move(8, 56);

    Label4 = new QLabel(TextosPrograma::linhaCredito(), Panel1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->adjustSize();
    Label4->move(198, 56);

    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 80, 401, 169);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(2);

    Image2 = new QLabel(Panel2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(8, 8, 385, 153);
    Image2->setPixmap(Imagens::pixmap(QStringLiteral("sobre.png")));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(179, 272, 75, 25);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setLayoutDirection(Qt::RightToLeft);   // image on the right
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmSobre::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Janelas::centralizarNaTela(this);
}
