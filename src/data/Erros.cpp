/*
 * Converts text to an int digit by digit and throws ErroConversao, with the whole text in its
 * message, at the first character that is not a leading blank, one sign or a digit, so trailing
 * blanks and embedded blanks both throw.
 */
#include "data/Erros.h"

int paraInteiro(const QString &texto)
{
    int i = 0;
    const int n = texto.size();
    while (i < n && texto.at(i) == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < n && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+'))) {
        negativo = texto.at(i) == QLatin1Char('-');
        ++i;
    }
    // A text of only blanks, or a lone sign, has no digits to read.
    if (i >= n)
        throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    qint64 valor = 0;
    for (; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(texto));
        valor = valor * 10 + (c.unicode() - '0');
        // The magnitude may reach 2147483648 so that "-2147483648" passes; anything larger throws
        // at once, which also keeps valor small on long runs of digits.
        if (valor > 2147483648LL)
            throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    }
    if (negativo)
        valor = -valor;
    // Only a positive 2147483648 is still refused here: "+2147483648" throws and "-2147483648"
    // returns INT_MIN.
    if (valor > 2147483647LL)
        throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return static_cast<int>(valor);
}
