/*
 * Brings an existing client database up to the current schema without removing anything. It
 * rejects files of the older format and files lacking the two core tables. Then, inside one
 * transaction, it creates missing tables and indexes, adds missing columns and tops up the base
 * and required reference rows.
 */
#include "dbcreate/UpgradeDatabase.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/jet/JetFile.h"
#include "dbcreate/CreateDatabase.h"
#include "dbcreate/ReferenceTables.h"
#include "dbcreate/Schema.h"
#include "sysutils/Exception.h"

#include <QSet>

namespace dbcreate {

namespace {

QSet<QString> columnsOf(db::Connection& connection, const QString& table)
{
    db::Statement statement(connection, QStringLiteral("SELECT name FROM pragma_table_info(:Table)"));
    statement.bind(QStringLiteral("Table"), table);
    QSet<QString> columns;
    while (statement.next())
        columns.insert(statement.value(0).toString().toCaseFolded());
    return columns;
}

void upgradeSchema(db::Connection& connection, const QString& path)
{
    for (const SchemaStatement& statement : schemaStatements()) {
        if (statement.table.isEmpty()) {
            // Non-table statements run again on every upgrade, so CREATE INDEX gets IF NOT EXISTS
            // to leave indexes that already exist in place.
            connection.execute(
                QString(statement.sql)
                    .replace(QStringLiteral("CREATE INDEX"), QStringLiteral("CREATE INDEX IF NOT EXISTS")));
            continue;
        }
        if (!connection.tableExists(statement.table)) {
            connection.execute(statement.sql);
            continue;
        }
        const QSet<QString> existing = columnsOf(connection, statement.table);
        for (const QString& column : statement.columns) {
            // The column name is the first word of its definition, for example Cognome from
            // Cognome VARCHAR(50) COLLATE NOCASE.
            const QString name = column.section(u' ', 0, 0);
            if (existing.contains(name.toCaseFolded()))
                continue;
            // A table without its key is no table of the program.
            if (column.contains(QStringLiteral("PRIMARY KEY")))
                throw sysutils::Exception(
                    QStringLiteral("La tabella %1 del file \"%2\" non ha la colonna %3: il file non è un database "
                                   "di ZOVAR Desktop.")
                        .arg(statement.table, path, name));
            // SQLite's ALTER TABLE cannot add a PRIMARY KEY column, so only the other missing
            // columns reach this statement.
            connection.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(statement.table, column));
        }
    }
}

} // namespace

void upgradeDatabase(const QString& path)
{
    if (db::jet::isJetFile(path))
        throw sysutils::Exception(
            QStringLiteral("Il file \"%1\" è un database della versione precedente: importarne i dati con il comando "
                           "\"Importa dati da versione precedente\".")
                .arg(path));
    db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
    connection.open();
    // Every version of the program had these two.
    if (!connection.tableExists(QStringLiteral("Struttura")) || !connection.tableExists(QStringLiteral("Ospite")))
        throw sysutils::Exception(QStringLiteral("Il file \"%1\" non è un database di ZOVAR Desktop.").arg(path));
    // The schema is upgraded before any rows are added, so those inserts find the current columns.
    // commit is reached only after every step has succeeded.
    db::Transaction transaction(connection);
    upgradeSchema(connection, path);
    ensureBaseRows(connection);
    ensureRequiredReferenceRows(connection);
    transaction.commit();
}

} // namespace dbcreate
