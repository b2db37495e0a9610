// The masked field, the date field and the amount field, driven as the form
// drives them (text set in, keys typed, focus in and out) and checked after
// every step. No window is shown; they need a QApplication all the same.
#include "HarnessTabrel.h"
#include "HarnessApoio.h"

#include "data/Erros.h"
#include "form/TCurrencyEdit.h"
#include "form/TDateEdit.h"
#include "form/TMaskEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <functional>

namespace {

using Harness::descrever;

// ---------------------------------------------------------------------------
// The mask language, read from its description: a body up to the first ";"
// not escaped by "\", then the save-literals flag and the blank character.

struct PosicaoModelo {
    char classe = 0; // 0 literal, else the mask character ('0', '9', 'A', ...)
    QChar literal;
    int caixa = 0;   // 1 upper, -1 lower
};

struct Mascara {
    QList<PosicaoModelo> pos;
    bool salvaLiterais = true;
    QChar branco = u'_';
    bool obrigatoria(qsizetype i) const { return QByteArrayView("0ALC").contains(pos[i].classe); }
};

Mascara lerMascara(const QString &m)
{
    Mascara r;
    qsizetype i = 0;
    int caixa = 0;
    for (; i < m.size() && m[i] != u';'; ++i) {
        const QChar c = m[i];
        PosicaoModelo p;
        p.caixa = caixa;
        if (c == u'\\') {
            // A "\" at the very end escapes nothing and stands for itself.
            p.literal = i + 1 < m.size() ? m[++i] : c;
        } else if (c == u'>' || c == u'<') {
            const QChar outro = c == u'>' ? u'<' : u'>';
            if (i + 1 < m.size() && m[i + 1] == outro) {
                ++i;
                caixa = 0;
            } else {
                caixa = c == u'>' ? 1 : -1;
            }
            continue;
        } else if (c == u'!') {
            continue;
        } else if (c.unicode() < 128 && QByteArrayView("09AaLlCc#").contains(char(c.unicode()))) {
            p.classe = char(c.unicode());
        } else {
            p.literal = c;
        }
        r.pos << p;
    }
    if (i < m.size()) {
        const QStringList campos = m.mid(i + 1).split(u';');
        if (!campos.at(0).isEmpty())
            r.salvaLiterais = campos.at(0).at(0) != u'0';
        if (campos.size() > 1 && !campos.at(1).isEmpty())
            r.branco = campos.at(1).at(0);
    }
    return r;
}

bool digitoAscii(QChar c) { return c >= u'0' && c <= u'9'; }

bool cabe(const PosicaoModelo &p, QChar c)
{
    switch (p.classe) {
    case '0': case '9': return digitoAscii(c);
    case 'A': case 'a': return c.unicode() < 128 && c.isLetterOrNumber();
    case 'L': case 'l': return c.isLetter();
    case 'C': case 'c': return c.isPrint();
    case '#': return digitoAscii(c) || c == u'+' || c == u'-';
    }
    return false;
}

// The stored text of the field, checked position by position against the
// mask, then read back into a second field.
QString conferirMascara(TMaskEdit &campo, TMaskEdit &eco, const Mascara &m, const QString &passo)
{
    const QString texto = campo.Texto();
    const auto falha = [&](const QString &o) {
        return QStringLiteral("%1: %2 (text '%3', shown '%4')")
            .arg(passo, o, descrever(texto), descrever(campo.text()));
    };
    if (campo.cursorPosition() < 0 || campo.cursorPosition() > campo.text().size())
        return falha(QStringLiteral("cursor %1 outside the text").arg(campo.cursorPosition()));
    if (m.pos.isEmpty()) {
        if (texto != campo.text() || !campo.completo())
            return falha(QStringLiteral("field without a mask"));
        return {};
    }
    if (campo.text().size() != m.pos.size())
        return falha(QStringLiteral("shown text of %1 characters for %2 positions")
                         .arg(campo.text().size()).arg(m.pos.size()));

    // The layout: the text itself, or the text with the literals put back.
    QString leiaute;
    if (m.salvaLiterais) {
        leiaute = texto;
    } else {
        qsizetype k = 0;
        for (const PosicaoModelo &p : m.pos)
            leiaute += p.classe ? (k < texto.size() ? texto[k++] : QChar(u'\0')) : p.literal;
        if (k != texto.size())
            return falha(QStringLiteral("text without literals of the wrong length"));
    }
    if (leiaute.size() != m.pos.size())
        return falha(QStringLiteral("%1 characters for %2 positions").arg(leiaute.size()).arg(m.pos.size()));

    bool completo = true;
    for (qsizetype i = 0; i < m.pos.size(); ++i) {
        const PosicaoModelo &p = m.pos[i];
        const QChar c = leiaute[i];
        if (!p.classe) {
            if (c != p.literal)
                return falha(QStringLiteral("literal %1 lost").arg(i));
            continue;
        }
        if (c == u' ') {
            completo = completo && !m.obrigatoria(i);
            continue;
        }
        if (!cabe(p, c))
            return falha(QStringLiteral("position %1 ('%2') holds '%3'").arg(i).arg(QChar(p.classe)).arg(c));
        if ((p.caixa > 0 && c != c.toUpper()) || (p.caixa < 0 && c != c.toLower()))
            return falha(QStringLiteral("position %1 holds '%2' in the wrong case").arg(i).arg(c));
    }
    if (campo.completo() != completo)
        return falha(QStringLiteral("completo() says %1").arg(campo.completo()));
    bool lancou = false;
    try {
        campo.ValidateEdit();
    } catch (const ErroMascara &) {
        lancou = true;
    }
    if (lancou != (campo.Modified() && !completo))
        return falha(QStringLiteral("ValidateEdit() %1").arg(lancou ? "threw" : "passed"));

    // What the registration file keeps reads back unchanged.
    if (m.salvaLiterais) {
        eco.setTexto(texto);
        if (eco.Texto() != texto)
            return falha(QStringLiteral("read back as '%1'").arg(descrever(eco.Texto())));
    }
    return {};
}

// Characters beyond ASCII that a user might type or paste.
constexpr char16_t kEspeciais[16] = {0x00E9, 0x00C7, 0x00DF, 0x01C5, 0x0130, 0x0661, 0x00BD, 0x00B2,
                                     0x00B5, 0x00FF, 0x20AC, 0x00A0, 0x2028, 0xFF15, 0xFB00, 0x0345};

void tecla(QWidget &w, int key, Qt::KeyboardModifiers mod, const QString &texto = QString())
{
    QKeyEvent p(QEvent::KeyPress, key, mod, texto);
    QApplication::sendEvent(&w, &p);
    QKeyEvent s(QEvent::KeyRelease, key, mod, texto);
    QApplication::sendEvent(&w, &s);
}

void foco(QWidget &w, bool entra)
{
    QFocusEvent e(entra ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &e);
}

// One byte of the key program: a control byte is an editing key or an
// operation of the form, any other byte a typed character.
QString executar(QWidget &w, uint8_t b, const std::function<void(uint8_t)> &operacao)
{
    switch (b) {
    case 0: tecla(w, Qt::Key_Backspace, Qt::NoModifier); return QStringLiteral("Backspace");
    case 1: tecla(w, Qt::Key_Delete, Qt::NoModifier); return QStringLiteral("Delete");
    case 2: tecla(w, Qt::Key_Left, Qt::NoModifier); return QStringLiteral("Left");
    case 3: tecla(w, Qt::Key_Right, Qt::NoModifier); return QStringLiteral("Right");
    case 4: tecla(w, Qt::Key_Home, Qt::NoModifier); return QStringLiteral("Home");
    case 5: tecla(w, Qt::Key_End, Qt::NoModifier); return QStringLiteral("End");
    case 6: tecla(w, Qt::Key_Left, Qt::ShiftModifier); return QStringLiteral("Shift+Left");
    case 7: tecla(w, Qt::Key_Right, Qt::ShiftModifier); return QStringLiteral("Shift+Right");
    case 8: tecla(w, Qt::Key_Escape, Qt::NoModifier); return QStringLiteral("Escape");
    case 9: tecla(w, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")); return QStringLiteral("Ctrl+A");
    case 10: foco(w, true); return QStringLiteral("focus in");
    case 11: foco(w, false); return QStringLiteral("focus out");
    case 12: tecla(w, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18")); return QStringLiteral("Ctrl+X");
    case 13: tecla(w, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03")); return QStringLiteral("Ctrl+C");
    case 14: tecla(w, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")); return QStringLiteral("Ctrl+V");
    case 15: tecla(w, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")); return QStringLiteral("Ctrl+Z");
    case 16: tecla(w, Qt::Key_Home, Qt::ShiftModifier); return QStringLiteral("Shift+Home");
    case 17: tecla(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); return QStringLiteral("Return");
    case 18: tecla(w, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")); return QStringLiteral("Tab");
    default:
        break;
    }
    if (b < 0x20) {
        operacao(b);
        return QStringLiteral("operation %1").arg(b);
    }
    const QChar c = b < 0x80 ? QChar(char16_t(b)) : QChar(kEspeciais[b & 15]);
    tecla(w, Qt::Key_unknown, Qt::NoModifier, QString(c));
    return QStringLiteral("typed '%1'").arg(c);
}

// Cuts the input at the next newline (at most limite bytes).
QByteArray proximoCampo(const uint8_t *&d, const uint8_t *fim, qsizetype limite)
{
    const uint8_t *p = d;
    while (p < fim && *p != '\n' && p - d < limite)
        ++p;
    QByteArray r(reinterpret_cast<const char *>(d), p - d);
    d = p < fim && *p == '\n' ? p + 1 : p;
    return r;
}

// ---------------------------------------------------------------------------
// Dates.

// The day, month and year the text holds, as the field reads them.
QString conferirData(const TDateEdit &d, const QString &passo)
{
    const QString t = d.Texto();
    const auto falha = [&](const QString &o) { return QStringLiteral("%1: %2 (text '%3')").arg(passo, o, descrever(t)); };
    if (t.size() != 10 || t[2] != u'/' || t[5] != u'/')
        return falha(QStringLiteral("not in the date layout"));
    QDate lida;
    try {
        lida = d.data();
    } catch (const ErroConversao &) {
        if (d.vazia())
            return falha(QStringLiteral("a blank date did not convert"));
        return {};
    }
    if (!lida.isValid())
        return d.vazia() ? QString() : falha(QStringLiteral("no date read from a filled text"));
    if (d.vazia())
        return falha(QStringLiteral("a date read from a blank text"));
    const QString dia = t.mid(0, 2).trimmed(), mes = t.mid(3, 2).trimmed(), ano = t.mid(6, 4).trimmed();
    if (lida.day() != dia.toInt() || lida.month() != mes.toInt())
        return falha(QStringLiteral("read as %1").arg(lida.toString(Qt::ISODate)));
    const bool seculo = ano.size() <= 2;
    if ((seculo && (lida.year() < 1950 || lida.year() > 2049 || lida.year() % 100 != ano.toInt()))
        || (!seculo && lida.year() != ano.toInt()))
        return falha(QStringLiteral("year read as %1").arg(lida.year()));
    // The date written back holds the same text and reads the same.
    TDateEdit outra;
    outra.setData(lida);
    if (outra.Texto() != lida.toString(QStringLiteral("dd/MM/yyyy")) || outra.data() != lida)
        return falha(QStringLiteral("%1 written back as '%2'").arg(lida.toString(Qt::ISODate), outra.Texto()));
    return {};
}

// ---------------------------------------------------------------------------
// Amounts. Regional settings whose decimal separator is "." or ",", with
// the thousands separators in use among them.
const QList<QLocale> &locais()
{
    static const QList<QLocale> l{QLocale::c(),
                                  QLocale(QLocale::Portuguese, QLocale::Brazil),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::German, QLocale::Switzerland),
                                  QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::Portuguese, QLocale::Portugal),
                                  QLocale(QLocale::English, QLocale::India)};
    return l;
}

qint64 centavos(double v) { return std::llround(v * 100.0); }

QString conferirValor(const QString &texto, double &valor, bool &aceito)
{
    const QChar dec = QLocale().decimalPoint().at(0);
    aceito = false;
    try {
        valor = TCurrencyEdit::lerValor(texto);
        aceito = true;
    } catch (const ErroConversao &) {
    }
    // A plain amount with at most two decimals reads the same under every
    // setting.
    static const QRegularExpression simples(QStringLiteral("^\\s*([+-]?)([0-9]{1,13})(?:[.,]([0-9]{1,2}))?\\s*$"));
    const auto m = simples.match(texto);
    if (m.hasMatch()) {
        const QString frac = m.captured(3);
        qint64 esperado = m.captured(2).toLongLong() * 100 + (frac.isEmpty() ? 0 : frac.toInt() * (frac.size() == 1 ? 10 : 1));
        if (m.captured(1) == u"-")
            esperado = -esperado;
        if (!aceito || centavos(valor) != esperado)
            return QStringLiteral("'%1' read as %2, expected %3 cents")
                .arg(descrever(texto), aceito ? QString::number(valor, 'f', 4) : QStringLiteral("an error"))
                .arg(esperado);
    }
    if (!aceito)
        return {};
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e13 || double(centavos(valor)) / 100.0 != valor)
        return QStringLiteral("'%1' read as %2").arg(descrever(texto), QString::number(valor, 'g', 17));
    // The stored text and the displayed one read back as the same amount.
    TCurrencyEdit c;
    c.setValor(valor);
    for (const QString &de : {TCurrencyEdit::textoSimples(valor, dec), c.textoArmazenado(), c.textoExibido()}) {
        double outra = 0;
        try {
            outra = TCurrencyEdit::lerValor(de);
        } catch (const ErroConversao &) {
            return QStringLiteral("'%1' (from '%2') does not read back").arg(descrever(de), descrever(texto));
        }
        if (outra != valor)
            return QStringLiteral("'%1' (from '%2') reads back as %3").arg(descrever(de), descrever(texto)).arg(outra);
    }
    return {};
}

} // namespace

namespace Harness {

// Layout of the input: the mask up to a newline, the text set into the
// field up to the next newline, then one key or operation per byte.
QString mascara(const uint8_t *dados, size_t tamanho)
{
    const uint8_t *d = dados, *fim = dados + tamanho;
    const QString textoMascara = QString::fromUtf8(proximoCampo(d, fim, 48));
    const QString texto = QString::fromUtf8(proximoCampo(d, fim, 64));
    const Mascara m = lerMascara(textoMascara);

    TMaskEdit campo, eco;
    eco.setEditMask(textoMascara);
    QApplication::clipboard()->setText(texto);
    campo.setEditMask(textoMascara);
    QString erro = conferirMascara(campo, eco, m, QStringLiteral("mask set"));
    if (!erro.isEmpty())
        return erro;
    campo.setTexto(texto);
    if (campo.Modified())
        return QStringLiteral("Modified() after setTexto");
    erro = conferirMascara(campo, eco, m, QStringLiteral("text set"));

    auto operacao = [&](uint8_t b) {
        switch (b % 4) {
        case 0: campo.setTexto(texto); break;
        case 1: campo.setEditMask(textoMascara); break; // the text fitted again
        case 2: campo.setText(texto); break;            // from outside, as a drop
        case 3: campo.setModified(!campo.Modified()); break;
        }
    };
    for (int passo = 0; erro.isEmpty() && d < fim && passo < 256; ++passo, ++d)
        erro = conferirMascara(campo, eco, m, QStringLiteral("step %1, %2").arg(passo).arg(executar(campo, *d, operacao)));
    return erro;
}

// Layout of the input: three bytes of a day number, then the text of the
// field; the text is also typed into a second field.
QString data(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 3)
        return {};
    // A day from 0001-01-01 to 9999-12-31 written and read back.
    const qint64 primeiro = QDate(1, 1, 1).toJulianDay(), ultimo = QDate(9999, 12, 31).toJulianDay();
    const QDate dia = QDate::fromJulianDay(primeiro + ((dados[0] << 16) | (dados[1] << 8) | dados[2]) % (ultimo - primeiro + 1));
    TDateEdit escrita;
    escrita.setData(dia);
    if (escrita.data() != dia)
        return QStringLiteral("%1 read back as %2").arg(dia.toString(Qt::ISODate), escrita.Texto());

    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(dados + 3), qsizetype(tamanho - 3)).left(40);
    TDateEdit lida;
    lida.setTexto(texto);
    QString erro = conferirData(lida, QStringLiteral("text set"));
    if (!erro.isEmpty())
        return erro;

    TDateEdit digitada;
    foco(digitada, true);
    for (const QChar c : texto)
        tecla(digitada, Qt::Key_unknown, Qt::NoModifier, QString(c));
    foco(digitada, false);
    return conferirData(digitada, QStringLiteral("typed"));
}

// Layout of the input: a byte choosing the regional settings, then the text
// read as a stored amount and also typed into the field.
QString moeda(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 1)
        return {};
    QLocale::setDefault(locais().at(dados[0] % locais().size()));
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(dados + 1), qsizetype(tamanho - 1)).left(40);
    double valor = 0;
    bool aceito = false;
    QString erro = conferirValor(texto, valor, aceito);
    if (!erro.isEmpty())
        return erro;

    // Typed keys: the field holds a readable amount after each of them.
    TCurrencyEdit campo;
    foco(campo, true);
    for (const QChar c : texto) {
        tecla(campo, Qt::Key_unknown, Qt::NoModifier, QString(c));
        const QString t = campo.text();
        double v = 0;
        try {
            v = TCurrencyEdit::lerValor(t);
        } catch (const ErroConversao &) {
            // Only a lone decimal separator may be left unreadable.
            if (t.size() != 1)
                return QStringLiteral("typing '%1' left '%2'").arg(descrever(texto), descrever(t));
            continue;
        }
        if (v != campo.valor())
            return QStringLiteral("typing '%1': field shows '%2' and holds %3").arg(descrever(texto), descrever(t)).arg(campo.valor());
    }
    const double digitado = campo.valor();
    foco(campo, false);
    if (campo.valor() != digitado || campo.text() != campo.textoExibido())
        return QStringLiteral("typing '%1': leaving changed the amount or the text").arg(descrever(texto));
    foco(campo, true);
    if (campo.text() != campo.textoArmazenado())
        return QStringLiteral("typing '%1': back in the field shows '%2'").arg(descrever(texto), descrever(campo.text()));
    return {};
}

} // namespace Harness
