/*
 * Paints the colour ground, then tiles the glyph from the top-left corner in a grid of
 * contarBlocos columns and rows, recording both counts. An empty glyph leaves only the ground and
 * counts of zero.
 */
#include "shell/TWallPaper.h"

#include <QPainter>
#include <cmath>

TWallPaper::TWallPaper(QWidget *parent) : QWidget(parent), m_cor(236, 237, 207)
{
    setObjectName(QStringLiteral("WallPaper"));
    resize(150, 100);
    // This attribute is valid because paintEvent fills the whole rectangle on every paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TWallPaper::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph.copy();
    repaint();
}

void TWallPaper::setColor(const QColor &cor)
{
    m_cor = cor;
    update();
}

int TWallPaper::contarBlocos(int tamanho, int bloco)
{
    if (bloco <= 0)
        return 0;
    // std::nearbyint uses the default rounding mode: to nearest, ties to even.
    return int(std::nearbyint(double(tamanho) / double(bloco))) + 1;
}

void TWallPaper::paintEvent(QPaintEvent *)
{
    Caption.clear();
    QPainter p(this);
    p.fillRect(rect(), m_cor);
    m_colunas = m_linhas = 0;
    if (m_glyph.width() == 0 || m_glyph.height() == 0)
        return;
    // For example, width 150 with a 40-pixel tile gives 3.75, which rounds to 4; adding one gives
    // 5 columns, the last starting at x 160, past the edge.
    m_colunas = contarBlocos(width(), m_glyph.width());
    m_linhas = contarBlocos(height(), m_glyph.height());
    for (int c = 0; c < m_colunas; ++c)
        for (int r = 0; r < m_linhas; ++r)
            p.drawPixmap(c * m_glyph.width(), r * m_glyph.height(), m_glyph);
}
