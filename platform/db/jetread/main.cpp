// orvel-jetread ACCESS_FILE COPY_FILE
//
// Copies every user table of an Access file of the previous version into a new SQLite file,
// of the same names, columns and declared types. libmdb trusts the file it reads, so a damaged
// one can crash it, read past its buffers or loop without end: it runs here, in a process of
// its own with limits, and the program that started it reads only the copy. Exit code 0 when
// the copy is complete; anything else means the file could not be read.

#include "db/Error.h"
#include "db/jetread/JetTables.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <sqlite3.h>

namespace {

QByteArray quotedName(const QByteArray& name)
{
    return '"' + QByteArray(name).replace('"', "\"\"") + '"';
}

void run(sqlite3* handle, const char* sql)
{
    if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw db::Error(QString::fromUtf8(sqlite3_errmsg(handle)));
}

// The column declarations of a table, as "name" TYPE pairs.
QByteArray columnsOf(sqlite3* handle, const QByteArray& table)
{
    sqlite3_stmt* info = nullptr;
    const QByteArray sql = "PRAGMA main.table_info(" + quotedName(table) + ')';
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &info, nullptr) != SQLITE_OK)
        throw db::Error(QString::fromUtf8(sqlite3_errmsg(handle)));
    QByteArray columns;
    while (sqlite3_step(info) == SQLITE_ROW) {
        if (!columns.isEmpty())
            columns += ", ";
        columns += quotedName(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))) + ' ' +
                   reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
    }
    sqlite3_finalize(info);
    return columns;
}

void copyTables(sqlite3* handle, const QString& accessFile, const QByteArray& copyFile)
{
    db::jet::attachJetTables(handle, accessFile);
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(handle, "ATTACH DATABASE ?1 AS copy", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, copyFile.constData(), -1, SQLITE_TRANSIENT);
    const int attached = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (attached != SQLITE_DONE)
        throw db::Error(QString::fromUtf8(sqlite3_errmsg(handle)));
    // A scratch file: no journal needed.
    run(handle, "PRAGMA copy.journal_mode = OFF");
    run(handle, "BEGIN");

    QList<QByteArray> tables;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(handle, "SELECT name FROM main.sqlite_master WHERE type = 'table'", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        tables << reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
    sqlite3_finalize(list);
    for (const QByteArray& table : tables) {
        const QByteArray name = quotedName(table);
        run(handle, "CREATE TABLE copy." + name + " (" + columnsOf(handle, table) + ')');
        run(handle, "INSERT INTO copy." + name + " SELECT * FROM main." + name);
    }
    run(handle, "COMMIT");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvel-jetread ACCESS_FILE COPY_FILE\n");
        return 2;
    }
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return 1;
    int result = 0;
    try {
        copyTables(handle, QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]));
    } catch (const db::Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        result = 1;
    }
    sqlite3_close(handle);
    return result;
}
