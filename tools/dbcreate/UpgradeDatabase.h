#pragma once

#include <QString>

namespace dbcreate {

// Brings the client database at path up to the current schema in one transaction: the
// tables, columns and indexes it lacks, and the rows the programs rely on. Raises, changing
// nothing, for a file that is not a client database (another SQLite file, an Access file of
// the previous version, a damaged file).
void upgradeDatabase(const QString& path);

} // namespace dbcreate
