#pragma once
// Amount with two decimal places, right-aligned. Zero shows empty. A typed
// "," or "." becomes the decimal separator; keys that cannot form a number
// are refused with a beep. The regional settings are those of QLocale()
// (the system's unless the program sets a default).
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

    // Amount of a stored or typed text, as carregarTexto() reads it.
    // Throws ErroConversao.
    static double lerValor(const QString &texto);
    // Plain number, at most two decimals, the given decimal separator, no
    // thousands separator, "" for zero.
    static QString textoSimples(double v, QChar separadorDecimal);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void mostrar();
    void textoEditado(const QString &t);

    double m_valor = 0.0;
    bool m_comFoco = false;
};
