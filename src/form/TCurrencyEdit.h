#pragma once
// Amount with two decimal places, right-aligned. Zero shows empty. A typed
// "," or "." becomes the decimal separator; keys that cannot form a number
// are refused with a beep.
#include <QLineEdit>

class TCurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget *parent = nullptr);

    double valor() const;
    void setValor(double v);

    // Stored text: plain number, at most two decimals, the decimal separator
    // of the regional settings, no thousands separator; "" for zero.
    QString textoArmazenado() const;
    // Parses a stored text (blanks trimmed, thousands separator removed,
    // "." or "," as decimal separator, "" = zero). Throws ErroConversao.
    void carregarTexto(const QString &texto);

    // Text as displayed when the field does not have the focus.
    QString textoExibido() const;
};
