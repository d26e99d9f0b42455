#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace dbcreate {

// Fills Comune, Nazione, TipoDocumento and TipoAlloggiamento from the portal's code tables
// in folder and derives ProvinciaRegione from the municipalities. Raises naming the file
// when one is missing or has the wrong columns.
void loadReferenceTables(db::Connection& connection, const QString& folder);

// Adds whichever of the rows the programs rely on the tables still lack.
void ensureRequiredReferenceRows(db::Connection& connection);

} // namespace dbcreate
