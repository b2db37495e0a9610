#pragma once
// Text field with an edit mask in the registration file's mask language:
// "0" a required digit, "9" an optional digit, "\" makes the next
// character a literal, ";1" keeps the literals in the text, the last field
// the blank shown while editing ("_"). Example: "00000\-9999;1;_".
// The text keeps blanks as spaces at their positions ("     -    "),
// which is what the registration file stores.
#include <QLineEdit>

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
};
