/*
 * Keeps a line edit's text in a fixed layout of literal and editable positions parsed from a mask,
 * with blanks held as spaces. setEditMask turns the mask into the position vector; encaixar fits
 * any text into that layout, aceitar filters and cases one character for one position, and aplicar
 * writes a layout back, showing the blank character only while the field has focus. keyPressEvent
 * routes typing, paste, cut, Backspace and Delete through digitar and apagarSelecao, so edits
 * overwrite positions instead of inserting. m_interno marks the widget's own setText calls so
 * textoMudou re-fits only text set from outside; m_original and m_modificado back Escape and
 * Modified().
 */
#include "form/TMaskEdit.h"

#include "data/Erros.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

TMaskEdit::TMaskEdit(QWidget *parent) : QLineEdit(parent)
{
    // textChanged fires for every setText, the widget's own included; textoMudou tells them apart
    // by m_interno.
    connect(this, &QLineEdit::textChanged, this, &TMaskEdit::textoMudou);
    // textEdited comes only from user edits and from the explicit emits in this file, so
    // programmatic setText and setTexto leave Modified() alone.
    connect(this, &QLineEdit::textEdited, this, [this] { m_modificado = true; });
}

void TMaskEdit::setEditMask(const QString &mascara)
{
    // The text already there is fitted into the new mask.
    const QString anterior = Texto();
    m_mascara = mascara;
    // Defaults restored so a mask with no ";" fields keeps its literals and shows "_".
    m_pos.clear();
    m_branco = QLatin1Char('_');
    m_salvaLiterais = true;

    // Body up to the first unescaped ";", then the save-literals flag and
    // the blank character.
    QString corpo;
    qsizetype i = 0;
    for (; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        // An escaped pair is copied whole, so "\;" does not end the body. For "00000\-9999;1;_"
        // the body is "00000\-9999" and the fields are "1" and "_".
        if (c == QLatin1Char('\\') && i + 1 < mascara.size()) {
            corpo += c;
            corpo += mascara.at(++i);
            continue;
        }
        if (c == QLatin1Char(';'))
            break;
        corpo += c;
    }
    if (i < mascara.size()) {
        const QStringList campos = mascara.mid(i + 1).split(QLatin1Char(';'));
        if (!campos.isEmpty() && !campos.at(0).isEmpty())
            m_salvaLiterais = campos.at(0).at(0) != QLatin1Char('0');
        if (campos.size() > 1 && !campos.at(1).isEmpty())
            m_branco = campos.at(1).at(0);
    }

    Caixa caixa = Caixa::Nenhuma;
    for (qsizetype k = 0; k < corpo.size(); ++k) {
        const QChar c = corpo.at(k);
        Posicao p;
        p.caixa = caixa;
        switch (c.unicode()) {
        case '\\':
            // A "\" that ends the mask escapes nothing and stands for itself.
            p.literal = k + 1 < corpo.size() ? corpo.at(++k) : c;
            break;
        // ">" sets upper case for every following position and "><" resets it; the case switch
        // takes no position of its own.
        case '>':
            if (k + 1 < corpo.size() && corpo.at(k + 1) == QLatin1Char('<')) {
                ++k;
                caixa = Caixa::Nenhuma;
            } else {
                caixa = Caixa::Alta;
            }
            // continue skips the append, so case switches and "!" add nothing to the layout
            // length.
            continue;
        case '<':
            if (k + 1 < corpo.size() && corpo.at(k + 1) == QLatin1Char('>')) {
                ++k;
                caixa = Caixa::Nenhuma;
            } else {
                caixa = Caixa::Baixa;
            }
            continue;
        case '!':
            continue;
        case '0': p.tipo = Tipo::Digito; p.obrigatoria = true; break;
        case '9': p.tipo = Tipo::Digito; break;
        case 'A': p.tipo = Tipo::AlfaNum; p.obrigatoria = true; break;
        case 'a': p.tipo = Tipo::AlfaNum; break;
        case 'L': p.tipo = Tipo::Letra; p.obrigatoria = true; break;
        case 'l': p.tipo = Tipo::Letra; break;
        case 'C': p.tipo = Tipo::Qualquer; p.obrigatoria = true; break;
        case 'c': p.tipo = Tipo::Qualquer; break;
        case '#': p.tipo = Tipo::DigitoSinal; break;
        // Any other character, "-" or "/" unescaped included, becomes a literal position.
        default:
            p.literal = c;
            break;
        }
        m_pos.append(p);
    }

    // A body made only of case switches and "!" leaves m_pos empty, the same as no mask.
    if (temMascara()) {
        // One character per position: the CEP mask "00000\-9999" gives 5 + 1 + 4 = 10.
        setMaxLength(int(m_pos.size()));
        aplicar(encaixar(anterior), 0);
    } else {
        // Back to QLineEdit's default maximum length.
        setMaxLength(32767);
        m_interno = true;
        setText(anterior);
        m_interno = false;
    }
    // The fitted layout becomes what Escape returns to, and the field starts unmodified.
    m_original = estado();
    m_modificado = false;
}

QString TMaskEdit::editMask() const
{
    return m_mascara;
}

QChar TMaskEdit::aceitar(int i, QChar c) const
{
    const Posicao &p = m_pos.at(i);
    // A space stands for a blank: optional positions take it, required ones refuse it with a null
    // QChar.
    if (c == QLatin1Char(' '))
        return p.obrigatoria ? QChar() : c;
    // Digits and the alphanumeric positions accept only ASCII, so non-ASCII letters and digits are
    // refused there; Letra takes any Unicode letter.
    const bool asciiAlfaNum = c.unicode() < 128 && c.isLetterOrNumber();
    bool ok = false;
    switch (p.tipo) {
    case Tipo::Literal: ok = false; break;
    case Tipo::Digito: ok = c.unicode() < 128 && c.isDigit(); break;
    // Letters of the alphanumeric CNPJ are the plain A to Z.
    case Tipo::AlfaNum: ok = asciiAlfaNum; break;
    case Tipo::Letra: ok = c.isLetter(); break;
    case Tipo::Qualquer: ok = c.isPrint(); break;
    case Tipo::DigitoSinal:
        ok = (c.unicode() < 128 && c.isDigit()) || c == QLatin1Char('+') || c == QLatin1Char('-');
        break;
    }
    if (!ok)
        return QChar();
    // Case is applied after the check, so "a" under ">" is stored as "A".
    if (p.caixa == Caixa::Alta)
        return c.toUpper();
    if (p.caixa == Caixa::Baixa)
        return c.toLower();
    return c;
}

QString TMaskEdit::encaixar(const QString &texto) const
{
    const int n = int(m_pos.size());
    // Start from an empty layout: spaces at editable positions, the mask's literals in place.
    QString est(n, QLatin1Char(' '));
    for (int i = 0; i < n; ++i)
        if (!editavel(i))
            est[i] = m_pos.at(i).literal;

    // Already in the layout: position by position, the blank character
    // counting as a blank.
    bool noLeiaute = texto.size() == n;
    for (int i = 0; noLeiaute && i < n; ++i)
        if (!editavel(i) && texto.at(i) != m_pos.at(i).literal)
            noLeiaute = false;
    if (noLeiaute) {
        for (int i = 0; i < n; ++i) {
            if (!editavel(i))
                continue;
            QChar c = texto.at(i);
            if (c == m_branco)
                c = QLatin1Char(' ');
            const QChar aceito = aceitar(i, c);
            // A refused character leaves its position blank instead of shifting the rest.
            est[i] = aceito.isNull() ? QLatin1Char(' ') : aceito;
        }
        return est;
    }

    // Otherwise the characters fill the editable positions in order; a
    // character that matches a literal ahead jumps to it.
    int pos = 0;
    for (const QChar bruto : texto) {
        if (pos >= n)
            break;
        const QChar c = bruto == m_branco ? QLatin1Char(' ') : bruto;
        // A character equal to the literal at the current position steps over it. "12345-678"
        // gives 0-4 filled, "-" passes index 5, then 6-8 filled: "12345-678 ".
        if (!editavel(pos) && m_pos.at(pos).literal == c) {
            ++pos;
            continue;
        }
        int alvo = pos;
        while (alvo < n && !editavel(alvo))
            ++alvo;
        if (alvo < n) {
            // A blank in the source keeps the next editable position empty and moves on.
            if (c == QLatin1Char(' ')) {
                pos = alvo + 1;
                continue;
            }
            const QChar aceito = aceitar(alvo, c);
            if (!aceito.isNull()) {
                est[alvo] = aceito;
                pos = alvo + 1;
                continue;
            }
        }
        // A refused character that matches no literal ahead is dropped without moving pos.
        for (int q = pos; q < n; ++q) {
            if (!editavel(q) && m_pos.at(q).literal == c) {
                pos = q + 1;
                break;
            }
        }
    }
    return est;
}

QString TMaskEdit::estado() const
{
    // Re-fitted on every call, so the blank character shown while focused reads back as a space.
    if (!temMascara())
        return text();
    return encaixar(text());
}

QString TMaskEdit::exibicao(const QString &est) const
{
    // Without focus the layout is shown as is, blanks as spaces.
    if (!m_comFoco)
        return est;
    QString s = est;
    for (int i = 0; i < s.size() && i < m_pos.size(); ++i)
        if (editavel(i) && s.at(i) == QLatin1Char(' '))
            s[i] = m_branco;
    return s;
}

void TMaskEdit::aplicar(const QString &est, int cursor)
{
    // m_interno brackets the setText so textoMudou does not fit the widget's own output again.
    m_interno = true;
    setText(exibicao(est));
    setCursorPosition(cursor);
    m_interno = false;
}

void TMaskEdit::textoMudou(const QString &t)
{
    // Text set from outside (setText, paste, drop): bring it into the layout.
    if (m_interno || !temMascara())
        return;
    const QString est = encaixar(t);
    // Re-applied only when the fitted display differs from the text, which stops the recursion;
    // the cursor is clamped to the layout length.
    if (exibicao(est) != t)
        aplicar(est, qMin(cursorPosition(), int(est.size())));
}

QString TMaskEdit::textoSemLiterais(const QString &est) const
{
    QString s;
    for (int i = 0; i < est.size() && i < m_pos.size(); ++i)
        if (editavel(i))
            s += est.at(i);
    return s;
}

QString TMaskEdit::Texto() const
{
    if (!temMascara())
        return text();
    const QString est = estado();
    // With ";0", "12345-678 " comes back as "12345678 ".
    return m_salvaLiterais ? est : textoSemLiterais(est);
}

void TMaskEdit::setTexto(const QString &texto)
{
    if (temMascara()) {
        aplicar(encaixar(texto), 0);
    } else {
        m_interno = true;
        setText(texto);
        m_interno = false;
    }
    m_original = estado();
    m_modificado = false;
}

bool TMaskEdit::Modified() const
{
    return m_modificado;
}

void TMaskEdit::setModified(bool m)
{
    m_modificado = m;
    // Keeps QLineEdit's own flag in step with m_modificado.
    QLineEdit::setModified(m);
}

bool TMaskEdit::completo() const
{
    if (!temMascara())
        return true;
    const QString est = estado();
    // Only a blank in a required position makes the field incomplete; optional blanks pass.
    for (int i = 0; i < m_pos.size(); ++i)
        if (editavel(i) && m_pos.at(i).obrigatoria && est.at(i) == QLatin1Char(' '))
            return false;
    return true;
}

void TMaskEdit::ValidateEdit() const
{
    // A field not touched by the user passes even when incomplete, so a value loaded by setTexto
    // is not checked.
    if (m_modificado && !completo())
        throw ErroMascara();
}

int TMaskEdit::proximaEditavel(int de) const
{
    for (int i = qMax(0, de); i < m_pos.size(); ++i)
        if (editavel(i))
            return i;
    return -1;
}

void TMaskEdit::apagarSelecao(QString &est, int &cursor) const
{
    if (!hasSelectedText())
        return;
    const int ini = selectionStart();
    // The end is clamped to the layout; literals inside the selection stay, and the cursor goes to
    // the selection start.
    const int fim = qMin(int(est.size()), ini + int(selectedText().size()));
    for (int i = ini; i < fim; ++i)
        if (editavel(i))
            est[i] = QLatin1Char(' ');
    cursor = ini;
}

void TMaskEdit::digitar(const QString &texto)
{
    // Changes go to a copy of the layout, written once at the end by aplicar.
    QString est = estado();
    int cursor = cursorPosition();
    const bool tinhaSelecao = hasSelectedText();
    apagarSelecao(est, cursor);
    // An erased selection counts as a change even when every typed character is refused.
    bool mudou = tinhaSelecao;
    bool recusado = false;
    for (const QChar c : texto) {
        const int alvo = proximaEditavel(cursor);
        const QChar aceito = alvo >= 0 ? aceitar(alvo, c) : QChar();
        if (!aceito.isNull()) {
            est[alvo] = aceito;
            cursor = alvo + 1;
            mudou = true;
            continue;
        }
        // A typed separator moves past the literal it matches.
        int q = cursor;
        // The search passes only literals, so a separator moves the cursor only up to the next
        // editable position: "." typed at index 3 of "000.000" puts the cursor at 4.
        while (q < m_pos.size() && !editavel(q) && m_pos.at(q).literal != c)
            ++q;
        if (q < m_pos.size() && !editavel(q) && m_pos.at(q).literal == c) {
            cursor = q + 1;
            continue;
        }
        // One beep after the whole text, however many characters were refused.
        recusado = true;
    }
    // Land on the next editable position, past any literals.
    const int prox = proximaEditavel(cursor);
    if (prox >= 0 && mudou)
        cursor = prox;
    aplicar(est, cursor);
    if (mudou) {
        m_modificado = true;
        // setText under m_interno emits no textEdited, so it is emitted here for listeners and for
        // the Modified flag.
        emit textEdited(text());
    }
    if (recusado)
        QApplication::beep();
}

void TMaskEdit::colar()
{
    const QString texto = QApplication::clipboard()->text();
    if (texto.isEmpty())
        return;
    // Only a paste at the start, with nothing selected and at least as long as the layout,
    // replaces the value through encaixar; "12345-678" (9 characters) in the CEP field is typed
    // from the cursor instead.
    if (!hasSelectedText() && cursorPosition() == 0 && texto.size() >= m_pos.size()) {
        // A whole value pasted over the field replaces it.
        aplicar(encaixar(texto), 0);
        m_modificado = true;
        emit textEdited(text());
        return;
    }
    digitar(texto);
}

void TMaskEdit::keyPressEvent(QKeyEvent *e)
{
    if (!temMascara() || isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e == QKeySequence::Paste) {
        colar();
        e->accept();
        return;
    }
    if (e == QKeySequence::Cut) {
        if (hasSelectedText()) {
            QApplication::clipboard()->setText(selectedText());
            QString est = estado();
            int cursor = cursorPosition();
            apagarSelecao(est, cursor);
            aplicar(est, cursor);
            m_modificado = true;
            emit textEdited(text());
        }
        e->accept();
        return;
    }
    // Swallowed because each of these would edit the text outside the mask.
    if (e == QKeySequence::Undo || e == QKeySequence::Redo || e == QKeySequence::DeleteEndOfWord
        || e == QKeySequence::DeleteStartOfWord || e == QKeySequence::DeleteEndOfLine
        || e == QKeySequence::DeleteCompleteLine) {
        e->accept();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Escape:
        // Abandons the changes made since the field got its text.
        if (m_modificado) {
            aplicar(m_original, 0);
            m_modificado = false;
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    case Qt::Key_Backspace: {
        QString est = estado();
        int cursor = cursorPosition();
        if (hasSelectedText()) {
            apagarSelecao(est, cursor);
        } else {
            // Backspace clears the nearest editable position before the cursor, skipping literals,
            // and leaves the cursor on it; at the first editable position it does nothing.
            int q = cursor - 1;
            while (q >= 0 && !editavel(q))
                --q;
            if (q < 0) {
                e->accept();
                return;
            }
            est[q] = QLatin1Char(' ');
            cursor = q;
        }
        aplicar(est, cursor);
        m_modificado = true;
        emit textEdited(text());
        e->accept();
        return;
    }
    case Qt::Key_Delete: {
        QString est = estado();
        int cursor = cursorPosition();
        if (hasSelectedText()) {
            apagarSelecao(est, cursor);
        } else {
            // Delete clears the next editable position at or after the cursor, leaving the cursor
            // where it was.
            const int q = proximaEditavel(cursor);
            if (q < 0) {
                e->accept();
                return;
            }
            est[q] = QLatin1Char(' ');
        }
        aplicar(est, cursor);
        m_modificado = true;
        emit textEdited(text());
        e->accept();
        return;
    }
    default:
        break;
    }

    const QString t = e->text();
    // Ctrl or Meta combinations go to the line edit even when they carry text.
    const bool comando = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!t.isEmpty() && !comando && t.at(0).isPrint()) {
        digitar(t);
        e->accept();
        return;
    }
    // Cursor movement, selection, copy, Enter, Tab: the line edit's own.
    // Anything else that would change the text is refused.
    if (!t.isEmpty() && !comando && !t.at(0).isPrint() && e->key() != Qt::Key_Return
        && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
        e->ignore();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TMaskEdit::focusInEvent(QFocusEvent *e)
{
    m_comFoco = true;
    // Re-applied to show the blank character in empty positions.
    if (temMascara())
        aplicar(estado(), cursorPosition());
    QLineEdit::focusInEvent(e);
}

void TMaskEdit::focusOutEvent(QFocusEvent *e)
{
    if (temMascara()) {
        // The layout is read before focus is dropped; clearing m_comFoco first makes aplicar show
        // spaces.
        const QString est = estado();
        m_comFoco = false;
        aplicar(est, cursorPosition());
    }
    // Also cleared when there is no mask.
    m_comFoco = false;
    QLineEdit::focusOutEvent(e);
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent *e)
{
    if (!temMascara()) {
        QLineEdit::contextMenuEvent(e);
        return;
    }
    // The standard menu's paste and undo would bypass the mask.
    QMenu menu(this);
    QAction *copiar = menu.addAction(QStringLiteral("Copiar"), this, &QLineEdit::copy);
    copiar->setEnabled(hasSelectedText());
    // Colar goes through colar(), so a paste from the menu is fitted like Ctrl+V.
    QAction *colarAcao = menu.addAction(QStringLiteral("Colar"), this, [this] { colar(); });
    colarAcao->setEnabled(!isReadOnly() && !QApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Selecionar tudo"), this, &QLineEdit::selectAll);
    menu.exec(e->globalPos());
}
