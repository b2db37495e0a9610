#include "data/TCheckDoc.h"

namespace {

// Value of a character in a check-digit sum: its code minus 48. Digits give
// 0..9; an upper-case letter (alphanumeric CNPJ) gives 17..42. -1 when the
// character may not stand at that position.
int valorDigito(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    return -1;
}

int valorAlfanumerico(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'0';
    return valorDigito(c);
}

// 11 - (S mod 11), with 10 and 11 becoming 0.
int digitoVerificador(const int *valores, const int *pesos, int n)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += valores[i] * pesos[i];
    const int dv = 11 - soma % 11;
    return dv >= 10 ? 0 : dv;
}

// Characters of the formatted layout at the given positions, or the input
// itself when it has the plain length; empty when neither layout fits.
QString extrairCaracteres(const QString &entrada, qsizetype tamanhoFormatado,
                          std::initializer_list<std::pair<qsizetype, char16_t>> separadores,
                          qsizetype tamanhoSimples)
{
    if (entrada.size() == tamanhoFormatado) {
        QString s = entrada;
        // Remove from the right so earlier positions stay valid.
        for (auto it = std::rbegin(separadores); it != std::rend(separadores); ++it) {
            if (entrada.at(it->first).unicode() != it->second)
                return {};
            s.remove(it->first, 1);
        }
        return s;
    }
    if (entrada.size() == tamanhoSimples)
        return entrada;
    return {};
}

} // namespace

TCheckDoc::TCheckDoc(QObject *parent) : QObject(parent) {}

void TCheckDoc::setMode(TMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    setInput(m_input);
}

void TCheckDoc::setInput(const QString &input)
{
    m_input = input;
    m_result = m_mode == moCGC ? CheckCNPJ(input) : CheckCPF(input);
}

bool TCheckDoc::CheckCPF(const QString &input)
{
    // "000.000.000-00": separators at positions 4, 8 and 12.
    const QString s = extrairCaracteres(input, 14, {{3, u'.'}, {7, u'.'}, {11, u'-'}}, 11);
    if (s.size() != 11)
        return false;
    int v[11];
    for (int i = 0; i < 11; ++i) {
        v[i] = valorDigito(s.at(i));
        if (v[i] < 0)
            return false;
    }
    static const int pesos1[9] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[10] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoVerificador(v, pesos1, 9) == v[9] && digitoVerificador(v, pesos2, 10) == v[10];
}

bool TCheckDoc::CheckCNPJ(const QString &input)
{
    // "00.000.000/0000-00": separators at positions 3, 7, 11 and 16.
    const QString s = extrairCaracteres(input, 18, {{2, u'.'}, {6, u'.'}, {10, u'/'}, {15, u'-'}}, 14);
    if (s.size() != 14)
        return false;
    int v[14];
    // Root and branch may hold upper-case letters since 2026; the two
    // check digits are always digits.
    for (int i = 0; i < 14; ++i) {
        v[i] = i < 12 ? valorAlfanumerico(s.at(i)) : valorDigito(s.at(i));
        if (v[i] < 0)
            return false;
    }
    static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoVerificador(v, pesos1, 12) == v[12] && digitoVerificador(v, pesos2, 13) == v[13];
}
