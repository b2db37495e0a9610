#pragma once
// Text field with an edit mask in the registration file's mask language:
// "0" a required digit, "9" an optional digit, "A"/"a" a letter or digit
// required/optional, "L"/"l" a letter, "C"/"c" any character, "#" an
// optional digit or sign, ">" upper case, "<" lower case, "<>" neither,
// "!" ignored, "\" makes the next character a literal, ";1" keeps the
// literals in the text, the last field the blank shown while editing ("_").
// Example: "00000\-9999;1;_".
// The text keeps blanks as spaces at their positions ("     -    "),
// which is what the registration file stores.
//
// Overwrites position by position like a form on paper. Use Texto() and
// setTexto(): QLineEdit::text() shows the blank character while focused.
#include <QLineEdit>
#include <QVector>

class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget *parent = nullptr);

    // "" removes the mask (the field then takes any text).
    void setEditMask(const QString &mascara);
    QString editMask() const;

    // With a mask: the masked text, literals kept, blanks as spaces.
    // Without: the plain text.
    QString Texto() const;
    // Fills the positions from the given text (digits typed raw or already
    // formatted); clears Modified.
    void setTexto(const QString &texto);

    // Set by user edits, cleared by setTexto().
    bool Modified() const;
    void setModified(bool m);

    // True when every required position holds a character.
    bool completo() const;
    // Throws ErroMascara when the field was changed by the user and a
    // required position is blank.
    void ValidateEdit() const;

    // Blank character shown in unfilled positions while editing.
    QChar caractereBranco() const { return m_branco; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    enum class Tipo { Literal, Digito, AlfaNum, Letra, Qualquer, DigitoSinal };
    enum class Caixa { Nenhuma, Alta, Baixa };
    struct Posicao {
        Tipo tipo = Tipo::Literal;
        bool obrigatoria = false;
        Caixa caixa = Caixa::Nenhuma;
        QChar literal;
    };

    bool temMascara() const { return !m_pos.isEmpty(); }
    bool editavel(int i) const { return m_pos.at(i).tipo != Tipo::Literal; }
    // The character as it goes into position i, or a null QChar when refused.
    QChar aceitar(int i, QChar c) const;
    // Layout text (blanks as spaces) from any text: taken position by
    // position when already in the layout, else filled in order.
    QString encaixar(const QString &texto) const;
    QString estado() const;                    // current layout text
    QString exibicao(const QString &est) const; // with blanks shown while editing
    void aplicar(const QString &est, int cursor);
    int proximaEditavel(int de) const;          // -1 when none
    void digitar(const QString &texto);
    void apagarSelecao(QString &est, int &cursor) const;
    void colar();
    void textoMudou(const QString &t);
    QString textoSemLiterais(const QString &est) const;

    QString m_mascara;
    QVector<Posicao> m_pos;
    QChar m_branco = QLatin1Char('_');
    bool m_salvaLiterais = true;
    bool m_modificado = false;
    bool m_comFoco = false;
    bool m_interno = false;
    QString m_original;   // layout text to go back to with Escape
};
