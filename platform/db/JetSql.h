#pragma once

#include <QString>

namespace db {

// Rewrites the Jet forms of an SQL text that SQLite reads otherwise: a double-quoted
// string is a literal in Jet, so it becomes a single-quoted one. Single-quoted strings and
// [bracketed] names are left as they are.
QString jetToSqlite(const QString& sql);

} // namespace db
