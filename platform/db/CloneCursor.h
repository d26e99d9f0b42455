#pragma once

#include "db/DataSet.h"

#include <QPointer>

namespace db {

// A second cursor on the rows of an open data set: the same fields and rows, changes made
// through the source seen at once. It opens at once, on the first row, and only reads.
class CloneCursor : public DataSet {
    Q_OBJECT

public:
    explicit CloneCursor(DataSet& source, QObject* parent = nullptr);

protected:
    void openRows() override;
    FetchedRows fetchRows(int extraCells, const std::vector<ColumnDescription>* knownColumns) override;
    bool canModify() const override { return false; }

private:
    QPointer<DataSet> source_;
};

} // namespace db
