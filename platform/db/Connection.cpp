#include "db/Connection.h"

#include "db/ConnectionString.h"
#include "db/Error.h"
#include "db/SqlFunctions.h"
#include "db/Statement.h"
#include "db/jet/JetFile.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace db {

namespace {

// SQLite would take an empty or short file for a new database; only a file that already is
// one may be opened.
bool hasSqliteHeader(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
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
    if (isOpen())
        throw Error(QStringLiteral("Cannot change the connection string of an open connection."));
    connectionString_ = connectionString;
}

QString Connection::fileName() const
{
    return dataSourceOf(connectionString_);
}

void Connection::open()
{
    if (isOpen())
        return;
    const QString path = fileName();
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(QStringLiteral("Could not find file '%1'.").arg(path));
    if (!info.isFile())
        throw Error(QStringLiteral("'%1' is not a database file.").arg(path));
    // An Access file of the previous version is read through its own reader, read-only.
    if (jet::isJetFile(path)) {
        handle_ = jet::openJetFile(path);
        return;
    }

    if (!hasSqliteHeader(path))
        throw Error(QStringLiteral("Unrecognized database format '%1'.").arg(path));

    sqlite3* handle = nullptr;
    // One thread uses a connection: no mutex around every call.
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        sqlite3_close(handle);
        throw Error(QStringLiteral("Cannot open the database '%1': %2").arg(path, message));
    }
    sqlite3_busy_timeout(handle, 5000);
    sqlite3_exec(handle, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // The header is read lazily; touching the schema tells a database from any other file.
    const int check = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (check != SQLITE_OK) {
        const QString message = check == SQLITE_NOTADB ? QStringLiteral("Unrecognized database format '%1'.").arg(path)
                                                       : QStringLiteral("Cannot open the database '%1': %2")
                                                             .arg(path, QString::fromUtf8(sqlite3_errmsg(handle)));
        sqlite3_close(handle);
        throw Error(message);
    }
    registerJetFunctions(handle);
    handle_ = handle;
}

void Connection::close()
{
    if (!handle_)
        return;
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

sqlite3* Connection::handle() const
{
    if (!handle_)
        throw Error(QStringLiteral("The database connection is closed."));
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
    Statement statement(*this, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :Name "
                                              "COLLATE NOCASE"));
    statement.bind(QStringLiteral("Name"), table);
    return statement.next();
}

void Connection::beginTransaction()
{
    if (inTransaction())
        throw Error(QStringLiteral("A transaction is already active on this connection."));
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void Connection::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    if (inTransaction())
        execute(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    return handle_ && sqlite3_get_autocommit(handle_) == 0;
}

} // namespace db
