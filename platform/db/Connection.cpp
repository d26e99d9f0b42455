/*
 * Opens a database file, through SQLite or through the Jet reader when the header says so, and
 * runs statements on the open handle. open checks the file, marks it in use, reads its first bytes
 * and configures the SQLite handle. close releases both the handle and the mark, and the
 * destructor calls close. The statement helpers and transaction calls work on the handle that
 * handle() returns, and handle() throws while the connection is closed.
 */
#include "db/Connection.h"

#include "db/ConnectionString.h"
#include "db/Error.h"
#include "db/FileUse.h"
#include "db/SqlFunctions.h"
#include "db/Statement.h"
#include "db/jet/JetFile.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace db {

namespace {

QString unrecognized(const QString& path)
{
    return QStringLiteral("Il file \"%1\" non è un database di ZOVAR Desktop o è danneggiato.").arg(path);
}

} // namespace

Connection::Connection(const QString& connectionString)
    : connectionString_(connectionString)
{
}

Connection::~Connection()
{
    close();
}

void Connection::setConnectionString(const QString& connectionString)
{
    // The string is read only by open, so it cannot change under an open handle.
    if (isOpen())
        throw Error(QStringLiteral("Impossibile cambiare la stringa di connessione di una connessione aperta."));
    connectionString_ = connectionString;
}

QString Connection::fileName() const
{
    return dataSourceOf(connectionString_);
}

void Connection::open()
{
    // Opening an open connection does nothing, and the connection string is not read again.
    if (isOpen())
        return;
    const QString path = fileName();
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(QStringLiteral("Il file di database \"%1\" non esiste.").arg(path));
    if (!info.isFile())
        throw Error(QStringLiteral("\"%1\" non è un file di database.").arg(path));
    // The file is marked as in use before its header is read, and the connection keeps that mark
    // only once a handle is stored.
    std::shared_ptr<FileUse::Mark> use = FileUse::share(path);
    const QByteArray start = FileUse::firstBytes(use, 20);
    // An Access file of the previous version is read through its own reader, read-only.
    if (jet::isJetHeader(start)) {
        handle_ = jet::openJetFile(path);
        use_ = std::move(use);
        return;
    }
    // SQLite would take an empty or short file for a new database; only a file that already is
    // one may be opened.
    if (!start.startsWith(QByteArray("SQLite format 3\0", 16)))
        throw Error(unrecognized(path));

    sqlite3* handle = nullptr;
    // One thread uses a connection: no mutex around every call.
    const int access = readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // The path goes in as UTF-8, as sqlite3_open_v2 expects. SQLITE_OPEN_CREATE is not passed, so
    // a missing file is never created.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, access | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may return a handle even when opening fails. The error is built while that handle
        // still exists, and sqlite3_close accepts a null handle.
        const Error error = handle ? engineError(handle) : engineError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(handle);
        throw error;
    }
    // Waits up to 5000 ms on a locked database before reporting it busy.
    sqlite3_busy_timeout(handle, 5000);
    // A negative cache size is counted in KiB: 65536 KiB gives a 64 MiB page cache.
    sqlite3_exec(handle, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    // Double-quoted text is taken only as an identifier, never as a string literal, in both data
    // and schema statements.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // The header is read lazily; touching the schema tells a database from any other file.
    const int check = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (check != SQLITE_OK) {
        // SQLITE_NOTADB gets the same message as a file that lacks the SQLite header.
        const Error error = check == SQLITE_NOTADB ? Error(unrecognized(path)) : engineError(handle);
        sqlite3_close(handle);
        throw error;
    }
    // The SQL functions are registered on the handle before it is stored as open.
    registerJetFunctions(handle);
    handle_ = handle;
    use_ = std::move(use);
}

void Connection::close()
{
    if (!handle_)
        return;
    // sqlite3_close_v2 waits until any unfinalized statements are finalized before it really
    // closes, so it does not fail because of them.
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
    use_.reset();
}

sqlite3* Connection::handle() const
{
    if (!handle_)
        throw Error(QStringLiteral("La connessione al database è chiusa."));
    return handle_;
}

int Connection::execute(const QString& sql, const QVariantMap& parameters)
{
    Statement statement(*this, sql);
    statement.bindAll(parameters);
    return statement.execute();
}

QVariant Connection::scalar(const QString& sql, const QVariantMap& parameters)
{
    Statement statement(*this, sql);
    statement.bindAll(parameters);
    return statement.next() ? statement.value(0) : QVariant();
}

qint64 Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(handle());
}

bool Connection::tableExists(const QString& table) const
{
    // COLLATE NOCASE matches the table name without regard to ASCII case.
    Statement statement(*this, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :Name "
                                              "COLLATE NOCASE"));
    statement.bind(QStringLiteral("Name"), table);
    return statement.next();
}

void Connection::beginTransaction()
{
    // SQLite does not nest BEGIN, so a second one is refused here with its own message.
    if (inTransaction())
        throw Error(QStringLiteral("Una transazione è già in corso su questa connessione."));
    // IMMEDIATE takes the write lock at once, waiting up to the busy timeout, rather than at the
    // first write.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void Connection::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    // Outside a transaction this does nothing, so an error path can call it without checking.
    if (inTransaction())
        execute(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    // SQLite leaves autocommit mode exactly while a transaction is open.
    return handle_ && sqlite3_get_autocommit(handle_) == 0;
}

} // namespace db
