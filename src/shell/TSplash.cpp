/*
 * Builds the start-up splash: a borderless, always-on-top window of a fixed 417 x 209 pixels,
 * centred on the screen. A raised grey panel fills it and carries the program icon and five text
 * labels at fixed pixel positions. Each label comes from rotulo, which sizes it to its text before
 * placing it. TextosPrograma returns constant texts for the splash and the about box.
 */
#include "shell/TSplash.h"
#include "shell/Imagens.h"
#include "app/Janelas.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace TextosPrograma {
QString nomeEmpresa() { return QStringLiteral("Vilgo - Companhia Estadual de Obras Públicas"); }
QString linhaProprietario() { return QStringLiteral("© Vilgo 2025"); }
QString linhaCredito() { return QStringLiteral("Desenvolvimento: Sistemas Vilgo"); }
}

namespace {
// Creates a transparent label named nome, with the given text colour, and moves it to pos. The
// font changes only when a family, a positive pixel size or bold is asked for; otherwise the
// inherited font stays as it is.
QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto, const QPoint &pos,
               const QString &familia, int pixels, bool negrito, const QColor &cor)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setAttribute(Qt::WA_TranslucentBackground);
    if (!familia.isEmpty() || pixels > 0 || negrito) {
        QFont f = l->font();
        if (!familia.isEmpty())
            f.setFamily(familia);
        if (pixels > 0)
            f.setPixelSize(pixels);
        f.setBold(negrito);
        l->setFont(f);
    }
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    // The label is sized before it is moved, so its width follows the text and the font just set.
    l->adjustSize();
    l->move(pos);
    return l;
}
}

TSplash::TSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splash"));
    // The panel below covers the whole window, so this fixed size is the splash's size on screen.
    setFixedSize(417, 209);

    painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setGeometry(0, 0, 417, 209);
    painel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    painel->setLineWidth(3);
    painel->setAutoFillBackground(true);
    QPalette pal = painel->palette();
    pal.setColor(QPalette::Window, QColor(187, 187, 187));
    painel->setPalette(pal);

    const QString arial = QStringLiteral("Arial");
    imagemIcone = new QLabel(painel);
    imagemIcone->setObjectName(QStringLiteral("Image1"));
    imagemIcone->setGeometry(40, 24, 32, 32);
    // The image is scaled into the 32 x 32 label, keeping its proportions and using smooth
    // scaling.
    imagemIcone->setPixmap(Imagens::pixmap(QStringLiteral("tabrel.png")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imagemIcone->setAttribute(Qt::WA_TranslucentBackground);

    rotuloNome = rotulo(painel, "Label7", QStringLiteral("Tabrel"), {40, 59}, arial, 37, true, Qt::black);
    rotuloVersao = rotulo(painel, "Label1", QStringLiteral("Versão 1.0"), {177, 70}, {}, 0, false, Qt::black);
    rotuloTitulo = rotulo(painel, "Label10", QStringLiteral("Ficha Eletrônica de Cadastro"), {40, 98}, arial, 11, true, Qt::white);
    rotuloEmpresa = rotulo(painel, "Label9", TextosPrograma::nomeEmpresa(), {43, 148}, arial, 13, true, Qt::black);
    // The width is fixed at 330 pixels from x 43, so the text is centred between 43 and 373 of the
    // 417-pixel panel rather than sized to its length.
    rotuloEmpresa->setFixedWidth(330);
    rotuloEmpresa->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rotuloProprietario = rotulo(painel, "Label11", TextosPrograma::linhaProprietario(), {259, 174}, arial, 11, false, Qt::black);

    Janelas::centralizarNaTela(this);
}
