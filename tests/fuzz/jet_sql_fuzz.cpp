// libFuzzer target: any bytes as an SQL text in the Jet dialect the programs write, turned
// into SQLite's and run on a connection with the Jet functions (YEAR, datepart, the NOCASE
// collation). Only reading is allowed and every statement has a bounded number of steps.

#include "FuzzInput.h"
#include "db/JetSql.h"
#include "db/SqlFunctions.h"

#include <sqlite3.h>

namespace {

// Thousands of engine steps taken by the statement being run.
int progress = 0;

sqlite3* connection()
{
    static sqlite3* handle = [] {
        sqlite3* opened = nullptr;
        sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db::registerJetFunctions(opened);
        sqlite3_exec(opened,
                     "CREATE TABLE Ospite (ID INTEGER PRIMARY KEY, Cognome TEXT COLLATE NOCASE, "
                     "DataArrivo DATETIME); INSERT INTO Ospite VALUES (1, 'Rossi', 41703.5), "
                     "(2, 'niccolò', -1.25), (3, NULL, 1e300)",
                     nullptr, nullptr, nullptr);
        sqlite3_set_authorizer(
            opened,
            [](void*, int action, const char*, const char*, const char*, const char*) {
                return action == SQLITE_SELECT || action == SQLITE_READ || action == SQLITE_FUNCTION ? SQLITE_OK
                                                                                                     : SQLITE_DENY;
            },
            nullptr);
        sqlite3_progress_handler(
            opened, 1000, [](void*) { return ++progress > 100 ? 1 : 0; }, nullptr);
        sqlite3_limit(opened, SQLITE_LIMIT_LENGTH, 1 << 20);
        return opened;
    }();
    return handle;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    progress = 0;
    const QByteArray sql = db::jetToSqlite(QString::fromUtf8(fuzzBytes(data, size))).toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection(), sql.constData(), static_cast<int>(sql.size()), &statement, nullptr) !=
            SQLITE_OK ||
        !statement)
        return 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    sqlite3_finalize(statement);
    return 0;
}
