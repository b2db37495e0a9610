/*
 * An amount field that keeps m_valor in whole cents and rewrites its text whenever the focus
 * changes. While focused it shows plain text, and keyPressEvent lets a key through only if the
 * resulting text can still be an amount, mapping "," and "." to the locale's decimal separator.
 * Each edit reaches m_valor through textoEditado() and lerValor(). Leaving the field reads the
 * text once more and then shows it with thousands groups and two decimals. lerValor() accepts
 * either separator as the decimal one, which lets stored texts load under any regional settings.
 */
#include "form/TCurrencyEdit.h"

#include "data/Erros.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <cmath>

namespace {

// Integer digits kept: amounts stay exact in cents within a double.
constexpr int kMaxDigitosInteiros = 13;

QChar separadorDecimal()
{
    const QString d = QLocale().decimalPoint();
    // Falls back to "." when the locale reports no decimal separator.
    return d.isEmpty() ? QLatin1Char('.') : d.at(0);
}

QChar separadorMilhar()
{
    const QString g = QLocale().groupSeparator();
    // A null QChar means the locale has no thousands separator, and lerValor() then removes
    // nothing.
    return g.isEmpty() ? QChar() : g.at(0);
}

qint64 centavos(double v)
{
    // Rounds to the nearest cent, with halves going away from zero: 12.3 gives 1230.
    return std::llround(v * 100.0);
}

bool soDigitos(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return true;
}

// Typed text that can still become an amount: digits, one decimal
// separator, at most two decimals.
bool podeSerValor(const QString &t, QChar dec)
{
    // Only the first decimal separator splits the text; a second one lands in the fraction and
    // fails the digit test. "123,4" passes and "1,234" fails for having three decimals. "" passes,
    // so the field can be cleared; "-" never passes, so no negative amount can be typed.
    const qsizetype p = t.indexOf(dec);
    const QString inteira = p < 0 ? t : t.left(p);
    const QString fracao = p < 0 ? QString() : t.mid(p + 1);
    return soDigitos(inteira) && soDigitos(fracao) && inteira.size() <= kMaxDigitosInteiros
        && fracao.size() <= 2;
}

}

TCurrencyEdit::TCurrencyEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Pasted or dropped text goes through the same rule as typed keys.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}([.,]\\d{0,2})?").arg(kMaxDigitosInteiros)), this));
    // Every user edit updates m_valor at once, not only when the field is left.
    connect(this, &QLineEdit::textEdited, this, &TCurrencyEdit::textoEditado);
}

double TCurrencyEdit::valor() const
{
    return m_valor;
}

void TCurrencyEdit::setValor(double v)
{
    // NaN or infinity becomes zero, and any other value is rounded to cents, so m_valor holds
    // whole cents.
    m_valor = std::isfinite(v) ? double(centavos(v)) / 100.0 : 0.0;
    mostrar();
}

QString TCurrencyEdit::textoSimples(double v, QChar separadorDecimal)
{
    const qint64 c = centavos(v);
    if (c == 0)
        return QString();
    const qint64 abs = c < 0 ? -c : c;
    QString s = QString::number(abs / 100);
    const int frac = int(abs % 100);
    if (frac != 0) {
        s += separadorDecimal;
        // A trailing zero decimal is dropped: with ",", 12.5 gives "12,5", 12.05 gives "12,05" and
        // 12.00 gives "12".
        if (frac % 10 == 0)
            s += QChar(u'0' + frac / 10);
        else
            s += QStringLiteral("%1").arg(frac, 2, 10, QLatin1Char('0'));
    }
    return c < 0 ? QLatin1Char('-') + s : s;
}

QString TCurrencyEdit::textoArmazenado() const
{
    return textoSimples(m_valor, separadorDecimal());
}

double TCurrencyEdit::lerValor(const QString &texto)
{
    const auto invalido = [&texto] {
        return ErroConversao(QStringLiteral("'%1' is not a valid floating point value").arg(texto));
    };
    QString s = texto.trimmed();
    if (s.isEmpty())
        return 0.0;
    // The locale's separators only settle the cases below that have a single kind of separator;
    // "." and "," are both accepted either way.
    const QChar grupo = separadorMilhar();
    const QChar dec = separadorDecimal();
    const QChar ponto = QLatin1Char('.'), virgula = QLatin1Char(',');
    // A thousands separator other than "." or "," cannot be mistaken.
    if (!grupo.isNull() && grupo != ponto && grupo != virgula)
        s.remove(grupo);

    bool negativo = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negativo = s.at(0) == QLatin1Char('-');
        s.remove(0, 1);
    }

    const qsizetype nPontos = s.count(ponto), nVirgulas = s.count(virgula);
    QString inteira = s, fracao;
    // With a Brazilian locale, "1.234,56" takes "," as the decimal separator, drops "." from the
    // integer part and reads 1234.56.
    if (nPontos > 0 && nVirgulas > 0) {
        // Both present: the last one separates the decimals.
        const qsizetype ultimo = qMax(s.lastIndexOf(ponto), s.lastIndexOf(virgula));
        const QChar decimal = s.at(ultimo);
        if (s.count(decimal) != 1)
            throw invalido();
        inteira = s.left(ultimo);
        fracao = s.mid(ultimo + 1);
        inteira.remove(decimal == ponto ? virgula : ponto);
    } else if (nPontos + nVirgulas > 0) {
        const QChar sep = nPontos > 0 ? ponto : virgula;
        const qsizetype pos = s.indexOf(sep);
        // "1.234.567" reads as 1234567 only when "." is the locale's thousands separator;
        // otherwise a repeated separator throws.
        if (nPontos + nVirgulas > 1) {
            if (sep != grupo)
                throw invalido();
            inteira.remove(sep);
        } else if (sep == grupo && sep != dec && s.size() - pos - 1 == 3) {
            // "1.500" with "." grouping thousands. Our own stored texts
            // never group, so a single separator before one or two digits
            // is taken as the decimal one whatever the settings.
            inteira.remove(sep);
        } else {
            inteira = s.left(pos);
            fracao = s.mid(pos + 1);
        }
    }
    // A lone sign or separator such as "-" or "," leaves both parts empty and throws. More than
    // two decimals pass this test and are rounded to cents below.
    if ((inteira.isEmpty() && fracao.isEmpty()) || !soDigitos(inteira) || !soDigitos(fracao)
        || inteira.size() > kMaxDigitosInteiros)
        throw invalido();
    // The parts are rejoined with "." and parsed in the C locale, so the system settings cannot
    // change the result: ",5" becomes "0.5".
    const QString c = (inteira.isEmpty() ? QStringLiteral("0") : inteira)
        + (fracao.isEmpty() ? QString() : QLatin1Char('.') + fracao);
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok)
        throw invalido();
    const double arredondado = double(centavos(v)) / 100.0;
    return negativo ? -arredondado : arredondado;
}

void TCurrencyEdit::carregarTexto(const QString &texto)
{
    setValor(lerValor(texto));
}

QString TCurrencyEdit::textoExibido() const
{
    const qint64 c = centavos(m_valor);
    if (c == 0)
        return QString();
    const qint64 abs = c < 0 ? -c : c;
    const QString digitos = QString::number(abs / 100);
    const QString grupo = QLocale().groupSeparator();
    QString inteira;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        // Groups of three digits are counted from the right: with a Brazilian locale, 1234567.8
        // gives "1.234.567,80", and the display always shows two decimals.
        if (i > 0 && (digitos.size() - i) % 3 == 0)
            inteira += grupo;
        inteira += digitos.at(i);
    }
    const QString s = inteira + separadorDecimal()
        + QStringLiteral("%1").arg(int(abs % 100), 2, 10, QLatin1Char('0'));
    return c < 0 ? QLatin1Char('-') + s : s;
}

void TCurrencyEdit::mostrar()
{
    // The focused text is plain so that it can be edited under the key filter; the unfocused one
    // is grouped.
    setText(m_comFoco ? textoSimples(m_valor, separadorDecimal()) : textoExibido());
}

void TCurrencyEdit::textoEditado(const QString &t)
{
    try {
        m_valor = lerValor(t);
    } catch (const ErroConversao &) {
        // Keys are filtered, so this only keeps the last good amount.
    }
}

void TCurrencyEdit::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    const bool comando = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Editing and navigation keys, Ctrl or Meta shortcuts and every key in a read-only field go to
    // QLineEdit unchanged.
    if (isReadOnly() || t.isEmpty() || comando || !t.at(0).isPrint()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar dec = separadorDecimal();
    QString digitado;
    for (QChar c : t) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            c = dec;
        digitado += c;
    }
    // The text the key would produce is built first, replacing any selection, and is checked as a
    // whole before anything changes.
    QString candidato = text();
    int cursor = cursorPosition();
    if (hasSelectedText()) {
        cursor = selectionStart();
        candidato.remove(cursor, selectedText().size());
    }
    candidato.insert(cursor, digitado);
    if (!podeSerValor(candidato, dec)) {
        QApplication::beep();
        e->accept();
        return;
    }
    // The base class gets the key with its text mapped to the decimal separator, so "." typed
    // under a "," locale inserts ",".
    QKeyEvent traduzido(e->type(), e->key(), e->modifiers(), digitado, e->isAutoRepeat(),
                        ushort(e->count()));
    QLineEdit::keyPressEvent(&traduzido);
    e->setAccepted(traduzido.isAccepted());
}

void TCurrencyEdit::focusInEvent(QFocusEvent *e)
{
    m_comFoco = true;
    // The plain text is set before the base handler runs, so any selection that handler makes on
    // keyboard focus covers the text to be edited.
    mostrar();
    QLineEdit::focusInEvent(e);
}

void TCurrencyEdit::focusOutEvent(QFocusEvent *e)
{
    // The final text is read once more so that m_valor matches it before the display is replaced.
    textoEditado(text());
    // The line edit reports editingFinished only for text its validator
    // accepts, so the grouped display comes after it.
    QLineEdit::focusOutEvent(e);
    m_comFoco = false;
    mostrar();
}
