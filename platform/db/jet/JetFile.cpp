#include "db/jet/JetFile.h"

#include "db/Error.h"
#include "db/SqlFunctions.h"
#include "db/jet/JetTables.h"

#include <QFile>
#include <sqlite3.h>

namespace db::jet {

bool isJetFile(const QString& path)
{
    static const QByteArray header("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(header.size()) == header;
}

sqlite3* openJetFile(const QString& path)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        throw Error(QStringLiteral("Cannot open the database '%1': out of memory").arg(path));
    }
    try {
        attachJetTables(handle, path);
    } catch (...) {
        sqlite3_close(handle);
        throw;
    }
    sqlite3_exec(handle, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registerJetFunctions(handle);
    return handle;
}

} // namespace db::jet
