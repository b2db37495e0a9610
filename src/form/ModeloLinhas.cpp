/*
 * Holds one reference file's lines as byte ranges into m_bytes and decodes a line to text through
 * linha() only when a view asks for it or when carregar() has to check the order. carregar()
 * replaces every row and puts the ranges in order. setData() and insertRows() turn rows into texts
 * of their own, kept in m_proprias and marked by a negative start in m_linhas. Every read goes
 * through linha(), which uses the sign of that start to choose between the byte range and the
 * row's own text.
 */
#include "form/ModeloLinhas.h"

#include "data/Cp1252.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// QString::compare(a, b, Qt::CaseInsensitive) < 0, deciding at once in the
// usual case of two lines that first differ in a digit or a blank.
bool antes(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    // Four characters at a time while they agree.
    for (quint64 x, y; i + 4 <= n; i += 4) {
        // memcpy reads the eight bytes without alignment rules, so a block of four equal
        // characters is skipped with one comparison.
        std::memcpy(&x, a.utf16() + i, 8);
        std::memcpy(&y, b.utf16() + i, 8);
        if (x != y) {
            // On little-endian the lowest set bit of x ^ y falls in the first differing character,
            // so dividing its position by 16 gives that character's offset in the block; on other
            // byte orders the loop below finds it.
            if constexpr (std::endian::native == std::endian::little)
                i += std::countr_zero(x ^ y) / 16;
            break;
        }
    }
    while (i < n && a[i] == b[i])
        ++i;
    // Here one line is a prefix of the other or both are equal: the shorter sorts first, and equal
    // lines are not "before".
    if (i == n)
        return a.size() < b.size();
    const char16_t x = a[i].unicode(), y = b[i].unicode();
    // Below 0x80 and not a letter, case folding cannot change a character, so plain code order
    // gives the case-insensitive answer; for example, '3' against ' ' is decided here.
    auto semCaixa = [](char16_t c) { return c < 0x80 && !((c | 0x20) >= u'a' && (c | 0x20) <= u'z'); };
    if (semCaixa(x) && semCaixa(y))
        return x < y;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

void ModeloLinhas::carregar(Referencia::TextoLinhas t)
{
    beginResetModel();
    m_bytes = std::move(t.bytes);
    m_linhas = std::move(t.linhas);
    m_proprias.clear();
    // The shipped files are in order already, which the reader mostly
    // tells; checking is much cheaper than sorting, and only then are all
    // lines decoded. A stable sort keeps lines equal but for case in file
    // order.
    if (!t.emOrdem && m_linhas.size() > 1) {
        // Each line is decoded once here, so the comparisons never decode again.
        std::vector<QString> textos;
        textos.reserve(m_linhas.size());
        for (int i = 0; i < int(m_linhas.size()); ++i)
            textos.push_back(linha(i));
        auto menor = [&textos](size_t a, size_t b) { return antes(textos[a], textos[b]); };
        // The sort works on indices rather than on the ranges, so each comparison reads the texts
        // decoded above.
        std::vector<size_t> ordem(m_linhas.size());
        for (size_t i = 0; i < ordem.size(); ++i)
            ordem[i] = i;
        if (!std::is_sorted(ordem.begin(), ordem.end(), menor)) {
            std::stable_sort(ordem.begin(), ordem.end(), menor);
            std::vector<std::pair<qsizetype, qsizetype>> ordenadas;
            ordenadas.reserve(ordem.size());
            for (size_t i : ordem)
                ordenadas.push_back(m_linhas[i]);
            m_linhas = std::move(ordenadas);
        }
    }
    endResetModel();
}

QString ModeloLinhas::linha(int i) const
{
    // A negative start holds the own text's index: -3 points to m_proprias[2].
    const auto &[inicio, tamanho] = m_linhas[size_t(i)];
    if (inicio < 0)
        return m_proprias.at(-inicio - 1);
    return Cp1252::decodificar(QByteArrayView(m_bytes).sliced(inicio, tamanho));
}

int ModeloLinhas::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

QVariant ModeloLinhas::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    if (papel == Qt::DisplayRole || papel == Qt::EditRole)
        return linha(indice.row());
    return {};
}

bool ModeloLinhas::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (!indice.isValid() || indice.row() >= rowCount()
        || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return false;
    auto &[inicio, tamanho] = m_linhas[size_t(indice.row())];
    if (inicio < 0) {
        m_proprias[-inicio - 1] = valor.toString();
    } else {
        // With two own texts, the append makes three and inicio becomes -3, which linha() reads
        // back as index 2; the row's byte range is no longer used.
        m_proprias.append(valor.toString());
        inicio = -m_proprias.size();
        tamanho = 0;
    }
    emit dataChanged(indice, indice, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool ModeloLinhas::insertRows(int linha, int quantas, const QModelIndex &pai)
{
    if (pai.isValid() || linha < 0 || linha > rowCount() || quantas <= 0)
        return false;
    beginInsertRows(pai, linha, linha + quantas - 1);
    std::vector<std::pair<qsizetype, qsizetype>> novas;
    for (int i = 0; i < quantas; ++i) {
        m_proprias.append(QString());
        // Each new row is an empty own text at the next index of m_proprias.
        novas.push_back({-m_proprias.size(), 0});
    }
    m_linhas.insert(m_linhas.begin() + linha, novas.begin(), novas.end());
    endInsertRows();
    return true;
}

bool ModeloLinhas::removeRows(int linha, int quantas, const QModelIndex &pai)
{
    if (pai.isValid() || linha < 0 || quantas <= 0 || linha + quantas > rowCount())
        return false;
    beginRemoveRows(pai, linha, linha + quantas - 1);
    m_linhas.erase(m_linhas.begin() + linha, m_linhas.begin() + linha + quantas);
    // Own texts of removed rows stay in m_proprias so that the indices other rows hold stay valid;
    // both stores are emptied only when no row is left.
    if (m_linhas.empty()) {
        m_bytes.clear();
        m_proprias.clear();
    }
    endRemoveRows();
    return true;
}
