/*
 * A label made into a link: a click, Enter or Space ends in ativar(), which runs aoAtivar when one
 * is set. The first constructor installs an accessibility factory once per process. That factory
 * presents every RotuloLink as a link whose press action also reaches ativar(). Gaining or losing
 * the focus repaints the label, so paintEvent can draw or drop the dotted frame.
 */
#include "form/RotuloLink.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

// Seen by assistive technology as a link with a press action.
class LinkAcessivel : public QAccessibleWidget {
public:
    explicit LinkAcessivel(QWidget *w) : QAccessibleWidget(w, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        // When no accessible name is set, the label's own text is read out.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &acao) override
    {
        if (acao != pressAction())
            return;
        // The link opens a modal dialog: not from inside the caller's request.
        QPointer<RotuloLink> link = static_cast<RotuloLink *>(widget());
        // The QPointer makes the deferred call do nothing if the label was deleted in the
        // meantime.
        QTimer::singleShot(0, link, [link] {
            if (link)
                link->ativar();
        });
    }
};

QAccessibleInterface *fabrica(const QString &classe, QObject *objeto)
{
    // Any other class gets nullptr, so Qt uses its own interfaces for it.
    if (classe == QLatin1String("RotuloLink") && objeto && objeto->isWidgetType())
        return new LinkAcessivel(static_cast<QWidget *>(objeto));
    return nullptr;
}

}

RotuloLink::RotuloLink(QWidget *pai) : QLabel(pai)
{
    // A function-local static runs this once, however many labels are built.
    static const bool fabricaInstalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(fabricaInstalada);
    // Tab reaches it; a click opens it without taking the focus from the
    // field the user was in (which is therefore not left).
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void RotuloLink::ativar()
{
    if (aoAtivar)
        aoAtivar();
}

void RotuloLink::keyPressEvent(QKeyEvent *e)
{
    const int k = e->key();
    // Shift is allowed; with Ctrl, Alt or Meta held, the key goes to QLabel so that shortcuts
    // still work.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        e->accept();
        ativar();
        return;
    }
    QLabel::keyPressEvent(e);
}

void RotuloLink::mouseReleaseEvent(QMouseEvent *e)
{
    // Releasing the button outside the label, after dragging off it, does not activate the link.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        ativar();
        return;
    }
    QLabel::mouseReleaseEvent(e);
}

void RotuloLink::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void RotuloLink::focusInEvent(QFocusEvent *e)
{
    QLabel::focusInEvent(e);
    update();
}

void RotuloLink::focusOutEvent(QFocusEvent *e)
{
    QLabel::focusOutEvent(e);
    update();
}
