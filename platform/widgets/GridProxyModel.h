#pragma once

#include "widgets/GridSortKeys.h"

#include <QHash>
#include <QSortFilterProxyModel>
#include <functional>

namespace widgets {

// What a grid shows of its data-set model: the columns' captions, the rows that pass the
// filter row, in the order the user sorted by (the data set's order until then). The cells
// of one row may take changes, which go to a writer; editors start from the cells' texts.
class GridProxyModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    // Writes a value into a column of the editable row; false when it was refused.
    using CellWriter = std::function<bool(int sourceColumn, const QVariant& value)>;

    explicit GridProxyModel(QObject* parent = nullptr);

    // The source row whose cells take changes, -1 for none.
    void setEditableRow(int sourceRow);
    int editableRow() const { return editableRow_; }
    void setCellWriter(CellWriter writer) { writer_ = std::move(writer); }

    void setCaptions(const QHash<int, QString>& captions);
    // Column of the source model -> text its values must begin with (case ignored).
    void setFilters(const QHash<int, QString>& filters);

    // Whether a value's text passes a filter text of the filter row.
    static bool passes(const QString& text, const QString& filter);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void setSourceModel(QAbstractItemModel* source) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // The keys of the column sorted by follow the source before the proxy re-sorts on a change.
    void followSource(QAbstractItemModel* source);

    mutable GridSortKeys sortKeys_;
    QHash<int, QString> captions_;
    QHash<int, QString> filters_;
    int editableRow_ = -1;
    CellWriter writer_;
};

} // namespace widgets
