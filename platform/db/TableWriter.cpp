/*
 * Writes single-row changes to one table. insert, update and remove each build their SQL text from
 * the column list, bind the row's cells under generated names (:v0, :v1… for values and :k0, :k1…
 * for keys), and run it as a fresh Statement. The key condition matches rows on the key column
 * values.
 */
#include "db/TableWriter.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "db/ValueConversion.h"

#include <QStringList>

namespace db {

QString quotedName(const QString& name)
{
    // Closing brackets are doubled, so a]b becomes [a]]b].
    QString escaped = name;
    escaped.replace(u']', QStringLiteral("]]"));
    return u'[' + escaped + u']';
}

TableWriter::TableWriter(Connection& connection, const QString& table, std::vector<Column> columns,
                         std::vector<Column> keyColumns, int assignedKey)
    : connection_(connection)
    , table_(table)
    , columns_(std::move(columns))
    , keyColumns_(std::move(keyColumns))
    , assignedKey_(assignedKey)
{
}

const TableWriter::Column* TableWriter::column(const QString& name) const
{
    for (const Column& column : columns_) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

QString TableWriter::keyCondition() const
{
    QStringList terms;
    // IS rather than = lets a null key cell match a null column. Two key columns give "[A] IS :k0
    // AND [B] IS :k1".
    for (std::size_t i = 0; i < keyColumns_.size(); ++i)
        terms << QStringLiteral("%1 IS :k%2").arg(quotedName(keyColumns_[i].name)).arg(i);
    return terms.join(QStringLiteral(" AND "));
}

void TableWriter::bindKey(Statement& statement, const Row& row) const
{
    for (std::size_t i = 0; i < keyColumns_.size(); ++i)
        statement.bind(QStringLiteral("k%1").arg(i), row[keyColumns_[i].cell]);
}

void TableWriter::insert(Row& row)
{
    QStringList names;
    QStringList values;
    std::vector<const Column*> written;
    for (const Column& column : columns_) {
        // Null cells are left out of the column list, so the table's defaults fill those columns.
        if (isNullValue(row[column.cell]))
            continue;
        names << quotedName(column.name);
        values << QStringLiteral(":v%1").arg(written.size());
        written.push_back(&column);
    }
    // With every cell null there are no columns to name, so DEFAULT VALUES is used.
    const QString sql = written.empty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(table_))
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(quotedName(table_), names.join(u", "), values.join(u", "));
    Statement statement(connection_, sql);
    for (std::size_t i = 0; i < written.size(); ++i)
        statement.bind(QStringLiteral("v%1").arg(i), row[written[i]->cell]);
    statement.execute();
    // assignedKey_ indexes columns_, not keyColumns_. The key is filled in only when the row left
    // it null; a key the caller supplied is kept.
    if (assignedKey_ >= 0 && isNullValue(row[columns_[assignedKey_].cell])) {
        const Column& key = columns_[assignedKey_];
        // The row id the engine gives is converted to the column's stored type, like any other
        // value.
        row[key.cell] = toStoredValue(static_cast<qlonglong>(connection_.lastInsertId()), key.type, 0);
    }
}

void TableWriter::update(const Row& before, const Row& after)
{
    QStringList assignments;
    std::vector<const Column*> changed;
    for (const Column& column : columns_) {
        // Cells that compare equal in both versions are not written, and when none differ no
        // statement is run.
        if (before[column.cell] == after[column.cell])
            continue;
        assignments << QStringLiteral("%1 = :v%2").arg(quotedName(column.name)).arg(changed.size());
        changed.push_back(&column);
    }
    if (changed.empty())
        return;
    Statement statement(
        connection_,
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quotedName(table_), assignments.join(u", "), keyCondition()));
    for (std::size_t i = 0; i < changed.size(); ++i)
        statement.bind(QStringLiteral("v%1").arg(i), after[changed[i]->cell]);
    // The key is taken from the row as it was read, so a row whose key cells changed is still
    // found under its old key.
    bindKey(statement, before);
    // No row matched the old key values, for example because another writer deleted the row or
    // changed its key.
    if (statement.execute() == 0)
        throw Error(QStringLiteral(
            "Row cannot be located for updating. Some values may have been changed since it was last read."));
}

void TableWriter::remove(const Row& row)
{
    // A row that someone else deleted already is gone all the same.
    Statement statement(connection_, QStringLiteral("DELETE FROM %1 WHERE %2").arg(quotedName(table_), keyCondition()));
    bindKey(statement, row);
    statement.execute();
}

} // namespace db
