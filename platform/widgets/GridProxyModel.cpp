/*
 * Keeps shown_, a list of source rows in display order, and maps proxy rows to source rows through
 * it, with positions() as the lazily rebuilt reverse map. Sorting and filter changes rebuild the
 * whole list in one pass through shownRows() inside relayout(), taking the order from a
 * GridSortKeys of the sorted column. Source inserts, removals and data changes are applied row by
 * row instead: every kept GridSortKeys is updated first, then single rows are shown, hidden or
 * moved. Every change to shown_ sets positionsStale_, so the reverse map is built again on its
 * next use.
 */
#include "widgets/GridProxyModel.h"

#include "db/DataSetModel.h"
#include "widgets/GridColumnsModel.h"

#include <algorithm>
#include <numeric>

namespace widgets {

namespace {

// Sorting by one column and then another and back, the keys of both are kept.
constexpr std::size_t keptKeys = 2;

} // namespace

GridProxyModel::GridProxyModel(QObject* parent)
    : QAbstractProxyModel(parent)
{
}

GridProxyModel::~GridProxyModel() = default;

void GridProxyModel::setCaptions(const QHash<int, QString>& captions)
{
    captions_ = captions;
    // An empty model has no sections to announce; otherwise every horizontal section is refreshed,
    // since any caption may have changed.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridProxyModel::setFilters(const QHash<int, QString>& filters)
{
    // The rows follow the source's changes by themselves: the same filters again change nothing.
    if (filters == filters_)
        return;
    filters_ = filters;
    filterList_.assign(filters.keyValueBegin(), filters.keyValueEnd());
    // Filtering changes which rows show but not their order, hence no sort hint.
    relayout(QAbstractItemModel::NoLayoutChangeHint);
}

bool GridProxyModel::passes(const QString& text, const QString& filter)
{
    // A prefix match that ignores case: the filter "ab" passes "Abc" and "AB" but not "cab".
    return text.startsWith(filter, Qt::CaseInsensitive);
}

void GridProxyModel::sort(int column, Qt::SortOrder order)
{
    // Repeating the current sort does nothing, and for the model's order (-1) the order argument
    // is ignored. So sort(-1, Descending) after sort(-1) changes nothing, while sort(2,
    // Descending) after sort(2, Ascending) rebuilds the rows.
    if (column == sortColumn_ && (column < 0 || order == sortOrder_))
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    relayout(QAbstractItemModel::VerticalSortHint);
}

void GridProxyModel::setSourceModel(QAbstractItemModel* source)
{
    // The reset starts before the old source is disconnected and ends only after shown_ is
    // rebuilt, so views never see shown_ holding rows of the old source.
    beginResetModel();
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Kept keys hold the old source's rows and values, so they are dropped; shownRows() builds
    // them again when needed.
    keys_.clear();
    QAbstractProxyModel::setSourceModel(source);
    // Null when the source is not a GridColumnsModel; sourceValue() then goes through the source's
    // indexes.
    columns_ = qobject_cast<const GridColumnsModel*>(source);
    if (source) {
        // A source reset is mirrored as this model's own reset, begun here and ended in
        // sourceReset() after the rows are rebuilt.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &GridProxyModel::beginResetModel);
        connect(source, &QAbstractItemModel::modelReset, this, &GridProxyModel::sourceReset);
        connect(source, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { sourceRowsInserted(first, last); });
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int first, int last) { sourceRowsAboutToBeRemoved(first, last); });
        connect(source, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) { sourceRowsRemoved(first, last); });
        connect(source, &QAbstractItemModel::dataChanged, this, &GridProxyModel::sourceDataChanged);
        connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    }
    shown_ = shownRows();
    positionsStale_ = true;
    endResetModel();
}

// Ends the reset begun on modelAboutToBeReset; the keys are dropped because every row may have
// changed.
void GridProxyModel::sourceReset()
{
    keys_.clear();
    shown_ = shownRows();
    positionsStale_ = true;
    endResetModel();
}

const GridSortKeys& GridProxyModel::keysOf(int column)
{
    // Most recently used first: a kept column's keys are rotated to the front, and a new column's
    // keys are read from every source row and inserted at the front, dropping the oldest beyond
    // keptKeys. Example: sorting by A, then B gives [B, A]; going back to A gives [A, B] without
    // rereading; then C gives [C, A] and B's keys are gone.
    const auto kept =
        std::find_if(keys_.begin(), keys_.end(), [column](const auto& keys) { return keys->column() == column; });
    if (kept != keys_.end()) {
        std::rotate(keys_.begin(), kept, kept + 1);
    } else {
        keys_.insert(keys_.begin(),
                     std::make_unique<GridSortKeys>(sourceModel()->rowCount(), column, [this, column](int row) {
                         return sourceValue(row, column, db::DataSetModel::SortRole);
                     }));
        if (keys_.size() > keptKeys)
            keys_.pop_back();
    }
    // The front is the column just asked for, which before() uses as the sort column's keys.
    return *keys_.front();
}

std::vector<int> GridProxyModel::shownRows()
{
    if (!sourceModel())
        return {};
    std::vector<int> rows;
    // A sort column past the source's columns falls back to the model's order 0, 1, 2 and so on.
    if (sortColumn_ >= 0 && sortColumn_ < sourceModel()->columnCount()) {
        rows = keysOf(sortColumn_).rows(sortOrder_);
    } else {
        rows.resize(std::size_t(sourceModel()->rowCount()));
        std::iota(rows.begin(), rows.end(), 0);
    }
    // Filtering after ordering keeps the sorted order; with no filters the pass is skipped.
    if (!filterList_.empty())
        std::erase_if(rows, [this](int row) { return !accepts(row); });
    return rows;
}

bool GridProxyModel::accepts(int sourceRow) const
{
    for (const auto& [column, filter] : filterList_) {
        if (!passes(sourceValue(sourceRow, column, Qt::DisplayRole).toString(), filter))
            return false;
    }
    return true;
}

QVariant GridProxyModel::sourceValue(int sourceRow, int column, int role) const
{
    if (columns_)
        return columns_->cellData(sourceRow, column, role);
    return sourceModel()->index(sourceRow, column).data(role);
}

bool GridProxyModel::before(int leftRow, int rightRow) const
{
    // With no sort, or no keys, rows show in source order, the order placeFor() needs for its
    // binary search over shown_.
    if (sortColumn_ >= 0 && !keys_.empty())
        return keys_.front()->before(leftRow, rightRow, sortOrder_);
    return leftRow < rightRow;
}

int GridProxyModel::placeFor(int sourceRow) const
{
    // Finds the first shown row that does not come before sourceRow; because ties break by source
    // row, a new row lands after equal rows with lower source numbers.
    const auto place = std::lower_bound(shown_.begin(), shown_.end(), sourceRow,
                                        [this](int left, int right) { return before(left, right); });
    return static_cast<int>(place - shown_.begin());
}

const std::vector<int>& GridProxyModel::positions() const
{
    if (positionsStale_) {
        // Every source row starts at -1 (not shown) and only rows in shown_ get a position: shown_
        // = [5, 2] gives positions_[5] = 0 and positions_[2] = 1.
        positions_.assign(std::size_t(sourceModel() ? sourceModel()->rowCount() : 0), -1);
        for (std::size_t position = 0; position < shown_.size(); ++position)
            positions_[std::size_t(shown_[position])] = static_cast<int>(position);
        positionsStale_ = false;
    }
    return positions_;
}

void GridProxyModel::relayout(QAbstractItemModel::LayoutChangeHint hint)
{
    emit layoutAboutToBeChanged({}, hint);
    // Source indexes are taken while shown_ still matches the old layout; mapping back after the
    // rebuild uses fresh positions because positionsStale_ is set first.
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList sources;
    sources.reserve(persistent.size());
    for (const QModelIndex& index : persistent)
        sources << mapToSource(index);
    shown_ = shownRows();
    positionsStale_ = true;
    QModelIndexList moved;
    moved.reserve(sources.size());
    for (const QModelIndex& source : std::as_const(sources))
        moved << mapFromSource(source);
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, hint);
}

void GridProxyModel::showRow(int sourceRow)
{
    // The row must not be in shown_ yet; beginInsertRows gets the position it will take.
    const int place = placeFor(sourceRow);
    beginInsertRows(QModelIndex(), place, place);
    shown_.insert(shown_.begin() + place, sourceRow);
    positionsStale_ = true;
    endInsertRows();
}

void GridProxyModel::hideRow(int position)
{
    beginRemoveRows(QModelIndex(), position, position);
    shown_.erase(shown_.begin() + position);
    positionsStale_ = true;
    endRemoveRows();
}

void GridProxyModel::placeAgain(int position)
{
    // The rows on either side stay in order: the row's place is found among those before it,
    // else among those after it.
    const int row = shown_[std::size_t(position)];
    const auto lessThanRow = [this](int left, int right) { return before(left, right); };
    const auto middle = shown_.begin() + position;
    // Searches the rows before it first, and only when it stays at its own position searches those
    // after it. Example: shown_ = [a, c, d, b] with b at 3 and a key between a and c gives
    // destination 1 and then [a, b, c, d].
    int destination = static_cast<int>(std::lower_bound(shown_.begin(), middle, row, lessThanRow) - shown_.begin());
    if (destination == position)
        destination = static_cast<int>(std::lower_bound(middle + 1, shown_.end(), row, lessThanRow) - shown_.begin());
    // The destination follows beginMoveRows: the old-layout position before which the row goes, so
    // both position and position + 1 mean it is already in place.
    if (destination == position || destination == position + 1)
        return;
    beginMoveRows(QModelIndex(), position, position, QModelIndex(), destination);
    // Moving up rotates the row to the front of [destination, position]; moving down rotates it to
    // the back of [position, destination), so it ends at destination - 1.
    if (destination < position)
        std::rotate(shown_.begin() + destination, middle, middle + 1);
    else
        std::rotate(middle, middle + 1, shown_.begin() + destination);
    positionsStale_ = true;
    endMoveRows();
}

void GridProxyModel::sourceRowsInserted(int first, int last)
{
    const int count = last - first + 1;
    // Kept keys are updated before any showRow(), because placeFor() compares the new rows through
    // the front keys.
    for (auto& keys : keys_)
        keys->rowsInserted(first, last);
    // Shown source rows at or after first shift by count: inserting 2 rows at 3 turns a shown row
    // 3 into 5.
    for (int& row : shown_) {
        if (row >= first)
            row += count;
    }
    positionsStale_ = true;
    // Each new row is checked against the filters, and each one that passes is announced as its
    // own insertion.
    for (int row = first; row <= last; ++row) {
        if (accepts(row))
            showRow(row);
    }
}

void GridProxyModel::sourceRowsAboutToBeRemoved(int first, int last)
{
    // Runs while the rows still exist in the source, so positions() still covers them; each shown
    // one leaves shown_ and is announced before the source drops it.
    for (int row = last; row >= first; --row) {
        const int position = positions()[std::size_t(row)];
        if (position >= 0)
            hideRow(position);
    }
}

void GridProxyModel::sourceRowsRemoved(int first, int last)
{
    const int count = last - first + 1;
    for (auto& keys : keys_)
        keys->rowsRemoved(first, last);
    // The removed rows already left shown_; later rows move up, so removing 3..4 turns a shown row
    // 7 into 5.
    for (int& row : shown_) {
        if (row > last)
            row -= count;
    }
    positionsStale_ = true;
}

void GridProxyModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                       const QList<int>& roles)
{
    const int first = topLeft.row();
    const int last = bottomRight.row();
    bool sortKeyChanged = false;
    // Only kept keys whose column lies inside the changed range are read again, and only a change
    // to the sorted column's keys affects the order.
    for (auto& keys : keys_) {
        if (keys->column() < topLeft.column() || keys->column() > bottomRight.column())
            continue;
        const bool changed = keys->rowsChanged(first, last);
        sortKeyChanged = sortKeyChanged || (changed && keys->column() == sortColumn_);
    }
    // Each changed row is hidden if it no longer passes, shown if it now passes, or moved into
    // place when the sort key changed; placeAgain() leaves rows already in order where they are.
    for (int row = first; row <= last; ++row) {
        const int position = positions()[std::size_t(row)];
        const bool wanted = accepts(row);
        if (position >= 0 && !wanted)
            hideRow(position);
        else if (position < 0 && wanted)
            showRow(row);
        else if (position >= 0 && sortKeyChanged)
            placeAgain(position);
    }
    // Changed rows can lie far apart in sorted order, so the signal spans the smallest to the
    // largest position still shown; if none is shown, nothing is emitted.
    int top = -1;
    int bottom = -1;
    for (int row = first; row <= last; ++row) {
        const int position = positions()[std::size_t(row)];
        if (position < 0)
            continue;
        top = top < 0 ? position : std::min(top, position);
        bottom = std::max(bottom, position);
    }
    if (top >= 0)
        emit dataChanged(index(top, topLeft.column()), index(bottom, bottomRight.column()), roles);
}

QModelIndex GridProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    // A flat table: items have no parent, and only positions within shown_ and the source's
    // columns are valid.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GridProxyModel::parent(const QModelIndex&) const
{
    return {};
}

// Looked up by row and column alone, since every item shares the invalid parent.
QModelIndex GridProxyModel::sibling(int row, int column, const QModelIndex&) const
{
    return index(row, column);
}

int GridProxyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int GridProxyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool GridProxyModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

QModelIndex GridProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this || proxyIndex.row() >= rowCount())
        return {};
    return sourceModel()->index(shown_[std::size_t(proxyIndex.row())], proxyIndex.column());
}

QModelIndex GridProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || !sourceModel() || sourceIndex.row() >= sourceModel()->rowCount())
        return {};
    // A source row that is filtered out has position -1 and maps to an invalid index.
    const int position = positions()[std::size_t(sourceIndex.row())];
    return position < 0 ? QModelIndex() : createIndex(position, sourceIndex.column());
}

QVariant GridProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return {};
    // Columns are never filtered: a section is the source's column.
    if (orientation == Qt::Horizontal) {
        // A caption from setCaptions() replaces only the display text; other roles, and columns
        // without a caption, come from the source.
        const auto caption = captions_.constFind(section);
        if (role == Qt::DisplayRole && caption != captions_.constEnd())
            return *caption;
        return sourceModel()->headerData(section, orientation, role);
    }
    // Vertical sections are proxy rows, so they are mapped through shown_ to the source row's
    // header.
    if (section < 0 || section >= rowCount())
        return {};
    return sourceModel()->headerData(shown_[std::size_t(section)], orientation, role);
}

void GridProxyModel::setEditableRow(int sourceRow)
{
    editableRow_ = sourceRow;
}

QVariant GridProxyModel::data(const QModelIndex& index, int role) const
{
    // The edit role is served as the display role, so an editor opens with the text the cell
    // shows.
    return QAbstractProxyModel::data(index, role == Qt::EditRole ? Qt::DisplayRole : role);
}

Qt::ItemFlags GridProxyModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractProxyModel::flags(index);
    // Editable only when an editable row is set, a writer exists and the cell maps to that source
    // row.
    if (editableRow_ >= 0 && writer_ && mapToSource(index).row() == editableRow_)
        return flags | Qt::ItemIsEditable;
    return flags;
}

bool GridProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The writer gets only the source column; the row is the editable row that flags() checked.
    return writer_(mapToSource(index).column(), value);
}

} // namespace widgets
