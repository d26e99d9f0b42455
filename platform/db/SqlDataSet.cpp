/*
 * Reads the rows of a SELECT either all at once into packed rows (fetchRows) or one by one
 * (beginReading, readRow, endReading), through a Reading that holds the statement with its column
 * descriptions, source columns and per-column text interners. A column taken from a table gets the
 * field type of its declared type; an expression column is typed afterwards from the values read,
 * and its cells are converted to that type. After a full fetch, prepareWriter sets up a
 * TableWriter only when every table column comes from one table and its whole primary key is read;
 * writes, refreshColumns and setColumnValue go through that writer.
 */
#include "db/SqlDataSet.h"

#include "db/Connection.h"
#include "db/DeclaredType.h"
#include "db/Statement.h"
#include "db/TableWriter.h"
#include "db/TextInterner.h"
#include "db/TimeLimit.h"
#include "db/Transaction.h"
#include "db/ValueConversion.h"
#include "sysutils/Exception.h"

#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace db {

namespace {

// What the engine reports for one table column; the defaults stand for nothing known.
struct ColumnSchema {
    QString declaredType;
    bool notNull = false;
    bool primaryKey = false;
    bool autoIncrement = false;
};

ColumnSchema columnSchema(const Connection& connection, const QString& table, const QString& column)
{
    const char* declared = nullptr;
    const char* collation = nullptr;
    int notNull = 0;
    int primaryKey = 0;
    int autoIncrement = 0;
    ColumnSchema schema;
    // When the engine cannot describe the column, the defaults come back: no declared type, not
    // required.
    if (sqlite3_table_column_metadata(connection.handle(), nullptr, table.toUtf8().constData(),
                                      column.toUtf8().constData(), &declared, &collation, &notNull, &primaryKey,
                                      &autoIncrement) != SQLITE_OK)
        return schema;
    // A column without a declared type gives a null pointer, taken as empty text.
    schema.declaredType = QString::fromUtf8(declared ? declared : "");
    schema.notNull = notNull != 0;
    schema.primaryKey = primaryKey != 0;
    schema.autoIncrement = autoIncrement != 0;
    return schema;
}

// Primary key columns of a table in key order.
QStringList primaryKeyOf(const Connection& connection, const QString& table)
{
    QString literal = table;
    literal.replace(u'\'', QStringLiteral("''"));
    Statement info(connection, QStringLiteral("PRAGMA table_info('%1')").arg(literal));
    QMap<int, QString> key;
    while (info.next()) {
        // Field 5 of table_info is 0 for a column outside the key, else its 1-based place in the
        // key; the map orders by it, so a key declared (b, a) comes back as b, a.
        const int position = info.value(5).toInt();
        if (position > 0)
            key.insert(position, info.value(1).toString());
    }
    return key.values();
}

QVariant cellOf(const Row& row, int cell)
{
    return row[std::size_t(cell)];
}

QVariant cellOf(const CompactRow& row, int cell)
{
    return row.value(cell);
}

// The type of an expression column from the values it holds.
template <typename Rows> ColumnDescription describeByValues(const QString& name, const Rows& rows, int column)
{
    bool text = false;
    bool blob = false;
    bool real = false;
    bool integer = false;
    bool wide = false;
    for (const auto& row : rows) {
        const QVariant value = cellOf(row, column);
        // Null cells and any other value type set no flag.
        switch (value.typeId()) {
        case QMetaType::QString:
            text = true;
            break;
        case QMetaType::QByteArray:
            blob = true;
            break;
        case QMetaType::Double:
            real = true;
            break;
        case QMetaType::LongLong: {
            integer = true;
            const qlonglong number = value.toLongLong();
            // Any integer outside the 32-bit range, such as 3000000000, makes the column a large
            // integer.
            wide = wide || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max();
            break;
        }
        default:
            break;
        }
    }
    // Any text gives wide string; blobs without text give blob, even with numbers; otherwise any
    // real gives float, so mixed integers and reals are float; only integers give integer or large
    // integer. A column of only nulls stays wide string.
    ColumnDescription description{name, FieldType::ftWideString, 0, false};
    if (blob && !text)
        description.type = FieldType::ftBlob;
    else if (!text && real)
        description.type = FieldType::ftFloat;
    else if (!text && integer)
        description.type = wide ? FieldType::ftLargeint : FieldType::ftInteger;
    return description;
}

// A database value in the form the field holds; a value that does not fit the type (text in
// a date column) is kept as it is.
QVariant fromDatabase(const QVariant& value, FieldType type)
{
    // A value that cannot convert comes back unchanged.
    try {
        return toStoredValue(value, type, 0);
    } catch (const sysutils::ConvertError&) {
        return value;
    }
}

// Where a cell read goes: a row being packed, or a value on its own.
class PackedCell {
public:
    // Writes each read value into one cell of the row being built.
    PackedCell(CompactRow::Builder& row, int cell)
        : row_(row)
        , cell_(cell)
    {
    }
    void setInt32(int value) { row_.setInt32(cell_, value); }
    void setInt64(qint64 value) { row_.setInt64(cell_, value); }
    void setFloat(double value) { row_.setFloat(cell_, value); }
    void setDateTime(double days) { row_.setDateTime(cell_, days); }
    void setBoolean(bool value) { row_.setBoolean(cell_, value); }
    void setText(const char* utf8, int size) { row_.setText(cell_, utf8, std::size_t(size)); }
    void setValue(const QVariant& value) { row_.setValue(cell_, value); }

private:
    CompactRow::Builder& row_;
    int cell_;
};

// The same setters write one QVariant instead; text goes through the column's interner.
class VariantCell {
public:
    VariantCell(QVariant& value, TextInterner& texts)
        : value_(value)
        , texts_(texts)
    {
    }
    void setInt32(int value) { value_ = value; }
    void setInt64(qint64 value) { value_ = static_cast<qlonglong>(value); }
    void setFloat(double value) { value_ = value; }
    void setDateTime(double days) { value_ = QVariant::fromValue(sysutils::DateTime(days)); }
    void setBoolean(bool value) { value_ = value; }
    void setText(const char* utf8, int size) { value_ = texts_.text(utf8, size); }
    void setValue(const QVariant& value) { value_ = value; }

private:
    QVariant& value_;
    TextInterner& texts_;
};

// A cell read straight from the engine in the form the field holds, for the common cases; a
// null cell is left as it is.
template <typename Cell> void readCell(Statement& statement, int column, FieldType type, Cell cell)
{
    // The engine's value of the row is read directly: each column call takes the
    // connection's checks anew.
    sqlite3_value* value = sqlite3_column_value(statement.handle(), column);
    const int stored = sqlite3_value_type(value);
    // A null leaves the cell untouched, so it keeps the null it started with.
    if (stored == SQLITE_NULL)
        return;
    const bool number = stored == SQLITE_INTEGER || stored == SQLITE_FLOAT;
    switch (valueKindOf(type)) {
    case ValueKind::Int32:
        if (stored == SQLITE_INTEGER) {
            const qint64 integer = sqlite3_value_int64(value);
            // An integer outside the 32-bit range is not cut down: it falls through to the general
            // conversion below.
            if (integer >= std::numeric_limits<int>::min() && integer <= std::numeric_limits<int>::max()) {
                cell.setInt32(static_cast<int>(integer));
                return;
            }
        }
        break;
    case ValueKind::Int64:
        if (stored == SQLITE_INTEGER) {
            cell.setInt64(sqlite3_value_int64(value));
            return;
        }
        break;
    case ValueKind::Float:
        // Integer storage is also accepted and read as a double.
        if (number) {
            cell.setFloat(sqlite3_value_double(value));
            return;
        }
        break;
    case ValueKind::DateTime:
        // A number is taken as days; a date stored as text goes to the general conversion.
        if (number) {
            cell.setDateTime(sqlite3_value_double(value));
            return;
        }
        break;
    case ValueKind::Boolean:
        if (stored == SQLITE_INTEGER) {
            cell.setBoolean(sqlite3_value_int64(value) != 0);
            return;
        }
        break;
    case ValueKind::Text:
        if (stored == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const int bytes = sqlite3_value_bytes(value);
            // Zero bytes set nothing, so empty text reads as a null cell.
            if (bytes > 0)
                cell.setText(text, bytes);
            return;
        }
        break;
    default:
        break;
    }
    // Reached for any other field kind or for storage that does not match the field type.
    cell.setValue(fromDatabase(statement.value(column), type));
}

QVariant readValue(Statement& statement, int column, FieldType type, TextInterner& texts)
{
    QVariant value;
    readCell(statement, column, type, VariantCell(value, texts));
    return value;
}

QString uniqueName(const QString& name, const std::vector<ColumnDescription>& columns)
{
    // Names are compared ignoring case. For example, "id" with "ID" taken becomes "id_1", then
    // "id_2" if that is taken too; the suffix always goes on the original name.
    auto taken = [&](const QString& candidate) {
        for (const ColumnDescription& column : columns) {
            if (column.name.compare(candidate, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    QString candidate = name;
    for (int suffix = 1; taken(candidate); ++suffix)
        candidate = QStringLiteral("%1_%2").arg(name).arg(suffix);
    return candidate;
}

} // namespace

class SqlDataSet::Reading {
public:
    Reading(const Connection& connection, const QString& sql)
        : statement(connection, sql)
    {
    }

    // The next row's data cells; false after the last.
    bool next(Row& row)
    {
        if (!statement.next())
            return false;
        const int count = static_cast<int>(columns.size());
        // Every cell starts null, so hidden columns and null values stay null.
        row.assign(std::size_t(count), QVariant());
        for (int i = 0; i < count; ++i) {
            if (!shown[i])
                continue;
            // An expression column (type still unknown) keeps the engine's value until
            // describeByValues types it.
            if (declared[i])
                readCell(statement, i, columns[i].type, VariantCell(row[i], texts[i]));
            else
                row[i] = statement.value(i);
        }
        return true;
    }

    // The next row packed, its data cells followed by extra cells (null); false after the last.
    bool next(CompactRow::Builder& row, int extraCells)
    {
        if (!statement.next())
            return false;
        const int count = static_cast<int>(columns.size());
        // The extra cells after the data cells are never set here.
        row.start(count + extraCells);
        for (int i = 0; i < count; ++i) {
            if (!shown[i])
                continue;
            if (declared[i])
                readCell(statement, i, columns[i].type, PackedCell(row, i));
            else
                row.setValue(i, statement.value(i));
        }
        return true;
    }

    // Types the expression columns by the values they hold in the rows, then gives their
    // cells that type.
    template <typename Rows> void describeByValues(Rows& rows)
    {
        std::vector<int> described;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Only expression columns are typed again; with none, the rows are not touched.
            if (declared[i])
                continue;
            // The description is replaced whole: the size and required flag come from the value
            // typing, not from the reading.
            columns[i] = ::db::describeByValues(columns[i].name, rows, static_cast<int>(i));
            described.push_back(static_cast<int>(i));
        }
        if (described.empty())
            return;
        for (auto& row : rows)
            conform(row, described);
    }

    void conform(Row& row, const std::vector<int>& described) const
    {
        for (const int i : described)
            row[std::size_t(i)] = fromDatabase(row[std::size_t(i)], columns[std::size_t(i)].type);
    }

    void conform(CompactRow& row, const std::vector<int>& described) const
    {
        // The packed row is unpacked, converted and packed again.
        Row cells = row.cells();
        conform(cells, described);
        row = CompactRow(cells);
    }

    Statement statement;
    std::vector<ColumnDescription> columns;
    std::vector<Origin> origins;
    std::vector<bool> declared;
    // Columns that no field shows are left empty.
    std::vector<bool> shown;
    std::vector<TextInterner> texts;
};

SqlDataSet::SqlDataSet(Connection& connection, QObject* parent)
    : DataSet(parent)
    , connection_(connection)
{
}

SqlDataSet::~SqlDataSet() = default;

void SqlDataSet::bindParameters(Statement& statement) const
{
    const QVariantMap values = parameterValues();
    // Each parameter takes the value whose name matches ignoring case; when several match, the
    // last in map order wins, and with none a null is bound.
    for (const QString& name : statement.parameterNames()) {
        QVariant value;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                value = it.value();
        }
        statement.bind(name, value);
    }
}

std::unique_ptr<SqlDataSet::Reading> SqlDataSet::startReading(const std::vector<ColumnDescription>* knownColumns)
{
    auto reading = std::make_unique<Reading>(connection_, selectSql());
    Statement& statement = reading->statement;
    // In read-only mode a statement that would write is refused before parameters are bound or any
    // row is read.
    if (readOnly_ && !sqlite3_stmt_readonly(statement.handle()))
        fail(QStringLiteral("L'istruzione SQL modificherebbe il database: è ammessa solo una lettura"));
    bindParameters(statement);
    const int count = statement.columnCount();
    if (count == 0)
        fail(QStringLiteral("L'istruzione SQL non restituisce righe"));
    // Known columns come from an earlier opening; a different column count fails instead of mixing
    // descriptions.
    if (knownColumns && static_cast<int>(knownColumns->size()) != count)
        fail(QStringLiteral("Le colonne dell'insieme di dati sono cambiate"));

    for (int i = 0; i < count; ++i) {
        Origin origin{statement.columnTable(i), statement.columnOrigin(i)};
        // The name is made unique against the columns described before it.
        ColumnDescription column{uniqueName(statement.columnName(i), reading->columns), FieldType::ftUnknown, 0, false};
        if (!origin.table.isEmpty()) {
            const ColumnSchema schema = columnSchema(connection_, origin.table, origin.column);
            const DeclaredFieldType type = fieldTypeOfDeclared(schema.declaredType, schema.autoIncrement);
            column.type = type.type;
            column.size = type.size;
            // An autoincrement column is not required, as the database fills it in.
            column.required = schema.notNull && !schema.autoIncrement;
        }
        // Known descriptions replace the derived ones, but the source table and column still come
        // from the statement.
        if (knownColumns)
            column = (*knownColumns)[i];
        reading->declared.push_back(column.type != FieldType::ftUnknown);
        reading->shown.push_back(showsColumn(column.name));
        reading->columns.push_back(column);
        reading->origins.push_back(origin);
    }
    reading->texts.resize(count);
    return reading;
}

SqlDataSet::FetchedRows SqlDataSet::fetchRows(int extraCells, const std::vector<ColumnDescription>* knownColumns)
{
    // The whole read, typing included, runs under the time limit.
    return TimeLimit::run(connection_, timeLimit_, [&] {
        const std::unique_ptr<Reading> reading = startReading(knownColumns);
        FetchedRows fetched;
        CompactRow::Builder row;
        qint64 bytes = 0;
        while (reading->next(row, extraCells)) {
            // Each row counts its packed size plus sizeof(CompactRow). The message gives the limit
            // in whole MB, at least 1: a 512 KB limit shows 1.
            bytes += qint64(sizeof(CompactRow) + row.size());
            if (memoryLimit_ > 0 && bytes > memoryLimit_)
                throw MemoryLimitError(QStringLiteral("I dati letti superano %1 MB: la lettura è stata interrotta.")
                                           .arg(std::max<qint64>(1, memoryLimit_ >> 20)));
            fetched.rows.push_back(row.finish());
        }
        // Set only when the read finishes, so a failed read keeps the figure of the last one.
        readBytes_ = bytes;
        // Typing waits for all rows, so it sees every value of each expression column.
        reading->describeByValues(fetched.rows);
        fetched.columns = reading->columns;
        // With known columns the writer from the first opening is kept as it was.
        if (!knownColumns)
            prepareWriter(fetched.columns, reading->origins);
        return fetched;
    });
}

std::vector<ColumnDescription> SqlDataSet::beginReading()
{
    // A unidirectional reading drops any writer, so such a data set cannot be changed.
    writer_.reset();
    keyCells_.clear();
    return TimeLimit::run(connection_, timeLimit_, [&] {
        reading_ = startReading(nullptr);
        // An expression column takes its type from its first value.
        std::vector<Row> first(1);
        if (!reading_->next(first.front()))
            first.clear();
        reading_->describeByValues(first);
        if (!first.empty())
            readAhead_ = std::move(first.front());
        return reading_->columns;
    });
}

bool SqlDataSet::readRow(Row& row)
{
    // The row read ahead is handed out before the statement goes on.
    if (readAhead_) {
        row = std::move(*readAhead_);
        readAhead_.reset();
        return true;
    }
    // Before beginReading or after endReading there is no statement and no row.
    return reading_ && reading_->next(row);
}

void SqlDataSet::endReading()
{
    readAhead_.reset();
    reading_.reset();
}

void SqlDataSet::prepareWriter(const std::vector<ColumnDescription>& columns, const std::vector<Origin>& origins)
{
    writer_.reset();
    keyCells_.clear();
    // A read-only data set never gets a writer.
    if (readOnly_)
        return;
    QString table;
    for (const Origin& origin : origins) {
        if (origin.table.isEmpty())
            continue;
        // Columns from two tables leave the data set without a writer.
        if (!table.isEmpty() && table.compare(origin.table, Qt::CaseInsensitive) != 0)
            return;
        table = origin.table;
    }
    if (table.isEmpty())
        return;

    std::vector<TableWriter::Column> written;
    for (std::size_t i = 0; i < origins.size(); ++i) {
        // Only columns with a source table are written, each with its cell number in the row.
        if (!origins[i].table.isEmpty())
            written.push_back({static_cast<int>(i), origins[i].column, columns[i].type});
    }
    const QStringList key = primaryKeyOf(connection_, table);
    if (key.isEmpty())
        return;
    std::vector<TableWriter::Column> keyColumns;
    std::vector<int> keyCells;
    int assignedKey = -1;
    for (const QString& name : key) {
        auto it = std::find_if(written.begin(), written.end(), [&](const TableWriter::Column& column) {
            return column.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        // A key column that the statement does not read leaves the data set without a writer.
        if (it == written.end())
            return;
        keyColumns.push_back(*it);
        keyCells.push_back(it->cell);
        // A single integer key is the row's own number, which the database fills in.
        if (key.size() == 1 &&
            columnSchema(connection_, table, name).declaredType.compare(u"INTEGER", Qt::CaseInsensitive) == 0)
            assignedKey = static_cast<int>(it - written.begin());
    }
    keyCells_ = std::move(keyCells);
    writer_ = std::make_unique<TableWriter>(connection_, table, std::move(written), std::move(keyColumns), assignedKey);
}

bool SqlDataSet::storesRowsByKey() const
{
    // Only a one-column key and no filter allow taking changed rows by key.
    return writer_ && writer_->keyColumns().size() == 1 && !filterRecord;
}

const TableWriter::Column& SqlDataSet::writtenColumn(const QString& name) const
{
    const auto* column = writer_->column(name);
    if (!column)
        fail(QStringLiteral("Campo '%1' non trovato").arg(name));
    return *column;
}

void SqlDataSet::refreshColumns(const QStringList& columns, const QList<qint64>& keys)
{
    if (!storesRowsByKey()) {
        refresh();
        return;
    }
    const TableWriter::Column& key = writer_->keyColumns().front();
    const QString table = quotedName(writer_->table());
    std::vector<const TableWriter::Column*> read = {&key};
    std::vector<int> cells;
    QStringList names = {table + u'.' + quotedName(key.name)};
    for (const QString& name : columns) {
        const TableWriter::Column& column = writtenColumn(name);
        read.push_back(&column);
        cells.push_back(column.cell);
        names << table + u'.' + quotedName(column.name);
    }
    // Each listed key finds its row by the table's key.
    Statement statement(connection_, QStringLiteral("SELECT %1 FROM json_each(:Keys) CROSS JOIN %2 ON %3 = value")
                                         .arg(names.join(u", "), table, names.front()));
    statement.bind(QStringLiteral("Keys"), integerListValue(keys));
    std::vector<TextInterner> texts(read.size());
    std::vector<QVariant> values;
    values.reserve(keys.size() * read.size());
    while (statement.next()) {
        for (std::size_t i = 0; i < read.size(); ++i)
            values.push_back(readValue(statement, static_cast<int>(i), read[i]->type, texts[i]));
    }
    // The flat values come in groups of one key plus one value per listed cell.
    updateStoredCells(key.cell, cells, values);
}

void SqlDataSet::setColumnValue(const QString& column, const QList<qint64>& keys, const QVariant& value)
{
    if (!storesRowsByKey()) {
        refresh();
        return;
    }
    const int cell = writtenColumn(column).cell;
    std::vector<QVariant> keyedValues;
    keyedValues.reserve(keys.size() * 2);
    for (const qint64 key : keys) {
        // Key and value pairs use the same flat layout as refreshColumns with one column.
        keyedValues.emplace_back(static_cast<qlonglong>(key));
        keyedValues.push_back(value);
    }
    updateStoredCells(writer_->keyColumns().front().cell, {cell}, keyedValues);
}

bool SqlDataSet::acceptsRow()
{
    return !filterRecord || filterRecord(*this);
}

void SqlDataSet::writeWithBeforeWrite(const std::function<void()>& write)
{
    if (!beforeWrite) {
        write();
        return;
    }
    // Inside the caller's transaction nothing is committed here; otherwise a throw from
    // beforeWrite or the write skips the commit.
    if (connection_.inTransaction()) {
        beforeWrite(*this);
        write();
        return;
    }
    Transaction transaction(connection_);
    beforeWrite(*this);
    write();
    transaction.commit();
}

void SqlDataSet::writeInsert(Row& row)
{
    writeWithBeforeWrite([&] { writer_->insert(row); });
}

void SqlDataSet::writeUpdate(const Row& before, const Row& after)
{
    writeWithBeforeWrite([&] { writer_->update(before, after); });
}

void SqlDataSet::writeDelete(const Row& row)
{
    // A delete does not run beforeWrite.
    writer_->remove(row);
}

} // namespace db
