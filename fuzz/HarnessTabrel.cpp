/*
 * Three fuzz checks, each returning an empty text when all its checks hold and otherwise the first
 * failure found. leitor writes the input to a file, records what ArquivoIni reads for its sections
 * and candidate keys, then adds and removes a section and compares the bytes on disk and the reads
 * against that record, both through the same handle and after a fresh parse. escritor turns the
 * input into at most 64 operations on two handles over one file and mirrors each in a Modelo of
 * case-folded names and predicted read-backs. After every step it reads the model back through the
 * handle that did not act. checkDoc compares the static CPF/CNPJ checks, the TCheckDoc component,
 * an independent CPF rule and the two CNPJ layouts.
 */
#include "HarnessTabrel.h"
#include "HarnessApoio.h"

#include "data/ArquivoIni.h"
#include "data/Cp1252.h"
#include "data/Erros.h"
#include "data/TCheckDoc.h"

#include <QFile>
#include <QList>
#include <memory>

namespace {

using Harness::descrever;
using Harness::pastaTrabalho;

// A file that cannot be opened reads as empty, so it compares like an empty file.
QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate keeps the tail of a longer earlier input from surviving; a short write counts as
// failure.
bool escreverBytes(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// Line ends made CR LF, as any rewrite leaves the file.
QByteArray normalizarFins(const QByteArray &b)
{
    // Each CR, each LF and each CR LF pair ends one line, and unterminated trailing text gets one
    // too: "a\rb\n\nc" gives "a\r\nb\r\n\r\nc\r\n".
    QByteArray out;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] != '\r' && b[i] != '\n')
            continue;
        out += b.mid(inicio, i - inicio) + "\r\n";
        // The LF of a CR LF pair is consumed here, so the pair does not also yield an empty line.
        if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < b.size())
        out += b.mid(inicio) + "\r\n";
    return out;
}

// True only if every CR is followed by LF, every LF is preceded by CR and non-empty content ends
// in CR LF; an empty file passes.
bool finsCrLf(const QByteArray &b)
{
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] == '\r' && (i + 1 >= b.size() || b[i + 1] != '\n'))
            return false;
        if (b[i] == '\n' && (i == 0 || b[i - 1] != '\r'))
            return false;
    }
    return b.isEmpty() || b.endsWith("\r\n");
}

QString checarValor(const QString &v)
{
    // Returns the first rule the read value breaks; longer than kTamanhoMaximoLeitura is rejected
    // outright.
    if (v.size() > ArquivoIni::kTamanhoMaximoLeitura)
        return QStringLiteral("value longer than 2047");
    // Trimmed, then cut to the limit as the profile API cuts it: a value
    // cut there may end in a blank that was inside the line.
    const bool cortado = v.size() == ArquivoIni::kTamanhoMaximoLeitura;
    // A leading blank always fails; a trailing blank fails only when the value is shorter than the
    // limit.
    if (!v.isEmpty() && (v.front() == u' ' || v.front() == u'\t' || (!cortado && (v.back() == u' ' || v.back() == u'\t'))))
        return QStringLiteral("value not trimmed: ") + descrever(v);
    if (v.contains(u'\r') || v.contains(u'\n'))
        return QStringLiteral("line break in value");
    return {};
}

// Key names that appear in the file, found by a naive scan: anything before
// a "=" on a line. Reading names that do not exist is fine too.
QStringList nomesCandidatos(const QByteArray &bytes)
{
    QStringList nomes;
    // CRs become LFs so both line-end styles split alike; the empty pieces this leaves have no "="
    // and are skipped.
    const QList<QByteArray> linhas = QByteArray(bytes).replace('\r', '\n').split('\n');
    for (const QByteArray &l : linhas) {
        const qsizetype igual = l.indexOf('=');
        if (igual < 0)
            continue;
        nomes << Cp1252::decodificar(l.left(igual));
        // At most 12 names are taken from the file, and "k" is always appended, so the list is
        // never empty.
        if (nomes.size() >= 12)
            break;
    }
    nomes << QStringLiteral("k");
    return nomes;
}

// Defaulted equality compares all three lists, so a change in section order, presence or any
// single value makes two records differ.
struct Foto {
    QStringList secoes;
    QList<bool> presentes;
    QStringList valores;
    bool operator==(const Foto &) const = default;
};

// valores holds one read per key for each of the first 8 sections, in order: 3 sections and 13
// keys give 39 values. erro keeps only the first checarValor failure and is never cleared.
Foto fotografar(const ArquivoIni &ini, const QStringList &chaves, QString &erro)
{
    Foto f;
    f.secoes = ini.listarSecoes();
    for (const QString &s : f.secoes.mid(0, 8)) {
        f.presentes << ini.secaoExiste(s);
        for (const QString &k : chaves) {
            const QString v = ini.lerTexto(s, k);
            if (erro.isEmpty())
                erro = checarValor(v);
            f.valores << v;
        }
    }
    return f;
}

// ---------------------------------------------------------------------------
// Model of the file for the writer: sections in file order, each with its
// keys, names compared case folded.

struct SecaoModelo {
    // Lookups fold the name they are given before comparing with this.
    QString nome; // folded
    // Key names are folded too; each value is what lido predicts a read returns.
    QList<std::pair<QString, QString>> chaves;
};

using Modelo = QList<SecaoModelo>;

// Linear search by folded name; nullptr when the model has no such section.
SecaoModelo *secaoDe(Modelo &m, const QString &nome)
{
    for (SecaoModelo &s : m)
        if (s.nome == nome.toCaseFolded())
            return &s;
    return nullptr;
}

// SISTEMA and sistema fold to one section. Case 4 drops only names equal to docs0 to docsN, so
// DOCS01 always stays in the model and DOCS10 goes only for the count 10.
const QStringList &secoesPool()
{
    static const QStringList s{"SISTEMA", "sistema", "DOCS0", "docs1", "DOCS2", "DOCS10",
                               "ENDEREÇO", "endereço", "X", "DOCS01"};
    return s;
}

const QStringList &chavesPool()
{
    static const QStringList c{"QtdeDocs", "qtdedocs", "CodDoc", "Cep", "Município", "k"};
    return c;
}

// Characters a generated value is made of, and what each reads back as.
const char16_t kAlfabeto[16] = {u'a', u'b', u' ', u'\t', u'\r', u'\n', u'=', u'[',
                                u']', u';', 0x00E1, 0x20AC, 0x0081, 0x4E2D, 0xD83D, u'0'};

// Predicts the read-back of a written value: CR and LF become spaces, a surrogate pair and 0x4E2D
// each become one '?', then blanks are trimmed and the result is cut to the limit. "\ta\nb " gives
// "a b".
QString lido(const QString &escrito)
{
    QString r;
    for (qsizetype i = 0; i < escrito.size(); ++i) {
        const QChar c = escrito[i];
        if (c == u'\r' || c == u'\n')
            r += u' ';
        else if (c.isHighSurrogate()) {
            r += u'?';
            // The generator always follows 0xD83D with 0xDE00, so the pair yields a single '?'.
            ++i; // its low half
        } else if (c.unicode() == 0x4E2D)
            r += u'?';
        else
            r += c;
    }
    qsizetype a = 0, b = r.size();
    while (a < b && (r[a] == u' ' || r[a] == u'\t'))
        ++a;
    while (b > a && (r[b - 1] == u' ' || r[b - 1] == u'\t'))
        --b;
    // Trimming comes before cutting, so a cut value can end in a blank, as checarValor allows.
    return r.mid(a, qMin<qsizetype>(b - a, ArquivoIni::kTamanhoMaximoLeitura));
}

// Past the end byte() returns 0 without advancing, so a short input still finishes its last step,
// filled with zeros.
class Leitor {
public:
    Leitor(const uint8_t *d, size_t n) : m_d(d), m_n(n) {}
    bool fim() const { return m_i >= m_n; }
    uint8_t byte() { return m_i < m_n ? m_d[m_i++] : 0; }
private:
    const uint8_t *m_d;
    size_t m_n;
    size_t m_i = 0;
};

// Compares the folded section list, in order, with the model. For each pool section it checks that
// secaoExiste matches the model having keys, and that each pool key reads the model's value, or
// empty when the model lacks it. Returns the first mismatch.
QString conferir(const ArquivoIni &ini, const Modelo &m)
{
    QStringList esperadas;
    for (const SecaoModelo &s : m)
        esperadas << s.nome;
    QStringList lidas;
    for (const QString &s : ini.listarSecoes())
        lidas << s.toCaseFolded();
    if (lidas != esperadas)
        return QStringLiteral("sections %1, expected %2").arg(lidas.join(u','), esperadas.join(u','));
    for (const QString &sec : secoesPool()) {
        const SecaoModelo *s = secaoDe(const_cast<Modelo &>(m), sec);
        // A section left with no keys must still appear in listarSecoes but be reported absent by
        // secaoExiste.
        const bool presente = s && !s->chaves.isEmpty();
        if (ini.secaoExiste(sec) != presente)
            return QStringLiteral("section present %1").arg(sec);
        for (const QString &k : chavesPool()) {
            QString esperado;
            if (s)
                for (const auto &[nome, valor] : s->chaves)
                    if (nome == k.toCaseFolded()) {
                        esperado = valor;
                        break;
                    }
            const QString v = ini.lerTexto(sec, k);
            if (v != esperado)
                return QStringLiteral("%1/%2 read %3, expected %4").arg(sec, k, descrever(v), descrever(esperado));
        }
    }
    return {};
}

} // namespace

namespace Harness {

QString leitor(const uint8_t *dados, size_t tamanho)
{
    // Fixed name in the work folder, overwritten by every run.
    const QString caminho = pastaTrabalho() + QStringLiteral("/leitor.ini");
    const QByteArray original(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    if (!escreverBytes(caminho, original))
        return QStringLiteral("cannot write the input file");
    // Names come from the raw bytes, before any parse.
    const QStringList chaves = nomesCandidatos(original);
    QString erro;
    Foto antes;
    {
        // The block ends this handle before the fresh parse below opens the file.
        ArquivoIni ini(caminho);
        antes = fotografar(ini, chaves, erro);
        if (!erro.isEmpty())
            return erro;
        // An input that already has a ZZFUZZ section passes without further checks, since adding
        // and removing it would alter that section.
        for (const QString &s : antes.secoes)
            if (s.compare(QStringLiteral("ZZFUZZ"), Qt::CaseInsensitive) == 0)
                return {};
        // A section added and removed again leaves the other lines as they
        // were, byte for byte (line ends become CR LF; a file with the UTF-8
        // mark comes back in Windows-1252, without the mark).
        const bool utf8 = original.startsWith("\xEF\xBB\xBF");
        // lidoComoUtf8 must agree with the presence of the three-byte mark.
        if (ini.lidoComoUtf8() != utf8)
            return QStringLiteral("UTF-8 mark not recognised");
        ini.gravarTexto(QStringLiteral("ZZFUZZ"), QStringLiteral("k"), QStringLiteral(" v "));
        // Reading with other case and expecting " v " trimmed to "v" checks that names are
        // compared case-insensitively and values are trimmed.
        if (ini.lerTexto(QStringLiteral("zzfuzz"), QStringLiteral("K")) != QStringLiteral("v"))
            return QStringLiteral("added key not read back");
        ini.removerSecao(QStringLiteral("ZZFUZZ"));
        if (ini.lidoComoUtf8())
            return QStringLiteral("still UTF-8 after a rewrite");
        // Marks saved over the mark are dropped with it.
        qsizetype texto = 0;
        // Every repeated leading mark is skipped, 3 bytes each: two marks then text give texto =
        // 6.
        while (utf8 && QByteArrayView(original).sliced(texto).startsWith("\xEF\xBB\xBF"))
            texto += 3;
        // Expected bytes are the input, or its Cp1252::deUtf8 conversion without the marks, with
        // line ends normalised.
        if (lerBytes(caminho) != normalizarFins(utf8 ? Cp1252::deUtf8(QByteArrayView(original).sliced(texto)) : original))
            return QStringLiteral("rewrite changed the other lines");
        if (fotografar(ini, chaves, erro) != antes)
            return QStringLiteral("reads changed after add and remove");
    }
    // A fresh parse of the rewritten file reads the same.
    ArquivoIni ini(caminho);
    // erro carries over; a checarValor failure found here is returned at the end.
    if (fotografar(ini, chaves, erro) != antes)
        return QStringLiteral("reads changed after reparse");
    // Rewriting a value read leaves it as it was.
    if (!antes.secoes.isEmpty() && !chaves.isEmpty()) {
        const QString v = ini.lerTexto(antes.secoes.first(), chaves.first());
        // Skipped when the value is empty and the section absent, so the write never creates a
        // section.
        if (!v.isEmpty() || ini.secaoExiste(antes.secoes.first())) {
            ini.gravarTexto(antes.secoes.first(), chaves.first(), v);
            // A value cut at the limit may end in a blank, which the next
            // read trims away.
            QString esperado = v;
            while (esperado.endsWith(u' ') || esperado.endsWith(u'\t'))
                esperado.chop(1);
            if (ini.lerTexto(antes.secoes.first(), chaves.first()) != esperado)
                return QStringLiteral("value changed when written back");
        }
    }
    // The bytes on disk must end in CR LF with no lone CR or LF.
    if (!finsCrLf(lerBytes(caminho)))
        return QStringLiteral("line ends not CR LF after rewrite");
    // Empty unless some read broke checarValor.
    return erro;
}

QString escritor(const uint8_t *dados, size_t tamanho)
{
    const QString caminho = pastaTrabalho() + QStringLiteral("/escritor.ini");
    // Each run starts with no file.
    QFile::remove(caminho);
    // A change made through one handle must be visible through the other, which is what each step
    // checks.
    auto a = std::make_unique<ArquivoIni>(caminho);
    auto b = std::make_unique<ArquivoIni>(caminho);
    Modelo modelo;
    // Model copies saved at each iniciarLote, at most 3 deep, restored by descartarLote.
    QList<Modelo> pilha;
    Leitor in(dados, tamanho);

    // Writes, then updates the model: a new section is appended at the end; an existing key's
    // value is replaced in place, keeping key order; otherwise the key is appended. The value kept
    // is lido(valor).
    auto gravar = [&](ArquivoIni &ini, const QString &sec, const QString &chave, const QString &valor) {
        ini.gravarTexto(sec, chave, valor);
        SecaoModelo *s = secaoDe(modelo, sec);
        if (!s) {
            modelo.append({sec.toCaseFolded(), {}});
            s = &modelo.last();
        }
        for (auto &[nome, v] : s->chaves)
            if (nome == chave.toCaseFolded()) {
                v = lido(valor);
                return;
            }
        s->chaves.append({chave.toCaseFolded(), lido(valor)});
    };

    // At most 64 steps. Each step reads an op, a section and a key byte, and stops early once the
    // input is exhausted.
    for (int passo = 0; passo < 64 && !in.fim(); ++passo) {
        const uint8_t op = in.byte();
        // The high bit picks the handle and op % 9 the action: op 0x85 (133) acts through a with
        // action 133 % 9 = 7, descartarLote.
        ArquivoIni &ini = (op & 0x80) ? *a : *b;
        const QString sec = secoesPool().at(in.byte() % secoesPool().size());
        const QString chave = chavesPool().at(in.byte() % chavesPool().size());
        switch (op % 9) {
        case 0: {
            QString valor;
            // 0 to 63 characters drawn from kAlfabeto.
            const int n = in.byte() % 64;
            for (int i = 0; i < n; ++i) {
                const char16_t c = kAlfabeto[in.byte() % 16];
                valor += QChar(c);
                if (c == 0xD83D)
                    valor += QChar(char16_t(0xDE00));
            }
            gravar(ini, sec, chave, valor);
            break;
        }
        case 1:
            // 2041 to 2056 characters ending in a blank, so lido's cut and trim both come into
            // play.
            gravar(ini, sec, chave, QString(2040 + in.byte() % 16, QLatin1Char('z')) + QStringLiteral(" "));
            break;
        case 2: {
            // The model keeps the section even when its last key goes.
            ini.removerChave(sec, chave);
            if (SecaoModelo *s = secaoDe(modelo, sec))
                s->chaves.removeIf([&](const auto &p) { return p.first == chave.toCaseFolded(); });
            break;
        }
        case 3:
            ini.removerSecao(sec);
            modelo.removeIf([&](const SecaoModelo &s) { return s.nome == sec.toCaseFolded(); });
            break;
        case 4: {
            // Only "x" must throw ErroConversao. An empty count leaves the model as is. Otherwise
            // the trimmed number n removes docs0 to docsn: "2" removes DOCS0, docs1 and DOCS2, and
            // "-1" removes nothing.
            static const char *const qtdes[] = {"", "-1", "0", "1", "2", "x", "10", " 1"};
            const QString qtde = QLatin1String(qtdes[in.byte() % 8]);
            bool conversao = false;
            try {
                ini.removerSecoesNumeradas(QStringLiteral("Docs"), qtde);
            } catch (const ErroConversao &) {
                conversao = true;
            }
            // Fails both when "x" does not throw and when any other count throws.
            if (conversao != (qtde == QLatin1String("x")))
                return QStringLiteral("conversion error for count '%1'").arg(qtde);
            if (!conversao && !qtde.isEmpty()) {
                const int n = qtde.trimmed().toInt();
                modelo.removeIf([&](const SecaoModelo &s) {
                    for (int i = 0; i <= n; ++i)
                        if (s.nome == QStringLiteral("docs%1").arg(i))
                            return true;
                    return false;
                });
            }
            break;
        }
        case 5:
            // The model is copied so a later descartarLote can restore it.
            if (pilha.size() < 3) {
                ini.iniciarLote();
                pilha.append(modelo);
            }
            break;
        case 6:
            if (!pilha.isEmpty()) {
                // Concluding keeps the model's changes and drops only the saved copy.
                ini.concluirLote();
                pilha.removeLast();
            }
            break;
        case 7:
            if (!pilha.isEmpty()) {
                ini.descartarLote();
                // Discarding restores the model saved at the matching start.
                modelo = pilha.takeLast();
            }
            break;
        case 8:
            // Every handle released: the next ones parse the file afresh.
            if (pilha.isEmpty()) {
                a.reset();
                b.reset();
                a = std::make_unique<ArquivoIni>(caminho);
                b = std::make_unique<ArquivoIni>(caminho);
            }
            break;
        }
        // Read through the handle that did not act.
        const QString erro = conferir((op & 0x80) ? *b : *a, modelo);
        if (!erro.isEmpty())
            return QStringLiteral("step %1 (op %2): %3").arg(passo).arg(op % 9).arg(erro);
    }
    // Lots still open are concluded through a, whichever handle opened them.
    while (!pilha.isEmpty()) {
        a->concluirLote();
        pilha.removeLast();
    }
    // Both handles end before the bytes on disk are checked.
    a.reset();
    b.reset();
    if (!finsCrLf(lerBytes(caminho)))
        return QStringLiteral("line ends not CR LF");
    // A new handle parses the file from scratch and must still match the model.
    ArquivoIni nova(caminho);
    const QString erro = conferir(nova, modelo);
    return erro.isEmpty() ? QString() : QStringLiteral("after reparse: ") + erro;
}

QString checkDoc(const uint8_t *dados, size_t tamanho)
{
    // At most 40 bytes, each one Latin-1 character, so any input gives a string.
    const QString s = QString::fromLatin1(reinterpret_cast<const char *>(dados), qsizetype(qMin<size_t>(tamanho, 40)));
    const bool cpf = TCheckDoc::CheckCPF(s);
    const bool cnpj = TCheckDoc::CheckCNPJ(s);

    TCheckDoc c;
    c.setInput(s);
    // Compared with CheckCPF before any setMode call.
    if (c.Result() != cpf)
        return QStringLiteral("component disagrees in CPF mode");
    c.setMode(TCheckDoc::moCGC);
    // The mode change alone, without a new setInput, must give the CNPJ result.
    if (c.Result() != cnpj)
        return QStringLiteral("mode switch did not re-check");

    // CPF against the other textbook form of the rule:
    // dv1 = sum(i * d_i, i = 1..9) mod 11 mod 10, dv2 = sum((i-1) * d_i, i = 1..10) mod 11 mod 10.
    QString digitos = s;
    // The layout ddd.ddd.ddd-dd is reduced to its 11 digits; any other text is used as is.
    if (s.size() == 14 && s[3] == u'.' && s[7] == u'.' && s[11] == u'-')
        digitos = s.left(3) + s.mid(4, 3) + s.mid(8, 3) + s.mid(12, 2);
    bool referencia = false;
    if (digitos.size() == 11) {
        int d[11];
        referencia = true;
        for (int i = 0; i < 11; ++i) {
            // Any character outside '0' to '9' makes the rule fail.
            d[i] = digitos[i].unicode() - u'0';
            if (d[i] < 0 || d[i] > 9)
                referencia = false;
        }
        if (referencia) {
            int s1 = 0, s2 = 0;
            // Indices here are zero-based, so s1 weights d[i] by i+1 and s2 by i. For 11144477735,
            // s1 = 234 and 234 % 11 = 3 matches d[9]; s2 = 225 and 225 % 11 = 5 matches d[10].
            for (int i = 0; i < 9; ++i)
                s1 += (i + 1) * d[i];
            for (int i = 0; i < 10; ++i)
                s2 += i * d[i];
            referencia = s1 % 11 % 10 == d[9] && s2 % 11 % 10 == d[10];
        }
    }
    if (referencia != cpf)
        return QStringLiteral("CPF differs from the reference rule: ") + descrever(s);

    // Both CNPJ layouts agree; a valid one holds no lower case nor blanks.
    QString plano = s;
    // The layout dd.ddd.ddd/dddd-dd is flattened to its 14 characters.
    if (s.size() == 18 && s[2] == u'.' && s[6] == u'.' && s[10] == u'/' && s[15] == u'-')
        plano = s.left(2) + s.mid(3, 3) + s.mid(7, 3) + s.mid(11, 4) + s.mid(16, 2);
    if (plano.size() == 14) {
        // The 14 characters are rebuilt in the formatted layout; both forms must give the same
        // answer as the input.
        const QString formatado = plano.left(2) + u'.' + plano.mid(2, 3) + u'.' + plano.mid(5, 3) + u'/'
                                  + plano.mid(8, 4) + u'-' + plano.mid(12, 2);
        if (TCheckDoc::CheckCNPJ(plano) != cnpj || TCheckDoc::CheckCNPJ(formatado) != cnpj)
            return QStringLiteral("CNPJ layouts disagree: ") + descrever(s);
        if (cnpj)
            for (QChar ch : plano)
                if (!((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z')))
                    return QStringLiteral("CNPJ with a stray character accepted: ") + descrever(s);
    } else if (cnpj) {
        return QStringLiteral("CNPJ of a wrong length accepted");
    }
    return {};
}

} // namespace Harness
