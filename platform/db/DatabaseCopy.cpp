/*
 * Copies one database file over another through the engine's backup interface and checks a
 * connection's integrity. Engine handles are held by unique_ptr with sqlite3_close_v2, so every
 * exit path closes them.
 */
#include "db/DatabaseCopy.h"

#include "db/Connection.h"
#include "db/Error.h"

#include <memory>
#include <sqlite3.h>

namespace db {

namespace {

struct CloseHandle {
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
};
using Handle = std::unique_ptr<sqlite3, CloseHandle>;

Handle openFile(const QString& path, int flags)
{
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    // Ownership is taken before the result is checked, because sqlite3_open_v2 can hand back a
    // handle even on failure. That handle still has to be closed, and its message feeds the error.
    Handle owned(handle);
    if (rc != SQLITE_OK)
        throw handle ? engineError(handle) : engineError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    return owned;
}

} // namespace

void writeDatabaseOver(const QString& source, const QString& target)
{
    const Handle from = openFile(source, SQLITE_OPEN_READONLY);
    const Handle to = openFile(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup)
        throw engineError(to.get());
    // Passing -1 copies all pages in one step. finish runs whatever the step returned, freeing the
    // backup before any error is raised.
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        throw engineError(stepped, QString::fromUtf8(sqlite3_errstr(stepped)));
}

QString integrityProblem(Connection& connection)
{
    try {
        // integrity_check(1) stops at the first problem; an intact database yields the single
        // value "ok".
        const QString verdict = connection.scalar(QStringLiteral("PRAGMA integrity_check(1)")).toString();
        return verdict == u"ok" ? QString() : verdict;
    } catch (const Error& error) {
        // A file damaged badly enough makes the check itself fail.
        return error.message();
    }
}

} // namespace db
