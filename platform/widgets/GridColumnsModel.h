#pragma once

#include "db/DataSet.h"

#include <QIdentityProxyModel>
#include <QPointer>
#include <QStringList>

namespace widgets {

// A grid's data-set model with, after the data set's fields, one empty column for each field
// the grid declares and the data set lacks (a closed data set lacks them all), so that the
// grid shows every column it declares, its caption included.
class GridColumnsModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    explicit GridColumnsModel(QObject* parent = nullptr);

    void setDataSet(db::DataSet* dataSet);
    // The fields the grid declares, in its order.
    void setFieldNames(const QStringList& fieldNames);
    // The column of a declared field; -1 for another name.
    int columnOf(const QString& fieldName) const;

    // A cell's value, read without this model's indexes: quicker for a pass over every row.
    QVariant cellData(int row, int column, int role) const;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int sourceColumns() const;
    bool isEmptyColumn(int column) const { return column >= sourceColumns(); }
    // The declared fields the data set lacks, in the grid's order.
    QStringList missingFields() const;

    QPointer<db::DataSet> dataSet_;
    QStringList fieldNames_;
};

} // namespace widgets
