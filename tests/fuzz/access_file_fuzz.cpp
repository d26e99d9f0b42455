// libFuzzer target: any bytes after the header of an Access file, read by the previous
// version's reader in this process, under the fuzzer: libmdb opens the file, every user table
// becomes a table of an SQLite connection, and every row is read whole. Whatever the file
// holds, the reader either reads it or raises db::Error. The programs run this reader in a
// process of its own with limits, because libmdb itself ends some damaged files with a crash,
// an endless loop or all memory: run this target in fork mode (scripts/run-fuzz.sh does) so
// that the run goes on past those and keeps each one as a finding.

#include "FuzzInput.h"
#include "db/Error.h"
#include "db/jetread/JetTables.h"

#include <QList>
#include <sqlite3.h>

namespace {

QList<QByteArray> tablesOf(sqlite3* handle)
{
    QList<QByteArray> tables;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        tables << reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
    sqlite3_finalize(list);
    return tables;
}

void readWhole(sqlite3* handle, const QByteArray& table)
{
    const QByteArray sql = "SELECT * FROM \"" + QByteArray(table).replace('"', "\"\"") + '"';
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &rows, nullptr) != SQLITE_OK)
        return;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(rows); ++i)
            sqlite3_column_bytes(rows, i);
    }
    sqlite3_finalize(rows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QByteArray header("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    QByteArray bytes = fuzzBytes(data, size);
    bytes.replace(0, std::min<qsizetype>(header.size(), bytes.size()), header);
    const FuzzFile file(bytes);
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        try {
            db::jet::attachJetTables(handle, file.path());
            for (const QByteArray& table : tablesOf(handle))
                readWhole(handle, table);
        } catch (const db::Error&) {
        }
    }
    sqlite3_close(handle);
    return 0;
}
