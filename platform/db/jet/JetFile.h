#pragma once

#include <QString>

struct sqlite3;

namespace db::jet {

// True when the file begins with the header of an Access (Jet) database.
bool isJetFile(const QString& path);

// Opens an Access file read-only: an SQLite connection whose tables are the file's user
// tables, read through libmdb. Date-time columns give their stored day counts. Raises
// db::Error when the file cannot be read.
sqlite3* openJetFile(const QString& path);

} // namespace db::jet
