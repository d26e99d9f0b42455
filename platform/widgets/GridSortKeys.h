#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <vector>

namespace widgets {

// The values of one column, taken once from the model as typed keys, so that sorting
// 100 000 rows compares keys instead of asking the model for two values at every step.
// They order as the sorting proxy orders the values themselves: an empty value after every
// other, numbers by value, texts without regard to case.
class GridSortKeys {
public:
    // Keys of a column of a model's role; the model's changes are followed by the calls below.
    void take(const QAbstractItemModel& model, int column, int role);
    void forget();
    bool holds(int column) const { return column_ >= 0 && column_ == column; }

    void rowsInserted(const QAbstractItemModel& model, int first, int last);
    void rowsRemoved(int first, int last);
    void rowsChanged(const QAbstractItemModel& model, int first, int last);

    bool less(int leftRow, int rightRow) const;

private:
    struct Key {
        enum class Kind : unsigned char { Empty, Integer, Real, Text };
        Kind kind = Kind::Empty;
        qint64 integer = 0;
        double real = 0;
        QString text;
    };

    Key keyOf(const QAbstractItemModel& model, int row) const;
    static bool less(const Key& left, const Key& right);

    int column_ = -1;
    int role_ = Qt::DisplayRole;
    std::vector<Key> keys_;
};

} // namespace widgets
