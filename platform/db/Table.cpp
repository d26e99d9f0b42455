/*
 * Builds the SELECT for a Table from its name, optional condition and ordering. The condition and
 * ordering are placed into the SQL text exactly as given.
 */
#include "db/Table.h"

#include "db/TableWriter.h"

namespace db {

Table::Table(Connection& connection, QObject* parent)
    : SqlDataSet(connection, parent)
{
}

QString Table::selectSql() const
{
    // The table name goes through quotedName, e.g. "SELECT * FROM [Comuni] WHERE … ORDER BY …".
    QString sql = QStringLiteral("SELECT * FROM %1").arg(quotedName(tableName_));
    if (!condition_.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition_;
    if (!orderBy_.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy_;
    return sql;
}

} // namespace db
