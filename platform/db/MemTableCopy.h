#pragma once

#include <QStringList>

namespace db {

class DataSet;
class MemTable;

// Fills a memory table with the rows of an open data set, as a client data set is filled
// through a provider: one field per field of the source (calculated and lookup fields become
// plain ones), the rows in the order of the index fields (numbers and dates by value, texts
// without regard to case, empty values first), rows that tie in the source's order.
void copyToMemTable(const DataSet& source, MemTable& target, const QStringList& indexFields);

} // namespace db
