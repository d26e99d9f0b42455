#include "dbadmin/ReferenceLookup.h"

#include "db/Statement.h"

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
        if (rows.isNull(1))
            continue;
        const QString key = keyOf(rows.value(1));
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
