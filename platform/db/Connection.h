#pragma once

#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;

namespace db {

class Statement;

// One connection to a database file, named by the Data Source item of its connection
// string. Opening never creates a file. Values travel as QVariant: null, integer, double,
// text, bytes; a sysutils::DateTime is stored as its day count.
// An Access (Jet) file, told by its header, opens read-only: its tables can be queried.
// While a connection has a database file open, the file is marked as in use (see FileUse).
class Connection {
public:
    Connection() = default;
    explicit Connection(const QString& connectionString);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& connectionString() const { return connectionString_; }
    void setConnectionString(const QString& connectionString);
    // The file the connection opens (or has open).
    QString fileName() const;

    // Takes effect at the next opening: the file is opened for reading only, so no statement
    // run on the connection can change it.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

    void open();
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // Runs one statement to its end and returns the number of rows it changed.
    int execute(const QString& sql, const QVariantMap& parameters = {});
    // The first column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantMap& parameters = {});
    qint64 lastInsertId() const;
    bool tableExists(const QString& table) const;

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    sqlite3* handle() const;

private:
    QString connectionString_;
    sqlite3* handle_ = nullptr;
    bool readOnly_ = false;
    // Tells other programs that the file is open here.
    std::shared_ptr<void> use_;
};

} // namespace db
