// A second program on a database file, for the administration tests:
//   hold DB           opens DB as the staff program does, says "open" (or the error), and
//                     keeps it open until its input ends;
//   save DB [wal]     stops in the middle of a large save (changes spilled into the file,
//                     a hot journal beside it; in WAL mode also committed changes still in
//                     the -wal file), says "saving" and waits to be killed;
//   write DB          tries at once to change DB's facility row and says "written" or why not;
//   backup SRC DST    backs SRC up into DST.

#include "db/Connection.h"
#include "dbadmin/DataFiles.h"
#include "sysutils/Exception.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <sqlite3.h>

namespace {

void waitForEndOfInput()
{
    while (std::fgetc(stdin) != EOF) {
    }
}

void say(const QString& text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

int hold(const QString& path)
{
    db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
    try {
        connection.open();
    } catch (const std::exception& error) {
        say(sysutils::messageOf(error));
        return 1;
    }
    say(QStringLiteral("open"));
    waitForEndOfInput();
    return 0;
}

int saveUntilKilled(const QString& path, bool wal)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    // A tiny cache makes the engine write changed pages into the file before the commit.
    const char* committed = wal ? "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                                  "UPDATE Ospite SET Nome = 'COMMITTED' || ID;"
                                : "";
    const QByteArray sql = QByteArray(committed) +
                           "PRAGMA cache_size = 2; BEGIN;"
                           "UPDATE Ospite SET Cognome = 'HOTJOURNAL' || ID, Nome = hex(randomblob(20));"
                           "UPDATE Comune SET Comune = Comune || 'X';";
    if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return 1;
    say(QStringLiteral("saving"));
    waitForEndOfInput();
    return 2;
}

int writeOnce(const QString& path)
{
    sqlite3* handle = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    const int rc = sqlite3_exec(handle, "UPDATE Struttura SET Denominazione = 'CHILD'", nullptr, nullptr, nullptr);
    say(rc == SQLITE_OK ? QStringLiteral("written") : QString::fromUtf8(sqlite3_errmsg(handle)));
    sqlite3_close(handle);
    return rc == SQLITE_OK ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString mode = arguments.value(0);
    if (mode == u"hold" && arguments.size() == 2)
        return hold(arguments[1]);
    if (mode == u"save" && arguments.size() >= 2)
        return saveUntilKilled(arguments[1], arguments.value(2) == u"wal");
    if (mode == u"write" && arguments.size() == 2)
        return writeOnce(arguments[1]);
    if (mode == u"backup" && arguments.size() == 3) {
        DataBackup(arguments[1], arguments[2]);
        return 0;
    }
    return 3;
}
