#include "form/ModeloLinhas.h"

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
        std::memcpy(&x, a.utf16() + i, 8);
        std::memcpy(&y, b.utf16() + i, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little)
                i += std::countr_zero(x ^ y) / 16;
            break;
        }
    }
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n)
        return a.size() < b.size();
    const char16_t x = a[i].unicode(), y = b[i].unicode();
    auto semCaixa = [](char16_t c) { return c < 0x80 && !((c | 0x20) >= u'a' && (c | 0x20) <= u'z'); };
    if (semCaixa(x) && semCaixa(y))
        return x < y;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

void ModeloLinhas::carregar(Referencia::TextoLinhas t)
{
    beginResetModel();
    const bool emOrdem = t.emOrdem;
    m_texto = std::move(t.texto);
    m_linhas = std::move(t.linhas);
    auto menor = [this](const std::pair<qsizetype, qsizetype> &a, const std::pair<qsizetype, qsizetype> &b) {
        return antes(QStringView(m_texto).sliced(a.first, a.second),
                     QStringView(m_texto).sliced(b.first, b.second));
    };
    // The shipped files are in order already, which the reader mostly
    // tells; checking is much cheaper than sorting. A stable sort keeps
    // lines equal but for case in file order.
    if (!emOrdem && !std::is_sorted(m_linhas.begin(), m_linhas.end(), menor))
        std::stable_sort(m_linhas.begin(), m_linhas.end(), menor);
    endResetModel();
}

QStringView ModeloLinhas::linha(int i) const
{
    return QStringView(m_texto).sliced(m_linhas[size_t(i)].first, m_linhas[size_t(i)].second);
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
        return linha(indice.row()).toString();
    return {};
}

bool ModeloLinhas::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (!indice.isValid() || indice.row() >= rowCount()
        || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return false;
    const QString texto = valor.toString();
    m_linhas[size_t(indice.row())] = {m_texto.size(), texto.size()};
    m_texto.append(texto);
    emit dataChanged(indice, indice, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool ModeloLinhas::insertRows(int linha, int quantas, const QModelIndex &pai)
{
    if (pai.isValid() || linha < 0 || linha > rowCount() || quantas <= 0)
        return false;
    beginInsertRows(pai, linha, linha + quantas - 1);
    m_linhas.insert(m_linhas.begin() + linha, size_t(quantas), {m_texto.size(), 0});
    endInsertRows();
    return true;
}

bool ModeloLinhas::removeRows(int linha, int quantas, const QModelIndex &pai)
{
    if (pai.isValid() || linha < 0 || quantas <= 0 || linha + quantas > rowCount())
        return false;
    beginRemoveRows(pai, linha, linha + quantas - 1);
    m_linhas.erase(m_linhas.begin() + linha, m_linhas.begin() + linha + quantas);
    if (m_linhas.empty())
        m_texto.clear();
    endRemoveRows();
    return true;
}
