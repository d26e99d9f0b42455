/*
 * Loads a reference table once into a map from the case-folded text of one column to the row's ID,
 * keeping the first row in rowid order for each key. Lookups by statement column also cache each
 * text value by its raw bytes, so a repeated text skips the conversion to QString and the folding.
 */
#include "dbadmin/ReferenceLookup.h"

#include "db/Statement.h"

#include <sqlite3.h>

namespace {

QString keyOf(const QVariant& value)
{
    return value.toString().toCaseFolded();
}

} // namespace

ReferenceLookup::ReferenceLookup(const db::Connection& connection, const QString& table, const QString& column)
{
    db::Statement rows(connection, QStringLiteral("SELECT ID, [%1] FROM [%2] ORDER BY rowid").arg(column, table));
    while (rows.next()) {
        // Null texts never become keys.
        if (rows.isNull(1))
            continue;
        const QString key = keyOf(rows.value(1));
        // When two rows fold to the same key, the one with the lower rowid wins because rows
        // arrive in that order.
        if (!ids_.contains(key))
            ids_.insert(key, rows.value(0));
    }
}

QVariant ReferenceLookup::find(const QVariant& value) const
{
    if (value.isNull())
        return {};
    return ids_.value(keyOf(value));
}

QVariant ReferenceLookup::find(const db::Statement& statement, int column)
{
    sqlite3_stmt* handle = statement.handle();
    // Values that are not text go through the QVariant lookup without caching.
    if (sqlite3_column_type(handle, column) != SQLITE_TEXT)
        return find(statement.value(column));
    const std::string_view bytes(reinterpret_cast<const char*>(sqlite3_column_text(handle, column)),
                                 static_cast<std::size_t>(sqlite3_column_bytes(handle, column)));
    auto known = idsByBytes_.find(bytes);
    if (known == idsByBytes_.end())
        known = idsByBytes_.emplace(bytes, find(statement.value(column))).first;
    return known->second;
}
