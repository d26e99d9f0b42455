#pragma once

#include <QtGlobal>

namespace rpc {

class DataSet;

// What the data sets read from one text may hold, so that the memory they take stays in
// proportion to the text: at most maxFields fields each, and rows times fields, summed over
// the data sets, within a budget that grows with the size of the text up to maxCells. A row
// names only the values it has, so a short text could otherwise stand for a huge table.
class DataSetBounds {
public:
    static constexpr int maxFields = 1024;
    // Far more than any answer of the server holds, and some hundred megabytes at most.
    static constexpr qsizetype maxCells = qsizetype(1) << 21;

    explicit DataSetBounds(qsizetype textSize);

    // Raises rpc::Error when the data set being read goes beyond the bounds.
    void check(const DataSet& dataSet) const;
    // Counts a data set read whole against the budget.
    void spend(const DataSet& dataSet);

private:
    qsizetype budget_;
    // The budget is maxCells, not what the size of the text allows.
    bool capped_;
};

} // namespace rpc
