#pragma once

#include "db/jetread/MdbTools.h"

#include <QByteArray>

struct sqlite3_context;

namespace db::jet {

// The Jet SQL type name of a column, as an SQL declaration would give it.
QByteArray declaredType(const MdbHandle& mdb, const MdbColumn& column);

// Hands the value of one field of the row on the handle's current page to SQLite.
// Dates are their stored day counts; OLE objects read as null.
void resultField(sqlite3_context* context, MdbHandle* mdb, const MdbColumn& column, const MdbField& field);

} // namespace db::jet
