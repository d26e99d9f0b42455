#include "widgets/GridSortKeys.h"

namespace widgets {

void GridSortKeys::take(const QAbstractItemModel& model, int column, int role)
{
    column_ = column;
    role_ = role;
    const int rows = model.rowCount();
    keys_.clear();
    keys_.reserve(rows);
    for (int row = 0; row < rows; ++row)
        keys_.push_back(keyOf(model, row));
}

void GridSortKeys::forget()
{
    column_ = -1;
    keys_.clear();
    keys_.shrink_to_fit();
}

void GridSortKeys::rowsInserted(const QAbstractItemModel& model, int first, int last)
{
    if (column_ < 0)
        return;
    std::vector<Key> added;
    for (int row = first; row <= last; ++row)
        added.push_back(keyOf(model, row));
    keys_.insert(keys_.begin() + first, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

void GridSortKeys::rowsRemoved(int first, int last)
{
    if (column_ >= 0)
        keys_.erase(keys_.begin() + first, keys_.begin() + last + 1);
}

void GridSortKeys::rowsChanged(const QAbstractItemModel& model, int first, int last)
{
    if (column_ < 0)
        return;
    for (int row = first; row <= last; ++row)
        keys_[row] = keyOf(model, row);
}

GridSortKeys::Key GridSortKeys::keyOf(const QAbstractItemModel& model, int row) const
{
    const QVariant value = model.index(row, column_).data(role_);
    Key key;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        key.kind = Key::Kind::Integer;
        key.integer = value.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        key.kind = Key::Kind::Real;
        key.real = value.toDouble();
        break;
    default:
        key.kind = Key::Kind::Text;
        key.text = value.toString().toCaseFolded();
        break;
    }
    return key;
}

bool GridSortKeys::less(int leftRow, int rightRow) const
{
    return less(keys_[leftRow], keys_[rightRow]);
}

bool GridSortKeys::less(const Key& left, const Key& right)
{
    using Kind = Key::Kind;
    if (left.kind == Kind::Empty)
        return false;
    if (right.kind == Kind::Empty)
        return true;
    if (left.kind == Kind::Integer && right.kind == Kind::Integer)
        return left.integer < right.integer;
    if (left.kind == Kind::Text || right.kind == Kind::Text) {
        if (left.kind != right.kind)
            return right.kind == Kind::Text;
        return left.text < right.text;
    }
    const double leftNumber = left.kind == Kind::Integer ? static_cast<double>(left.integer) : left.real;
    const double rightNumber = right.kind == Kind::Integer ? static_cast<double>(right.integer) : right.real;
    return leftNumber < rightNumber;
}

} // namespace widgets
