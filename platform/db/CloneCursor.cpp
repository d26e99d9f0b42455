#include "db/CloneCursor.h"

namespace db {

CloneCursor::CloneCursor(DataSet& source, QObject* parent)
    : DataSet(parent)
    , source_(&source)
{
    open();
}

void CloneCursor::openRows()
{
    if (!source_)
        fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
    shareRowsOf(*source_);
}

CloneCursor::FetchedRows CloneCursor::fetchRows(int, const std::vector<ColumnDescription>*)
{
    fail(QStringLiteral("A clone reads its rows through its source"));
}

} // namespace db
