#pragma once
// Small pieces shared by the activity and search dialogs.
#include "data/ArquivoIni.h"
#include "app/Ambiente.h"
#include "app/Janelas.h"
#include "lookup/ContextoConsulta.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <memory>

namespace Auxiliar {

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
    Janelas::pintarFundo(w, e->type() == QEvent::FocusIn ? Janelas::corFoco() : QColor(Qt::white));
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

using Janelas::centralizarNaTela;

// The context the opener hands over, or else one of the dialog's own that
// sends matches to the dialog's list (tipoConsulta).
inline ContextoConsulta *contextoOuProprio(ContextoConsulta *dado, std::unique_ptr<ContextoConsulta> &proprio,
                                           int tipoConsulta)
{
    if (dado)
        return dado;
    proprio = std::make_unique<ContextoConsulta>();
    proprio->tipoConsulta = tipoConsulta;
    return proprio.get();
}

// The handle the context offers (the registration form's while it has one
// open); otherwise a handle of the caller's own on the same file.
inline ArquivoIni &arquivoCadastro(const ContextoConsulta &contexto, std::unique_ptr<ArquivoIni> &proprio)
{
    if (contexto.arquivoCadastro)
        if (ArquivoIni *doForm = contexto.arquivoCadastro())
            return *doForm;
    if (!proprio || proprio->caminho() != Ambiente::arquivoCadastro())
        proprio = std::make_unique<ArquivoIni>(Ambiente::arquivoCadastro());
    return *proprio;
}

}
