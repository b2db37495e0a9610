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

    WallPaper1 = new TWallPaper(this);
    WallPaper1->setObjectName(QStringLiteral("WallPaper1"));
    WallPaper1->setGeometry(rect());
    WallPaper1->setGlyph(Imagens::pixmap(QStringLiteral("fundo.png")));
}

void TfrmInicial::showEvent(QShowEvent *e)
{
    setWindowTitle(QString());
    QWidget::showEvent(e);
}

void TfrmInicial::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    WallPaper1->setGeometry(rect());
}
