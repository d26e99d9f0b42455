/*
 * Opens a read-only cursor that shares an existing data set's rows and never fetches rows itself.
 */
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
    // The QPointer turns null once the source is destroyed.
    if (!source_)
        fail(QStringLiteral("Operazione non possibile su un insieme di dati chiuso"));
    shareRowsOf(*source_);
}

CloneCursor::FetchedRows CloneCursor::fetchRows(int, const std::vector<ColumnDescription>*)
{
    fail(QStringLiteral("Una copia legge le righe attraverso la sua origine"));
}

} // namespace db
