#pragma once

#include "widgets/GridSortKeys.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

namespace widgets {

class GridColumnsModel;

// What a grid shows of its table model: the columns' captions, the rows that pass the filter
// row, in the order the user sorted by (the model's order until then), equal values in the
// model's order. The rows shown are a list of the model's rows, filtered and ordered in one
// pass over keys taken once per column. The cells of one row may take changes, which go to a
// writer; editors start from the cells' texts.
class GridProxyModel : public QAbstractProxyModel {
    Q_OBJECT

public:
    // Writes a value into a column of the editable row; false when it was refused.
    using CellWriter = std::function<bool(int sourceColumn, const QVariant& value)>;

    explicit GridProxyModel(QObject* parent = nullptr);
    ~GridProxyModel() override;

    // The source row whose cells take changes, -1 for none.
    void setEditableRow(int sourceRow);
    int editableRow() const { return editableRow_; }
    void setCellWriter(CellWriter writer) { writer_ = std::move(writer); }

    void setCaptions(const QHash<int, QString>& captions);
    // Column of the source model -> text its values must begin with (case ignored).
    void setFilters(const QHash<int, QString>& filters);

    // Whether a value's text passes a filter text of the filter row.
    static bool passes(const QString& text, const QString& filter);

    // The column sorted by, -1 for the model's order.
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void setSourceModel(QAbstractItemModel* source) override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void sourceReset();
    void sourceRowsInserted(int first, int last);
    void sourceRowsAboutToBeRemoved(int first, int last);
    void sourceRowsRemoved(int first, int last);
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    // The rows shown made again as one change of layout; persistent indexes stay on their
    // source rows (or go, with rows filtered out).
    void relayout(QAbstractItemModel::LayoutChangeHint hint);
    // Every source row that passes the filters, in the order shown.
    std::vector<int> shownRows();
    bool accepts(int sourceRow) const;
    // A source cell's value, straight from a grid's columns model when the source is one.
    QVariant sourceValue(int sourceRow, int column, int role) const;
    // Whether the left source row is shown before the right one.
    bool before(int leftRow, int rightRow) const;
    // Where a source row not shown goes among the rows shown.
    int placeFor(int sourceRow) const;
    // The keys of the column sorted by: taken, or those kept.
    const GridSortKeys& keysOf(int column);
    void showRow(int sourceRow);
    void hideRow(int position);
    // A shown row whose sort key changed moves to its place.
    void placeAgain(int position);
    // Source row -> position shown, -1 for a row filtered out.
    const std::vector<int>& positions() const;

    const GridColumnsModel* columns_ = nullptr;
    // The keys of the last columns sorted by, the one sorted by first.
    std::vector<std::unique_ptr<GridSortKeys>> keys_;
    // Position shown -> source row.
    std::vector<int> shown_;
    mutable std::vector<int> positions_;
    mutable bool positionsStale_ = true;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QHash<int, QString> captions_;
    QHash<int, QString> filters_;
    // The same, to go through for every row.
    std::vector<std::pair<int, QString>> filterList_;
    int editableRow_ = -1;
    CellWriter writer_;
};

} // namespace widgets
