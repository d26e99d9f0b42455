/*
 * Adds empty columns after a source model's own, one for each declared field the data set lacks.
 * Columns below the source's count pass through the identity proxy. Those at or past it are built
 * here: they map to no source index, hold no data, are only enabled and selectable, and take the
 * missing field's name as their header. missingFields is worked out again on each call from
 * fieldNames_ and the data set, so the column numbers move whenever either of them changes;
 * setDataSet therefore always resets, and setFieldNames resets only when the list of missing
 * fields changes.
 */
#include "widgets/GridColumnsModel.h"

#include <utility>

namespace widgets {

GridColumnsModel::GridColumnsModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

void GridColumnsModel::setDataSet(db::DataSet* dataSet)
{
    beginResetModel();
    dataSet_ = dataSet;
    endResetModel();
}

void GridColumnsModel::setFieldNames(const QStringList& fieldNames)
{
    // Declaring a field the data set has changes no column: no reset, which would make the
    // views above map every row again.
    const QStringList missingBefore = missingFields();
    // The new names are tried first, only to compare the missing lists; when they differ, the old
    // names are put back so that the reset starts from the state the views last saw.
    const QStringList previous = std::exchange(fieldNames_, fieldNames);
    if (missingFields() == missingBefore)
        return;
    fieldNames_ = previous;
    beginResetModel();
    fieldNames_ = fieldNames;
    endResetModel();
}

QStringList GridColumnsModel::missingFields() const
{
    QStringList missing;
    for (const QString& name : fieldNames_) {
        const bool present = dataSet_ && dataSet_->isActive() && dataSet_->findField(name);
        // A name declared twice, in any letter case, adds only one empty column.
        if (!present && !missing.contains(name, Qt::CaseInsensitive))
            missing << name;
    }
    return missing;
}

int GridColumnsModel::sourceColumns() const
{
    return sourceModel() ? sourceModel()->columnCount() : 0;
}

int GridColumnsModel::columnOf(const QString& fieldName) const
{
    if (!fieldNames_.contains(fieldName, Qt::CaseInsensitive))
        return -1;
    if (dataSet_ && dataSet_->isActive()) {
        if (const db::Field* field = dataSet_->findField(fieldName))
            return field->index();
    }
    // A missing field comes after the source's columns: with 5 source columns and the missing list
    // [A, B], B is column 6.
    return sourceColumns() + static_cast<int>(missingFields().indexOf(fieldName));
}

int GridColumnsModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return sourceColumns() + static_cast<int>(missingFields().size());
}

QModelIndex GridColumnsModel::index(int row, int column, const QModelIndex& parent) const
{
    // Empty cells get indexes of their own, since the identity proxy would map them to source
    // columns that do not exist.
    if (!parent.isValid() && isEmptyColumn(column) && row >= 0 && row < rowCount() && column < columnCount())
        return createIndex(row, column);
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex GridColumnsModel::sibling(int row, int column, const QModelIndex& index) const
{
    return this->index(row, column, index.parent());
}

QModelIndex GridColumnsModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (proxyIndex.isValid() && isEmptyColumn(proxyIndex.column()))
        return QModelIndex();
    return QIdentityProxyModel::mapToSource(proxyIndex);
}

QVariant GridColumnsModel::cellData(int row, int column, int role) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source || isEmptyColumn(column))
        return {};
    return source->data(source->index(row, column), role);
}

QVariant GridColumnsModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && isEmptyColumn(index.column()))
        return QVariant();
    return QIdentityProxyModel::data(index, role);
}

Qt::ItemFlags GridColumnsModel::flags(const QModelIndex& index) const
{
    if (index.isValid() && isEmptyColumn(index.column()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return QIdentityProxyModel::flags(index);
}

QVariant GridColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && isEmptyColumn(section)) {
        const QStringList missing = missingFields();
        const int position = section - sourceColumns();
        // Any role but display, or a section past the missing list, gives an empty header.
        return role == Qt::DisplayRole && position < missing.size() ? QVariant(missing[position]) : QVariant();
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

} // namespace widgets
