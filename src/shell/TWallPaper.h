#pragma once
// A panel that paints one bitmap tiled over its whole area, on a pale
// yellow ground where no tile reaches.
#include <QPixmap>
#include <QWidget>

class TWallPaper : public QWidget {
    Q_OBJECT
public:
    explicit TWallPaper(QWidget *parent = nullptr);

    QPixmap Glyph() const { return m_glyph; }
    // Copies the bitmap and repaints at once.
    void setGlyph(const QPixmap &glyph);

    QColor Color() const { return m_cor; }
    void setColor(const QColor &cor);

    // Always empty: cleared at every paint.
    QString Caption;

    // Tiles along one side: size / tile to the nearest integer (a half goes
    // to the even neighbour) plus one, so the tiles always reach past the
    // edge. 0 for an empty tile.
    static int contarBlocos(int tamanho, int bloco);

    // Columns and rows drawn by the last paint.
    int colunasPintadas() const { return m_colunas; }
    int linhasPintadas() const { return m_linhas; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap m_glyph;
    QColor m_cor;
    int m_colunas = 0;
    int m_linhas = 0;
};
