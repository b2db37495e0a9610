/*
 * Builds a fixed-size about dialog. A bevelled panel holds the program icon, the title, version,
 * owner and credit lines, and a framed picture. Below the panel sits the full path of the
 * registration file in use, and an OK button sits at the bottom. Every widget has an absolute
 * position, so the sizes set here must agree with each other. The dialog deletes itself on close
 * and centres itself each time it is shown.
 */
#include "shell/TfrmSobre.h"
#include "shell/Imagens.h"
#include "app/Ambiente.h"
#include "app/Janelas.h"

#include "shell/PainelChanfrado.h"
#include "shell/TSplash.h"

#include <QDir>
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
    // Because of WA_DeleteOnClose, the dialog is freed once it closes, so a caller must not keep
    // using a pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sobre o Tabrel"));
    setWindowIcon(Imagens::icone(QStringLiteral("tabrel.png")));
    // Taller than the picture needs: the line below it says where the
    // registration file in use lives.
    setFixedSize(433, 345);

    // A lowered outer bevel round a raised inner one.
    auto *chanfrado = new PainelChanfrado(this);
    chanfrado->definir(PainelChanfrado::Chanfro::Rebaixado, PainelChanfrado::Chanfro::Elevado, 1, 0);
    painel = chanfrado;
    painel->setObjectName(QStringLiteral("Panel1"));
    // The panel spans x 8 to 425 of the 433-wide dialog, leaving 8 pixels each side, and ends at y
    // 265, just above the file line at 270.
    painel->setGeometry(8, 8, 417, 257);

    imagemIcone = new QLabel(painel);
    imagemIcone->setObjectName(QStringLiteral("Image1"));
    imagemIcone->setGeometry(8, 8, 32, 32);
    imagemIcone->setAlignment(Qt::AlignCenter);
    // The icon is scaled to fit 32 by 32 keeping its aspect ratio, and the centred alignment
    // places a non-square result in the middle.
    imagemIcone->setPixmap(Imagens::pixmap(QStringLiteral("tabrel.png")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    rotuloTitulo = new QLabel(QStringLiteral("Ficha Eletrônica de Cadastro"), painel);
    rotuloTitulo->setObjectName(QStringLiteral("Label1"));
    // The bold font is copied from the title label's font and reused for the owner line.
    QFont negrito = rotuloTitulo->font();
    negrito.setBold(true);
    rotuloTitulo->setFont(negrito);
    rotuloTitulo->adjustSize();
    rotuloTitulo->move(48, 8);

    rotuloVersao = new QLabel(QStringLiteral("Versão 1.0"), painel);
    rotuloVersao->setObjectName(QStringLiteral("Label2"));
    // The version line uses Arial at 11 pixels, independent of the dialog's font.
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    rotuloVersao->setFont(arial);
    rotuloVersao->adjustSize();
    rotuloVersao->move(48, 28);

    rotuloProprietario = new QLabel(TextosPrograma::linhaProprietario(), painel);
    rotuloProprietario->setObjectName(QStringLiteral("Label3"));
    rotuloProprietario->setFont(negrito);
    rotuloProprietario->adjustSize();
    rotuloProprietario->move(8, 56);

    rotuloCredito = new QLabel(TextosPrograma::linhaCredito(), painel);
    rotuloCredito->setObjectName(QStringLiteral("Label4"));
    rotuloCredito->adjustSize();
    rotuloCredito->move(198, 56);

    // A border of 5 round a lowered inner bevel 2 wide.
    auto *moldura = new PainelChanfrado(painel);
    moldura->definir(PainelChanfrado::Chanfro::Nenhum, PainelChanfrado::Chanfro::Rebaixado, 2, 5);
    painelImagem = moldura;
    painelImagem->setObjectName(QStringLiteral("Panel2"));
    // The frame is 401 by 169, and the 385 by 153 picture placed at 8,8 leaves 8 pixels on every
    // side, enough for the 5 border plus the 2-wide bevel.
    painelImagem->setGeometry(8, 80, 401, 169);

    imagemSobre = new QLabel(painelImagem);
    imagemSobre->setObjectName(QStringLiteral("Image2"));
    imagemSobre->setGeometry(8, 8, 385, 153);
    // The picture is shown at its own size, not scaled to the label.
    imagemSobre->setPixmap(Imagens::pixmap(QStringLiteral("sobre.png")));

    rotuloArquivo = new QLabel(QStringLiteral("Arquivo do cadastro: ")
                                   + QDir::toNativeSeparators(Ambiente::arquivoCadastro()),
                               this);
    rotuloArquivo->setObjectName(QStringLiteral("lblArquivo"));
    rotuloArquivo->setGeometry(8, 270, 417, 34);
    rotuloArquivo->setWordWrap(true);
    rotuloArquivo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Plain text keeps characters in the path from being read as rich-text markup.
    rotuloArquivo->setTextFormat(Qt::PlainText);
    // The path can be selected with the mouse but not edited.
    rotuloArquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);

    botaoOk = new QPushButton(QStringLiteral("OK"), this);
    botaoOk->setObjectName(QStringLiteral("BitBtn1"));
    botaoOk->setGeometry(179, 312, 75, 25);
    botaoOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    botaoOk->setLayoutDirection(Qt::RightToLeft);   // image on the right
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    botaoOk->setDefault(true);
    connect(botaoOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmSobre::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centring runs on every show, after the base handler.
    Janelas::centralizarNaTela(this);
}
