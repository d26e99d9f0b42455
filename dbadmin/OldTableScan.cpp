/*
 * Selects the listed columns of one table in list order, so a column's position in each row equals
 * its index in the list.
 */
#include "dbadmin/OldTableScan.h"

OldTableScan::OldTableScan(const db::Connection& connection, const QString& table, const QStringList& columns)
    : columns_(columns)
    , statement_(connection, QStringLiteral("SELECT [%1] FROM [%2]").arg(columns.join(QStringLiteral("], [")), table))
{
}

int OldTableScan::columnOf(QStringView column) const
{
    const qsizetype index = columns_.indexOf(column);
    Q_ASSERT(index >= 0);
    return static_cast<int>(index);
}
