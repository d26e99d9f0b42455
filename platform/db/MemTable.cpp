/*
 * Supplies a DataSet with rows from field definitions set while it is closed. Its only rows are
 * the ones already stored, handed back when the set is read again.
 */
#include "db/MemTable.h"

namespace db {

MemTable::MemTable(QObject* parent)
    : DataSet(parent)
{
}

void MemTable::addFieldDef(const QString& name, FieldType type, int size, bool required)
{
    // Definitions cannot change while the table is open.
    if (isActive())
        fail(QStringLiteral("Operazione non possibile su un insieme di dati aperto"));
    definitions_.push_back({name, type, size, required});
}

void MemTable::clearFieldDefs()
{
    if (isActive())
        fail(QStringLiteral("Operazione non possibile su un insieme di dati aperto"));
    definitions_.clear();
}

MemTable::FetchedRows MemTable::fetchRows(int, const std::vector<ColumnDescription>* knownColumns)
{
    // The first read gives the definitions and no rows; extraCells is not used.
    FetchedRows fetched{definitions_, {}};
    // Reading again keeps the rows, to be calculated anew.
    if (knownColumns) {
        // On a later read the known columns and the stored rows are handed back, so the rows
        // survive.
        fetched.columns = *knownColumns;
        fetched.rows = storedRows();
    }
    return fetched;
}

} // namespace db
