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
    l->adjustSize();
    l->move(pos);
    return l;
}
}

TSplash::TSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splash"));
    setFixedSize(417, 209);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 417, 209);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(3);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(187, 187, 187));
    Panel1->setPalette(pal);

    const QString arial = QStringLiteral("Arial");
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(40, 24, 32, 32);
    Image1->setPixmap(Imagens::pixmap(QStringLiteral("tabrel.png")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image1->setAttribute(Qt::WA_TranslucentBackground);

    Label7 = rotulo(Panel1, "Label7", QStringLiteral("Tabrel"), {40, 59}, arial, 37, true, Qt::black);
    Label1 = rotulo(Panel1, "Label1", QStringLiteral("Versão 1.0"), {177, 70}, {}, 0, false, Qt::black);
    Label10 = rotulo(Panel1, "Label10", QStringLiteral("Ficha Eletrônica de Cadastro"), {40, 98}, arial, 11, true, Qt::white);
    Label9 = rotulo(Panel1, "Label9", TextosPrograma::nomeEmpresa(), {43, 148}, arial, 13, true, Qt::black);
    Label9->setFixedWidth(330);
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label11 = rotulo(Panel1, "Label11", TextosPrograma::linhaProprietario(), {259, 174}, arial, 11, false, Qt::black);

    Janelas::centralizarNaTela(this);
}
