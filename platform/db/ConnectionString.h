#pragma once

#include <QString>

namespace db {

// The value of the "Data Source" item of a connection string of "name=value;" items.
// Raises db::Error when the string has no such item or the item is empty.
QString dataSourceOf(const QString& connectionString);

} // namespace db
