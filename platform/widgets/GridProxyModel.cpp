#include "widgets/GridProxyModel.h"

#include "db/DataSetModel.h"

namespace widgets {

GridProxyModel::GridProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(db::DataSetModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void GridProxyModel::setCaptions(const QHash<int, QString>& captions)
{
    captions_ = captions;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridProxyModel::setFilters(const QHash<int, QString>& filters)
{
    // The rows follow the source's changes by themselves: the same filters again change nothing.
    if (filters == filters_)
        return;
    filters_ = filters;
    // Once sorted, Qt lets the rows a new filter passes or holds back in and out of the sorted
    // mapping one stretch at a time, each a shift of the whole mapping: over many scattered rows
    // that grows with the square of the rows. Filtering and sorting again from scratch (on the
    // keys already taken) is far cheaper, and keeps equal keys in the data set's order.
    if (sortColumn() >= 0)
        invalidate();
    else
        invalidateRowsFilter();
}

bool GridProxyModel::passes(const QString& text, const QString& filter)
{
    return text.startsWith(filter, Qt::CaseInsensitive);
}

QVariant GridProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Columns are never filtered: a section is the source's column.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const auto caption = captions_.constFind(section);
        if (caption != captions_.constEnd())
            return *caption;
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

void GridProxyModel::setEditableRow(int sourceRow)
{
    editableRow_ = sourceRow;
}

QVariant GridProxyModel::data(const QModelIndex& index, int role) const
{
    return QSortFilterProxyModel::data(index, role == Qt::EditRole ? Qt::DisplayRole : role);
}

Qt::ItemFlags GridProxyModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    if (editableRow_ >= 0 && writer_ && mapToSource(index).row() == editableRow_)
        return flags | Qt::ItemIsEditable;
    return flags;
}

bool GridProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return writer_(mapToSource(index).column(), value);
}

void GridProxyModel::setSourceModel(QAbstractItemModel* source)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    sortKeys_.forget();
    // Connected ahead of the base class, whose handlers compare rows at once.
    if (source)
        followSource(source);
    QSortFilterProxyModel::setSourceModel(source);
}

void GridProxyModel::followSource(QAbstractItemModel* source)
{
    connect(source, &QAbstractItemModel::rowsInserted, this,
            [this, source](const QModelIndex&, int first, int last) { sortKeys_.rowsInserted(*source, first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { sortKeys_.rowsRemoved(first, last); });
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this, source](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                sortKeys_.rowsChanged(*source, topLeft.row(), bottomRight.row());
            });
    const auto forget = [this] { sortKeys_.forget(); };
    connect(source, &QAbstractItemModel::modelReset, this, forget);
    connect(source, &QAbstractItemModel::layoutChanged, this, forget);
    connect(source, &QAbstractItemModel::rowsMoved, this, forget);
    connect(source, &QAbstractItemModel::columnsInserted, this, forget);
    connect(source, &QAbstractItemModel::columnsRemoved, this, forget);
}

bool GridProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!sortKeys_.holds(left.column()))
        sortKeys_.take(*sourceModel(), left.column(), sortRole());
    return sortKeys_.less(left.row(), right.row());
}

bool GridProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    for (auto filter = filters_.cbegin(); filter != filters_.cend(); ++filter) {
        const QString text = sourceModel()->index(sourceRow, filter.key(), sourceParent).data().toString();
        if (!passes(text, filter.value()))
            return false;
    }
    return true;
}

} // namespace widgets
