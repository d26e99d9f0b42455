#pragma once

#include <QAbstractProxyModel>

namespace db {
class DataSet;
}

// The two columns of a Province validation table that the error grid shows, over a model of
// the whole table: the guest's identifier ("CodiceIdentificativo") and the server's finding
// ("Validazione", headed "Errore"). A finding shows its first line; its whole text is the
// tool tip and the WholeTextRole. A column the table lacks stays empty.
class ValidationColumns : public QAbstractProxyModel {
    Q_OBJECT

public:
    static constexpr int WholeTextRole = Qt::UserRole + 10;

    ValidationColumns(QAbstractItemModel* source, const db::DataSet& table, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<int> sourceColumns_;
};
