#pragma once
// A panel with the bevels of a classic desktop panel: an outer bevel, a
// border in the panel's colour, then an inner bevel, each bevel raised
// (light above and left, shadow below and right) or lowered (the other way
// round). Its contents sit inside all three.
#include <QFrame>

class PainelChanfrado : public QFrame {
public:
    enum class Chanfro { Nenhum, Elevado, Rebaixado };

    explicit PainelChanfrado(QWidget *pai = nullptr);

    void definir(Chanfro externo, Chanfro interno, int largura, int borda);

    Chanfro externo() const { return m_externo; }
    Chanfro interno() const { return m_interno; }
    int largura() const { return m_largura; }
    int borda() const { return m_borda; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    Chanfro m_externo = Chanfro::Elevado;
    Chanfro m_interno = Chanfro::Nenhum;
    int m_largura = 1;
    int m_borda = 0;
};
