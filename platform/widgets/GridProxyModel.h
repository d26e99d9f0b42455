#pragma once

#include <QHash>
#include <QSortFilterProxyModel>

namespace widgets {

// What a grid shows of its data-set model: the columns' captions, the rows that pass the
// filter row, in the order the user sorted by (the data set's order until then).
class GridProxyModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit GridProxyModel(QObject* parent = nullptr);

    void setCaptions(const QHash<int, QString>& captions);
    // Column of the source model -> text its values must begin with (case ignored).
    void setFilters(const QHash<int, QString>& filters);

    // Whether a value's text passes a filter text of the filter row.
    static bool passes(const QString& text, const QString& filter);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QHash<int, QString> captions_;
    QHash<int, QString> filters_;
};

} // namespace widgets
