/*
 * Paints the outer bevel, the border gap and the inner bevel straight onto the widget. The
 * contents margins that definir sets keep the contents inside all three.
 */
#include "shell/PainelChanfrado.h"

#include <QPainter>

PainelChanfrado::PainelChanfrado(QWidget *pai) : QFrame(pai)
{
    setFrameShape(QFrame::NoFrame);
}

void PainelChanfrado::definir(Chanfro externo, Chanfro interno, int largura, int borda)
{
    m_externo = externo;
    m_interno = interno;
    // The bevel width is at least 1 and the border at least 0. For example, a raised outer bevel,
    // a lowered inner bevel, width 2 and border 3 give margins of 2 + 3 + 2 = 7 on every side.
    m_largura = qMax(1, largura);
    m_borda = qMax(0, borda);
    const int m = (externo != Chanfro::Nenhum ? m_largura : 0) + m_borda
                  + (interno != Chanfro::Nenhum ? m_largura : 0);
    setContentsMargins(m, m, m, m);
    update();
}

void PainelChanfrado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor luz = palette().color(QPalette::Light);
    const QColor sombra = palette().color(QPalette::Dark);
    QRect r = rect();
    auto chanfro = [&](Chanfro c) {
        if (c == Chanfro::Nenhum)
            return;
        const QColor acima = c == Chanfro::Elevado ? luz : sombra;
        const QColor abaixo = c == Chanfro::Elevado ? sombra : luz;
        for (int i = 0; i < m_largura; ++i) {
            p.setPen(acima);
            p.drawLine(r.left(), r.top(), r.right(), r.top());
            p.drawLine(r.left(), r.top(), r.left(), r.bottom());
            p.setPen(abaixo);
            // The lower and right edges of each ring start one pixel in, so the bottom-left and
            // top-right corner pixels keep the upper colour. The ring then shrinks by one for the
            // next pass.
            p.drawLine(r.left() + 1, r.bottom(), r.right(), r.bottom());
            p.drawLine(r.right(), r.top() + 1, r.right(), r.bottom());
            r.adjust(1, 1, -1, -1);
        }
    };
    chanfro(m_externo);
    // Skipping the border only when the outer bevel is Nenhum matches the margin sum in definir,
    // which adds no bevel width for that case.
    r.adjust(m_borda, m_borda, -m_borda, -m_borda);
    chanfro(m_interno);
}
