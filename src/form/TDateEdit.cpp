/*
 * A masked dd/mm/yyyy date field with a drop-down calendar button inside its right edge. data()
 * and setData() convert between the masked text and QDate, and a blank text stands for no date.
 * The calendar popup is built on first use and opens on the field's date, or on today when the
 * text holds no valid date. A day chosen there goes back through setData() and is reported as a
 * user edit.
 */
#include "form/TDateEdit.h"

#include "data/Erros.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Day, month or year part of the text: digits only, surrounding blanks allowed.
bool parte(const QString &texto, int &valor)
{
    const QString t = texto.trimmed();
    // An empty part fails, so a half-filled date cannot be read as zero.
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    valor = t.toInt();
    return true;
}

}

TDateEdit::TDateEdit(QWidget *parent) : TMaskEdit(parent)
{
    setEditMask(QStringLiteral("!99/99/9999;1;_"));

    m_botao = new QToolButton(this);
    m_botao->setObjectName(QStringLiteral("botaoCalendario"));
    m_botao->setArrowType(Qt::DownArrow);
    m_botao->setCursor(Qt::ArrowCursor);
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->setAutoRaise(true);
    connect(m_botao, &QToolButton::clicked, this, &TDateEdit::abrirCalendario);
}

bool TDateEdit::vazia() const
{
    // Blanks and the mask's slashes alone count as empty, so data() returns an invalid QDate
    // instead of throwing.
    const QString t = Texto();
    for (const QChar c : t)
        if (c != QLatin1Char(' ') && c != QLatin1Char('/'))
            return false;
    return true;
}

QDate TDateEdit::data() const
{
    if (vazia())
        return QDate();
    const QString t = Texto();
    const QStringList partes = t.split(QLatin1Char('/'));
    int dia = 0, mes = 0, ano = 0;
    if (partes.size() == 3 && parte(partes.at(0), dia) && parte(partes.at(1), mes)
        && parte(partes.at(2), ano)) {
        // A two-digit year is read in the current century window.
        if (partes.at(2).trimmed().size() <= 2)
            ano += ano < 50 ? 2000 : 1900;
        // "05/03/24" gives 2024 and "05/03/75" gives 1975. Parts out of range, such as 31/02, make
        // an invalid QDate and fall through to the throw.
        const QDate d(ano, mes, dia);
        if (d.isValid())
            return d;
    }
    throw ErroConversao(QStringLiteral("'%1' is not a valid date").arg(t));
}

void TDateEdit::setData(const QDate &data)
{
    if (!data.isValid()) {
        limpar();
        return;
    }
    // The format has the same layout as the edit mask.
    setTexto(data.toString(QStringLiteral("dd/MM/yyyy")));
}

void TDateEdit::limpar()
{
    setTexto(QString());
}

void TDateEdit::abrirCalendario()
{
    if (isReadOnly() || !isEnabled())
        return;
    // The popup is built once and kept as a child of the field; later openings only refresh the
    // selected date and the position.
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("popupCalendario"));
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        m_calendario = new QCalendarWidget(m_popup);
        m_calendario->setObjectName(QStringLiteral("calendario"));
        m_calendario->setGridVisible(true);
        layout->addWidget(m_calendario);
        // Both signals choose a day: activated for Enter or a double-click, clicked for a single
        // click.
        connect(m_calendario, &QCalendarWidget::activated, this, &TDateEdit::escolherData);
        connect(m_calendario, &QCalendarWidget::clicked, this, &TDateEdit::escolherData);
    }
    QDate atual;
    try {
        atual = data();
    } catch (const ErroConversao &) {
        // An invalid text opens the calendar on today.
    }
    m_calendario->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
    m_popup->adjustSize();
    // Placed just below the field's left edge, in screen coordinates.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendario->setFocus();
}

void TDateEdit::escolherData(const QDate &d)
{
    if (m_popup)
        m_popup->hide();
    if (!d.isValid())
        return;
    setData(d);
    setModified(true);
    // textEdited is sent here by hand, with the field marked modified just before, so that
    // listeners treat the chosen date as typed.
    emit textEdited(text());
    setFocus(Qt::PopupFocusReason);
}

void TDateEdit::resizeEvent(QResizeEvent *e)
{
    TMaskEdit::resizeEvent(e);
    const int lado = qMax(12, height() - 4);
    const int largura = qMin(lado, 17);
    // At a height of 21 the button is 17 by 17 and sits 2 pixels from the right edge; the text
    // margin of 19 keeps typing clear of it.
    m_botao->setGeometry(width() - largura - 2, (height() - lado) / 2, largura, lado);
    setTextMargins(0, 0, largura + 2, 0);
}

void TDateEdit::keyPressEvent(QKeyEvent *e)
{
    // F4 and Alt+Down open the calendar, as they open the list of a combo box.
    if (e->key() == Qt::Key_F4
        || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        abrirCalendario();
        e->accept();
        return;
    }
    TMaskEdit::keyPressEvent(e);
}
