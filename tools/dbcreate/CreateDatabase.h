#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace dbcreate {

// The police portal's code tables that the project keeps, built into the program.
QString builtInReferenceFolder();

struct CreateOptions {
    // Folder of the police portal's code tables (comuni.csv, stati.csv, documenti.csv,
    // tipo_alloggiato.csv); empty for just the rows the programs rely on.
    QString referenceFolder;
    // Synthetic guests to add, for demos and benchmarks.
    int guests = 0;
};

// Writes a new client database at path. Refuses a path that exists; on any failure the
// partly written file is removed and the failure raised.
void createDatabase(const QString& path, const CreateOptions& options = {});

// Adds whichever of the rows the programs rely on and of the project's own small lists
// (facility types, room types, issuing authorities) the tables still lack.
void ensureBaseRows(db::Connection& connection);

} // namespace dbcreate
