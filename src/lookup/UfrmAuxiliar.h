#pragma once
// Small pieces shared by the activity and search dialogs.
#include "data/ArquivoIni.h"
#include "form/UfrmCadastro.h"
#include "shell/Ambiente.h"
#include "shell/Referencias.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <memory>

namespace Auxiliar {

inline const QColor corFoco() { return QColor(255, 255, 217); }

// Input fields are light yellow while they hold the focus. A switch to
// another window or a drop-down is not leaving the field.
inline void pintarFoco(QWidget *w, QEvent *e)
{
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)
        return;
    const auto motivo = static_cast<QFocusEvent *>(e)->reason();
    if (e->type() == QEvent::FocusOut
        && (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason))
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? corFoco() : QColor(Qt::white));
    w->setPalette(p);
}

// Entering a field for real (not coming back from another window).
inline bool entrouDeFato(QEvent *e)
{
    if (e->type() != QEvent::FocusIn)
        return false;
    const auto motivo = static_cast<QFocusEvent *>(e)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

inline QFont fontePadrao()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    return f;
}

inline void centralizarNaTela(QWidget *w)
{
    QScreen *tela = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (tela)
        w->move(tela->availableGeometry().center() - w->rect().center());
}

// The registration form's handle while a form with an open handle exists;
// otherwise a handle of the caller's own on the same file.
inline ArquivoIni &arquivoCadastro(std::unique_ptr<ArquivoIni> &proprio)
{
    if (frmCadastro && frmCadastro->ini())
        return *frmCadastro->ini();
    if (!proprio || proprio->caminho() != Ambiente::arquivoCadastro())
        proprio = std::make_unique<ArquivoIni>(Ambiente::arquivoCadastro());
    return *proprio;
}

}
