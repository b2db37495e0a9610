#pragma once
// Date field: day/month/four-digit year with a drop-down calendar; blank
// allowed. Its text is always the masked text ("  /  /    " when blank).
#include "form/TMaskEdit.h"
#include <QDate>

class QCalendarWidget;
class QFrame;
class QToolButton;

class TDateEdit : public TMaskEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget *parent = nullptr);

    // True when the text holds only blanks and separators.
    bool vazia() const;
    // The date; an invalid QDate when blank. Throws ErroConversao when the
    // text is not blank and not a valid date.
    QDate data() const;
    void setData(const QDate &data);   // invalid date: blank
    void limpar();

    // The drop-down button and the calendar popup (null until first opened).
    QToolButton *botao() const { return m_botao; }
    QCalendarWidget *calendario() const { return m_calendario; }
    // Opens the calendar under the field, on the field's date or today.
    void abrirCalendario();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;   // Alt+Down or F4 opens the calendar

private:
    void escolherData(const QDate &d);

    QToolButton *m_botao = nullptr;
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendario = nullptr;
};
