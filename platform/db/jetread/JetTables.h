#pragma once

#include <QString>

struct sqlite3;

namespace db::jet {

// Makes every user table of the Access file at path a read-only table of the SQLite
// connection, of the same name and columns, read straight from the file by each scan.
// Raises db::Error when the file cannot be read as an Access database.
void attachJetTables(sqlite3* handle, const QString& path);

} // namespace db::jet
