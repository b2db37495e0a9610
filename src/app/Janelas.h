#pragma once
// Small things every window of the program does alike.
#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Janelas {

// Background of an input field while it holds the focus.
inline QColor corFoco() { return QColor(255, 255, 217); }

// Relative luminance of a colour (sRGB, as the contrast guidelines define it).
inline double luminancia(const QColor &cor)
{
    auto canal = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor c = cor.toRgb();
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// Contrast ratio of two colours, from 1 (none) to 21 (black on white).
inline double contraste(const QColor &a, const QColor &b)
{
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text must keep this ratio to its background to be read comfortably.
constexpr double ContrasteMinimo = 4.5;

// The colour the design asks for when it reads on the background; else the
// alternative (the system's own colour for the same role); else black or
// white, whichever reads better.
inline QColor corLegivel(const QColor &desejada, const QColor &fundo, const QColor &alternativa)
{
    if (contraste(desejada, fundo) >= ContrasteMinimo)
        return desejada;
    if (alternativa.isValid() && contraste(alternativa, fundo) >= ContrasteMinimo)
        return alternativa;
    return contraste(QColor(Qt::black), fundo) >= contraste(QColor(Qt::white), fundo) ? QColor(Qt::black)
                                                                                       : QColor(Qt::white);
}

// Text colour for a background the program paints: black on the light
// field colours, white on a dark one.
inline QColor textoSobre(const QColor &fundo) { return corLegivel(Qt::black, fundo, Qt::white); }

// An input field's background. The text colour goes with it: under a dark
// system palette the system's light text would not read on the program's
// white or yellow. Drop-down lists paint their field with the same colours.
inline void pintarFundo(QWidget *campo, const QColor &cor)
{
    QPalette p = campo->palette();
    const QColor texto = textoSobre(cor);
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::Text, texto);
    // Disabled text stays readable, a step lighter than enabled text.
    p.setColor(QPalette::Disabled, QPalette::Text,
               texto == QColor(Qt::black) ? QColor(96, 96, 96) : QColor(200, 200, 200));
    if (qobject_cast<QComboBox *>(campo)) {
        p.setColor(QPalette::Button, cor);
        p.setColor(QPalette::ButtonText, texto);
        p.setColor(QPalette::Disabled, QPalette::ButtonText, p.color(QPalette::Disabled, QPalette::Text));
    }
    campo->setPalette(p);
}

// A label on a background of its own: both colours set, and the roles too,
// since a parent such as a tool bar would otherwise lend it its own.
inline void pintarRotulo(QLabel *rotulo, const QColor &fundo, const QColor &texto)
{
    rotulo->setAutoFillBackground(true);
    rotulo->setBackgroundRole(QPalette::Window);
    rotulo->setForegroundRole(QPalette::WindowText);
    QPalette p = rotulo->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, texto);
    rotulo->setPalette(p);
}

// The part of the screen a window may take: 90% of the available area.
inline QSize limiteNaTela(const QWidget *w)
{
    QScreen *tela = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize livre = tela->availableGeometry().size();
    return QSize(int(livre.width() * 0.9), int(livre.height() * 0.9));
}

// The designed size, or less when the screen has no room for it.
inline QSize tamanhoNaTela(const QWidget *w, const QSize &desenho)
{
    return desenho.boundedTo(limiteNaTela(w));
}

// A dialog laid out at fixed positions gets its controls on a page of the
// designed size inside a scroll area that fills it: on a small screen (or
// at a large scale) the dialog shrinks and its contents scroll instead of
// being cut off. Returns the page that holds the controls.
inline QWidget *paginaRolavel(QWidget *janela, const QSize &desenho)
{
    auto *rolagem = new QScrollArea(janela);
    rolagem->setObjectName(QStringLiteral("rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setWidgetResizable(false);
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("conteudo"));
    pagina->resize(desenho);
    rolagem->setWidget(pagina);
    rolagem->setGeometry(0, 0, desenho.width(), desenho.height());
    return pagina;
}

// Keeps the scroll area of a paginaRolavel filling its window.
inline void ajustarRolagem(QWidget *janela)
{
    if (auto *r = janela->findChild<QScrollArea *>(QStringLiteral("rolagem"), Qt::FindDirectChildrenOnly))
        r->setGeometry(janela->rect());
}

// Scrolls whatever scroll areas hold the widget so that all of it shows
// (as much as fits, its start first), not only its text cursor.
inline void mostrarNaRolagem(QWidget *w)
{
    auto ajustar = [](QScrollBar *barra, int inicio, int tamanho, int visivel) {
        constexpr int margem = 8;
        if (inicio - margem < barra->value())
            barra->setValue(inicio - margem);
        else if (inicio + tamanho + margem > barra->value() + visivel)
            barra->setValue(std::min(inicio - margem, inicio + tamanho + margem - visivel));
    };
    for (QWidget *p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget()) {
        auto *r = qobject_cast<QScrollArea *>(p);
        if (!r || !r->widget() || !r->widget()->isAncestorOf(w))
            continue;
        const QRect alvo(w->mapTo(r->widget(), QPoint(0, 0)), w->size());
        ajustar(r->horizontalScrollBar(), alvo.x(), alvo.width(), r->viewport()->width());
        ajustar(r->verticalScrollBar(), alvo.y(), alvo.height(), r->viewport()->height());
    }
}

// The label names the control for assistive technology: it becomes the
// control's buddy (a mnemonic in it focuses the control, and text fields
// and drop-down lists are named after it, following its text), and lists
// and grids, which do not look for a buddy, take its text as their name.
inline void rotular(QLabel *rotulo, QWidget *controle)
{
    rotulo->setBuddy(controle);
    if (qobject_cast<QAbstractItemView *>(controle)) {
        QString nome = rotulo->text();
        nome.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        controle->setAccessibleName(nome.trimmed());
    }
}

// Dialogs open centred on the screen they are shown on.
inline void centralizarNaTela(QWidget *w)
{
    QScreen *tela = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (tela)
        w->move(tela->availableGeometry().center() - w->rect().center());
}

}
