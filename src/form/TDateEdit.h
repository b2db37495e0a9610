#pragma once
// Date field: day/month/four-digit year with a drop-down calendar; blank
// allowed. Its text is always the masked text ("  /  /    " when blank).
#include "form/TMaskEdit.h"
#include <QDate>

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

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QToolButton *m_botao = nullptr;
};
