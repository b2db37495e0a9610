#pragma once
// Small things every window of the program does alike.
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace Janelas {

// Background of an input field while it holds the focus.
inline QColor corFoco() { return QColor(255, 255, 217); }

inline void pintarFundo(QWidget *campo, const QColor &cor)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, cor);
    campo->setPalette(p);
}

// Dialogs open centred on the screen they are shown on.
inline void centralizarNaTela(QWidget *w)
{
    QScreen *tela = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (tela)
        w->move(tela->availableGeometry().center() - w->rect().center());
}

}
