/*
 * Parses a registration file's bytes in one pass into sections and keys that point back into the
 * kept bytes, then answers look-ups through an open-addressing hash table. The constructor splits
 * the lines and records each section name once, along with the keys of its first block only;
 * indexar then builds the table on a combined section-and-key hash. A look-up turns the requested
 * names into Pedido values, which hash the same case-blind way as names read from the bytes, so
 * most mismatches are rejected by a hash comparison before any character is examined. Values are
 * decoded from Windows-1252 on their first read and cached in mutable vectors, so the const
 * readers still write to those caches.
 */
#include "data/IniEmMemoria.h"

#include "data/Cp1252.h"

#include <algorithm>
#include <climits>

namespace {

// Only space and tab count as blanks; CR and LF are dealt with by the line splitting and by
// Pedido.
bool ehBranco(char c) { return c == ' ' || c == '\t'; }
bool ehBranco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QStringView aparar(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && ehBranco(s[a]))
        ++a;
    while (b > a && ehBranco(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

// Lower-cases ASCII letters only; every other character comes back unchanged.
char16_t minuscula(char16_t u) { return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u; }

// misturar folds each character into this start value by xor and multiply. Setting bit 0x20 makes
// 'A' (0x41) and 'a' (0x61) hash alike, and also '@' (0x40) and '`' (0x60), which is the shared
// value the comment below mentions.
constexpr size_t kHashInicial = 14695981039346656037ull;
// Letters without regard to case: a few other characters share a value,
// which costs a comparison, never a wrong match.
size_t misturar(size_t h, char16_t u) { return (h ^ (u | 0x20)) * 1099511628211ull; }
// Multiplying the section hash before the xor makes the result depend on which name is the
// section, so [a] b and [b] a do not cancel out the way a plain xor of the two hashes would.
size_t combinar(size_t secao, size_t chave) { return (secao * 0x9E3779B97F4A7C15ull) ^ chave; }

// A name asked for, in the form a name read from the file has (line breaks
// blanked, the code page applied, blanks trimmed), with the hash of its
// case-folded form. The names the program asks for are plain ASCII and
// need no copy.
struct Pedido {
    // Holds the converted copy only when the name needed line breaks blanked or code-page
    // conversion; otherwise nome views the caller's string, so a Pedido must not outlive the
    // QString it was built from.
    QString guarda;
    QStringView nome;
    size_t hash = kHashInicial;
    bool ascii = true;

    explicit Pedido(const QString &bruto)
    {
        // The usual name: plain ASCII, no line break, no blank at the ends.
        const qsizetype n = bruto.size();
        const char16_t *u = reinterpret_cast<const char16_t *>(bruto.constData());
        // Fast path: with no character at or below space at either end, no trimming is needed, and
        // if every character is ASCII and not a line break, the name is hashed in this same loop
        // and used as is.
        if (n > 0 && u[0] > u' ' && u[n - 1] > u' ') {
            qsizetype i = 0;
            for (; i < n && u[i] < 0x80 && u[i] != u'\r' && u[i] != u'\n'; ++i)
                hash = misturar(hash, u[i]);
            if (i == n) {
                nome = bruto;
                return;
            }
            // The fast path stopped part-way through, so the hash restarts and the general path
            // below hashes the final name from scratch.
            hash = kHashInicial;
        }
        bool simples = true;
        for (QChar c : bruto)
            if (c.unicode() >= 0x80 || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                simples = false;
                break;
            }
        if (simples) {
            nome = aparar(bruto);
        } else {
            guarda = bruto;
            for (QChar &c : guarda)
                if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                    c = QLatin1Char(' ');
            // Round-tripped through Windows-1252 so that the requested name takes the form a name
            // decoded from the file's bytes would have.
            guarda = Cp1252::decodificar(Cp1252::codificar(guarda));
            nome = aparar(guarda);
        }
        // Must hash exactly as nome() does: misturar for each ASCII character, or, at the first
        // character of 0x80 or above, qHash of the whole case-folded name, discarding the partial
        // hash.
        for (QChar c : nome) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                hash = qHash(nome.toString().toCaseFolded());
                return;
            }
            hash = misturar(hash, c.unicode());
        }
    }
};

bool digito(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// The index of a numbered section name (family, then a decimal number
// without leading zeros, at most ten digits), or -1.
qint64 indiceNumerado(QStringView nome, QStringView familia)
{
    if (nome.size() <= familia.size()
        || nome.left(familia.size()).toString().toCaseFolded() != familia.toString().toCaseFolded())
        return -1;
    const QStringView resto = nome.mid(familia.size());
    // With familia "DOCS": "docs12" gives 12, "DOCS0" gives 0, "DOCS012" gives -1 because of the
    // leading zero, and "DOCS" gives -1 because nothing follows. Ten digits at most keeps v within
    // qint64.
    if (resto.size() > 10 || (resto.size() > 1 && resto[0] == QLatin1Char('0')))
        return -1;
    qint64 v = 0;
    for (QChar c : resto) {
        if (!digito(c))
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// The same for a plain ASCII name, straight from its bytes.
qint64 indiceNumeradoAscii(const char *p, qsizetype n, QStringView familia)
{
    const qsizetype f = familia.size();
    // p points into the file's bytes, one byte per character because the name is ASCII; the same
    // length, leading-zero and digit rules as indiceNumerado apply.
    if (n <= f || n - f > 10 || (n - f > 1 && p[f] == '0'))
        return -1;
    for (qsizetype i = 0; i < f; ++i)
        if (minuscula(char16_t(static_cast<unsigned char>(p[i]))) != minuscula(familia[i].unicode()))
            return -1;
    qint64 v = 0;
    for (qsizetype i = f; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

} // namespace

qint64 IniEmMemoria::indice(const Nome &n, QStringView familia, bool familiaAscii) const
{
    // The byte path is used only when both names are ASCII; otherwise the stored name is decoded
    // first.
    if (n.ascii && familiaAscii)
        return indiceNumeradoAscii(m_bytes.constData() + n.trecho.inicio, n.trecho.tamanho, familia);
    return indiceNumerado(decodificar(n.trecho), familia);
}

IniEmMemoria IniEmMemoria::deCp1252(QByteArray bytes) { return IniEmMemoria(std::move(bytes)); }

// Held in Windows-1252 as ArquivoIni holds it, so both read alike.
IniEmMemoria IniEmMemoria::deArquivo(const QByteArray &bytes) { return IniEmMemoria(Cp1252::doArquivo(bytes)); }

IniEmMemoria::IniEmMemoria(QByteArray bytes) : m_bytes(std::move(bytes))
{
    const char *b = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    // One key per 24 bytes is only a sizing guess; more keys still fit.
    m_chaves.reserve(size_t(n / 24 + 1));
    // Keys go to the open block only when it is the first of its name.
    bool blocoValido = false;
    // Trims blanks from a byte range and returns it as a Trecho into m_bytes, without copying
    // anything.
    auto aparado = [b](qsizetype a, qsizetype e) {
        while (a < e && ehBranco(b[a]))
            ++a;
        while (e > a && ehBranco(b[e - 1]))
            --e;
        return Trecho{a, e - a};
    };
    auto linha = [&](qsizetype inicio, qsizetype fim) {
        qsizetype a = inicio;
        while (a < fim && ehBranco(b[a]))
            ++a;
        if (a < fim && b[a] == '[') {
            // The name ends at the line's last ']', so "[a]b]" names "a]b". A '[' with no ']'
            // after it makes the line be skipped, and blocoValido keeps its previous value.
            qsizetype fecha = fim - 1;
            while (fecha > a && b[fecha] != ']')
                --fecha;
            if (fecha > a) {
                const Nome nomeSecao = nome(aparado(a + 1, fecha));
                // A repeated section name sets blocoValido to false, so the keys of that block are
                // dropped and the first block's keys stand; for example, "[DOCS0]" after "[Docs0]"
                // adds nothing.
                blocoValido = std::none_of(m_secoes.begin(), m_secoes.end(),
                                           [&](const Secao &s) { return s.nome.hash == nomeSecao.hash && mesmoNome(s.nome, nomeSecao); });
                if (blocoValido)
                    m_secoes.push_back({nomeSecao, qsizetype(m_chaves.size()), qsizetype(m_chaves.size())});
            }
            return;
        }
        // ';' starts a comment only as the first non-blank character; a ';' further along a line
        // is part of the value.
        if (a < fim && b[a] == ';')
            return;
        // Lines before any section header are dropped too, since blocoValido starts out false;
        // this is also why m_secoes.back() below always exists.
        if (!blocoValido)
            return;
        // The key is the text before the first '=', and any later '=' stays in the value: "a=b=c"
        // gives key a with value b=c.
        qsizetype igual = inicio;
        while (igual < fim && b[igual] != '=')
            ++igual;
        if (igual == fim)
            return;
        const Nome nomeChave = nome(aparado(inicio, igual));
        const int secao = int(m_secoes.size()) - 1;
        m_chaves.push_back({nomeChave, aparado(igual + 1, fim), secao, combinar(m_secoes.back().nome.hash, nomeChave.hash)});
        m_secoes.back().fimChaves = qsizetype(m_chaves.size());
    };
    qsizetype inicio = 0;
    // CR LF counts as one line break, and a lone CR or LF counts as one each: "a\r\n\r\nb" yields
    // the lines a, an empty line, and b.
    for (qsizetype i = 0; i < n; ++i) {
        const char ch = b[i];
        if (ch != '\r' && ch != '\n')
            continue;
        linha(inicio, i);
        if (ch == '\r' && i + 1 < n && b[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    // The last line may have no line break after it.
    if (inicio < n)
        linha(inicio, n);
    indexar();
}

void IniEmMemoria::indexar()
{
    // The table size is a power of two, at least 16 and at least twice the key count, so the table
    // is at most half full and every probe sequence reaches a free slot. For example, 20 keys give
    // 64 slots.
    size_t tamanho = 16;
    while (tamanho < 2 * m_chaves.size())
        tamanho *= 2;
    m_tabela.assign(tamanho, -1);
    const size_t mascara = tamanho - 1;
    for (size_t i = 0; i < m_chaves.size(); ++i) {
        const Chave &c = m_chaves[i];
        size_t pos = c.hash & mascara;
        bool repetida = false;
        // Linear probing: step to the next slot, wrapping around through the mask.
        for (; m_tabela[pos] >= 0; pos = (pos + 1) & mascara) {
            const Chave &o = m_chaves[size_t(m_tabela[pos])];
            if (o.hash == c.hash && o.secao == c.secao && mesmoNome(o.nome, c.nome)) {
                repetida = true;   // the first one stays
                break;
            }
        }
        // A repeated key stays in m_chaves but is never placed in the table, so look-ups cannot
        // reach it.
        if (!repetida)
            m_tabela[pos] = int(i);
    }
    // These vectors run parallel to m_chaves; each value is decoded on its first lookup.
    m_valores.resize(m_chaves.size());
    m_decodificado.assign(m_chaves.size(), false);
}

bool IniEmMemoria::mesmoNome(const Nome &a, const Nome &b) const
{
    if (a.hash != b.hash)
        return false;
    // When both names are ASCII, the bytes are compared with ASCII case ignored; otherwise both
    // names are decoded and case-folded, the same form nome() hashed.
    if (a.ascii && b.ascii) {
        if (a.trecho.tamanho != b.trecho.tamanho)
            return false;
        const char *p = m_bytes.constData() + a.trecho.inicio;
        const char *q = m_bytes.constData() + b.trecho.inicio;
        for (qsizetype i = 0; i < a.trecho.tamanho; ++i)
            if (minuscula(char16_t(static_cast<unsigned char>(p[i]))) != minuscula(char16_t(static_cast<unsigned char>(q[i]))))
                return false;
        return true;
    }
    return decodificar(a.trecho).toCaseFolded() == decodificar(b.trecho).toCaseFolded();
}

QString IniEmMemoria::decodificar(Trecho t) const
{
    return Cp1252::decodificar(QByteArrayView(m_bytes.constData() + t.inicio, t.tamanho));
}

// Must hash exactly as Pedido does, or look-ups would miss: same start value, misturar per byte,
// or qHash of the case-folded decoding once any byte is 0x80 or above.
IniEmMemoria::Nome IniEmMemoria::nome(Trecho t) const
{
    Nome r;
    r.trecho = t;
    r.hash = kHashInicial;
    const char *p = m_bytes.constData() + t.inicio;
    for (qsizetype i = 0; i < t.tamanho; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80) {
            r.ascii = false;
            r.hash = qHash(decodificar(t).toCaseFolded());
            return r;
        }
        r.hash = misturar(r.hash, c);
    }
    return r;
}

bool IniEmMemoria::igual(const Nome &n, QStringView pedido, size_t hash) const
{
    if (n.hash != hash)
        return false;
    // Quick comparison when the stored name is ASCII and has the request's length; it stops at a
    // mismatch, or at the first non-ASCII requested character, which falls through to the full
    // case-folded comparison.
    if (n.ascii && n.trecho.tamanho == pedido.size()) {
        const char *p = m_bytes.constData() + n.trecho.inicio;
        qsizetype i = 0;
        for (; i < pedido.size() && pedido[i].unicode() < 0x80; ++i)
            if (minuscula(char16_t(static_cast<unsigned char>(p[i]))) != minuscula(pedido[i].unicode()))
                return false;
        if (i == pedido.size())
            return true;
    }
    return decodificar(n.trecho).toCaseFolded() == pedido.toString().toCaseFolded();
}

const IniEmMemoria::Secao *IniEmMemoria::secao(QStringView nome, size_t hash) const
{
    // Linear search, one entry per distinct section name.
    for (const Secao &s : m_secoes)
        if (s.nome.hash == hash && igual(s.nome, nome, hash))
            return &s;
    return nullptr;
}

QString IniEmMemoria::lerTexto(const QString &secaoPedida, const QString &chave) const
{
    const Pedido ps(secaoPedida);
    const Pedido pc(chave);
    // Combined exactly as the constructor combines them, so the probe starts where indexar placed
    // the key.
    const size_t hash = combinar(ps.hash, pc.hash);
    // The table has at least 16 slots even with no keys, so the mask is valid and the loop ends at
    // a free slot.
    const size_t mascara = m_tabela.size() - 1;
    for (size_t pos = hash & mascara; m_tabela[pos] >= 0; pos = (pos + 1) & mascara) {
        const size_t i = size_t(m_tabela[pos]);
        const Chave &c = m_chaves[i];
        // A slot matches only when the combined hash, the key name and the section name all agree;
        // a collision just moves on to the next slot.
        if (c.hash != hash || !igual(c.nome, pc.nome, pc.hash)
            || !igual(m_secoes[size_t(c.secao)].nome, ps.nome, ps.hash))
            continue;
        if (!m_decodificado[i]) {
            // One byte per character: the cut is made on the bytes.
            m_valores[i] = decodificar({c.valor.inicio, std::min<qsizetype>(c.valor.tamanho, ArquivoIni::kTamanhoMaximoLeitura)});
            m_decodificado[i] = true;
        }
        return m_valores[i];
    }
    // A missing section or key gives the same empty string as an empty value.
    return {};
}

bool IniEmMemoria::secaoExiste(const QString &secaoPedida) const
{
    const Pedido p(secaoPedida);
    const Secao *s = secao(p.nome, p.hash);
    // A section whose first block holds no key counts as absent, even when a later repeated block
    // of it had keys.
    return s && s->fimChaves > s->primeiraChave;
}

QStringList IniEmMemoria::listarSecoes() const
{
    QStringList nomes;
    nomes.reserve(qsizetype(m_secoes.size()));
    // One name per distinct section, spelled as at its first occurrence.
    for (const Secao &s : m_secoes)
        nomes << decodificar(s.nome.trecho);
    return nomes;
}

int IniEmMemoria::limiteNumeradas(const QString &familia, int qtde) const
{
    const Pedido fam(familia);
    qint64 maior = -1;
    for (const Secao &s : m_secoes)
        maior = std::max(maior, indice(s.nome, fam.nome, fam.ascii));
    // Example: qtde 5 with sections DOCS0 and DOCS2 gives min(5, 3) = 3; with no DOCS section,
    // maior stays -1 and the result is 0. Empty sections count here, unlike in indicesNumerados.
    return int(std::min<qint64>(qtde, maior + 1));
}

QList<int> IniEmMemoria::indicesNumerados(const QString &familia) const
{
    const Pedido fam(familia);
    QList<int> r;
    for (const Secao &s : m_secoes) {
        if (s.fimChaves == s.primeiraChave)
            continue;
        const qint64 i = indice(s.nome, fam.nome, fam.ascii);
        // Ten digits allow values up to 9999999999, so indices above INT_MAX are dropped rather
        // than truncated.
        if (i >= 0 && i <= INT_MAX)
            r << int(i);
    }
    // File order need not be numeric order.
    std::sort(r.begin(), r.end());
    return r;
}
