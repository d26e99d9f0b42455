#pragma once

#include "db/CompactRow.h"
#include "db/Row.h"

namespace db {

// The cells of one row wherever it is held: a row being worked on, or a stored row, read
// cell by cell; or none.
class RowCells {
public:
    RowCells() = default;
    RowCells(const Row* working)
        : working_(working)
    {
    }
    RowCells(const CompactRow* stored)
        : stored_(stored)
    {
    }

    explicit operator bool() const { return working_ || stored_; }
    QVariant operator[](int cell) const { return working_ ? (*working_)[cell] : stored_->value(cell); }
    // The row being worked on, whose cells can be read in place; null for a stored row.
    const Row* working() const { return working_; }

private:
    const Row* working_ = nullptr;
    const CompactRow* stored_ = nullptr;
};

} // namespace db
