#pragma once

#include "db/CompactRow.h"
#include "db/Row.h"

namespace db {

// The cells of one row wherever it is held: a row being worked on, or a stored row, read
// cell by cell, or a stored row being calculated, whose calculated cells are worked on apart;
// or none.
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
    // Cells from the first calculated one on are read from the working row.
    RowCells(const CompactRow* stored, const Row* calculated, int firstCalculated)
        : working_(calculated)
        , stored_(stored)
        , firstWorking_(firstCalculated)
    {
    }

    explicit operator bool() const { return working_ || stored_; }
    QVariant operator[](int cell) const
    {
        const QVariant* value = inPlace(cell);
        return value ? *value : stored_->value(cell);
    }
    // The cell when it lies in a row being worked on, to be read in place; else null.
    const QVariant* inPlace(int cell) const { return working_ && cell >= firstWorking_ ? &(*working_)[cell] : nullptr; }

private:
    const Row* working_ = nullptr;
    const CompactRow* stored_ = nullptr;
    int firstWorking_ = 0;
};

} // namespace db
