#pragma once
// List model over the lines of one reference file. The lines stay ranges of
// the file's bytes until a view asks for one, so loading a state's
// municipalities (853 for MG) costs little more than reading its file.
// Rows added or edited through the model (QComboBox::addItem,
// setItemText) keep their own text.
#include "lookup/Referencia.h"

#include <QAbstractListModel>

class ModeloLinhas : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every row by the lines of t, sorted by their whole text,
    // letter case ignored.
    void carregar(Referencia::TextoLinhas t);

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    bool insertRows(int linha, int quantas, const QModelIndex &pai = QModelIndex()) override;
    bool removeRows(int linha, int quantas, const QModelIndex &pai = QModelIndex()) override;

private:
    QString linha(int i) const;

    QByteArray m_bytes;       // the file's bytes, in the exchange code page
    QStringList m_proprias;   // texts of rows added or edited
    // Each row: start and length in m_bytes, or -1 - its index in
    // m_proprias and 0.
    std::vector<std::pair<qsizetype, qsizetype>> m_linhas;
};
