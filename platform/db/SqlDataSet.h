#pragma once

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/TableWriter.h"

#include <QVariantMap>
#include <chrono>
#include <memory>
#include <optional>

namespace db {

class Connection;
class Statement;

// Reading that was stopped because its rows took more memory than the data set allows.
class MemoryLimitError : public Error {
public:
    using Error::Error;
};

// A data set whose rows a SELECT statement reads. When every column comes from one table
// and the table's primary key is among them, posted rows and deletions are written back to
// that table by key, and a new row takes the key the database assigned; otherwise the data
// set is read-only. Field types follow the columns' declared types; an expression column
// takes its type from its values.
class SqlDataSet : public DataSet {
    Q_OBJECT

public:
    Connection& connection() const { return connection_; }
    // Whether changes can be made and go back to a table.
    bool isUpdatable() const { return writer_ != nullptr; }
    // Takes effect at the next opening: a statement that would change the database is
    // refused before it runs, and the rows cannot be changed.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    // Takes effect at the next opening: reading the rows (the first one for a unidirectional
    // data set) that takes longer is interrupted and fails with TimeoutError. Zero: no limit.
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
    // Takes effect at the next opening: reading rows that take more memory than this many
    // bytes is stopped and fails with MemoryLimitError. Zero: no limit.
    void setMemoryLimit(qint64 bytes) { memoryLimit_ = bytes; }
    // What the rows read at the last opening take, as the memory limit counts it.
    qint64 readBytes() const { return readBytes_; }

    // After a change made straight in the table the data set writes to: reads the named
    // columns again for the rows whose key is listed (a single integer key). A data set that
    // writes to no table, or has a filter, reads all its rows again instead.
    void refreshColumns(const QStringList& columns, const QList<qint64>& keys);
    // After an update that gave one column of the listed rows one value: takes that value
    // without reading the rows again, under the same conditions as refreshColumns. The value
    // must be the one the column reads back.
    void setColumnValue(const QString& column, const QList<qint64>& keys, const QVariant& value);

    // Decides for each row read whether it belongs to the data set; the row is current
    // while it decides. Evaluated whenever the rows are read (open, refresh) or filtered
    // again (refilter).
    std::function<bool(DataSet&)> filterRecord;

    // Runs as a posted row is written, inside the write transaction that stores it, with the
    // row still in its edit or insert state: what it reads from the database cannot change
    // before the row is written, and what it sets in the row is stored. A failure stores
    // nothing.
    DataSetEvent beforeWrite;

protected:
    SqlDataSet(Connection& connection, QObject* parent);
    ~SqlDataSet() override;

    virtual QString selectSql() const = 0;
    virtual QVariantMap parameterValues() const { return {}; }

    FetchedRows fetchRows(int extraCells, const std::vector<ColumnDescription>* knownColumns) override;
    std::vector<ColumnDescription> beginReading() override;
    bool readRow(Row& row) override;
    void endReading() override;
    bool acceptsRow() override;
    bool hasFilter() const override { return static_cast<bool>(filterRecord); }
    bool canModify() const override { return isUpdatable(); }
    void writeInsert(Row& row) override;
    void writeUpdate(const Row& before, const Row& after) override;
    void writeDelete(const Row& row) override;
    std::vector<int> keyCells() const override { return keyCells_; }

private:
    struct Origin {
        QString table;
        QString column;
    };
    class Reading;

    // Runs the select statement and describes its columns (as given when known).
    std::unique_ptr<Reading> startReading(const std::vector<ColumnDescription>* knownColumns);
    void bindParameters(Statement& statement) const;
    void prepareWriter(const std::vector<ColumnDescription>& columns, const std::vector<Origin>& origins);
    // Whether rows changed in the table can be found by a single key and taken one by one.
    bool storesRowsByKey() const;
    const TableWriter::Column& writtenColumn(const QString& name) const;
    // Runs beforeWrite and the write in one transaction (the caller's, when one is open).
    void writeWithBeforeWrite(const std::function<void()>& write);

    Connection& connection_;
    std::unique_ptr<TableWriter> writer_;
    std::vector<int> keyCells_;
    // The statement of a unidirectional data set while open, and a row read ahead.
    std::unique_ptr<Reading> reading_;
    std::optional<Row> readAhead_;
    bool readOnly_ = false;
    std::chrono::milliseconds timeLimit_{0};
    qint64 memoryLimit_ = 0;
    qint64 readBytes_ = 0;
};

} // namespace db
