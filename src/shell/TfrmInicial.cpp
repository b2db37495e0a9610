/*
 * Builds the silver background child and keeps its wallpaper filling the whole widget.
 */
#include "shell/TfrmInicial.h"
#include "shell/Imagens.h"

#include "shell/TWallPaper.h"

#include <QPixmap>

TfrmInicial::TfrmInicial(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInicial"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);

    fundo = new TWallPaper(this);
    fundo->setObjectName(QStringLiteral("WallPaper1"));
    // Here rect() is only the size at construction; resizeEvent refits the wallpaper once the
    // maximised subwindow gives this widget its real size.
    fundo->setGeometry(rect());
    fundo->setGlyph(Imagens::pixmap(QStringLiteral("fundo.png")));
}

void TfrmInicial::showEvent(QShowEvent *e)
{
    setWindowTitle(QString());
    QWidget::showEvent(e);
}

void TfrmInicial::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    fundo->setGeometry(rect());
}
