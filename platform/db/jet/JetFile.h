#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace db::jet {

// True when the file begins with the header of an Access (Jet) database.
bool isJetFile(const QString& path);
// True when the first bytes of a file are the header of an Access (Jet) database.
bool isJetHeader(const QByteArray& start);

// Opens an Access file read-only: an SQLite connection, held in memory, whose tables are the
// file's user tables. The file is read by the program orvel-jetread in a process of its own,
// with limits on memory and time, found beside this program (or where the build put it).
// Date-time columns give their stored day counts. Raises db::Error when the file cannot be
// read, whatever the reason.
sqlite3* openJetFile(const QString& path);

} // namespace db::jet
