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

// About what a row read takes in memory: its cells and the texts and bytes they hold.
qint64 memoryOf(const Row& row)
{
    qint64 bytes = qint64(sizeof(Row) + row.capacity() * sizeof(QVariant));
    // Read in place: a copy of each text would cost more than the measure.
    for (const QVariant& cell : row) {
        if (cell.typeId() == QMetaType::QString)
            bytes += qint64(static_cast<const QString*>(cell.constData())->size() * sizeof(QChar));
        else if (cell.typeId() == QMetaType::QByteArray)
            bytes += static_cast<const QByteArray*>(cell.constData())->size();
    }
    return bytes;
}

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
    if (sqlite3_table_column_metadata(connection.handle(), nullptr, table.toUtf8().constData(),
                                      column.toUtf8().constData(), &declared, &collation, &notNull, &primaryKey,
                                      &autoIncrement) != SQLITE_OK)
        return schema;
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
        const int position = info.value(5).toInt();
        if (position > 0)
            key.insert(position, info.value(1).toString());
    }
    return key.values();
}

// The type of an expression column from the values it holds.
ColumnDescription describeByValues(const QString& name, const std::vector<Row>& rows, int column)
{
    bool text = false;
    bool blob = false;
    bool real = false;
    bool integer = false;
    bool wide = false;
    for (const Row& row : rows) {
        const QVariant& value = row[column];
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
            wide = wide || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max();
            break;
        }
        default:
            break;
        }
    }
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
    try {
        return toStoredValue(value, type, 0);
    } catch (const sysutils::ConvertError&) {
        return value;
    }
}

// A cell read straight from the engine in the form the field holds, for the common cases.
QVariant readCell(Statement& statement, int column, FieldType type, TextInterner& texts)
{
    // The engine's value of the row is read directly: each column call takes the
    // connection's checks anew.
    sqlite3_value* value = sqlite3_column_value(statement.handle(), column);
    const int stored = sqlite3_value_type(value);
    if (stored == SQLITE_NULL)
        return {};
    switch (valueKindOf(type)) {
    case ValueKind::Int32:
        if (stored == SQLITE_INTEGER) {
            const qint64 number = sqlite3_value_int64(value);
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                return static_cast<int>(number);
        }
        break;
    case ValueKind::Int64:
        if (stored == SQLITE_INTEGER)
            return static_cast<qlonglong>(sqlite3_value_int64(value));
        break;
    case ValueKind::Float:
        if (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT)
            return sqlite3_value_double(value);
        break;
    case ValueKind::DateTime:
        if (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT)
            return QVariant::fromValue(sysutils::DateTime(sqlite3_value_double(value)));
        break;
    case ValueKind::Text:
        if (stored == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const int bytes = sqlite3_value_bytes(value);
            if (bytes == 0)
                return {};
            return texts.text(text, bytes);
        }
        break;
    default:
        break;
    }
    return fromDatabase(statement.value(column), type);
}

QString uniqueName(const QString& name, const std::vector<ColumnDescription>& columns)
{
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

    // The next row's data cells, with room for extra cells; false after the last.
    bool next(Row& row, int extraCells)
    {
        if (!statement.next())
            return false;
        const int count = static_cast<int>(columns.size());
        row.clear();
        row.reserve(count + extraCells);
        for (int i = 0; i < count; ++i) {
            if (!shown[i])
                row.emplace_back();
            else
                row.push_back(declared[i] ? readCell(statement, i, columns[i].type, texts[i]) : statement.value(i));
        }
        return true;
    }

    // Types the expression columns by the values they hold in the rows.
    void describeByValues(std::vector<Row>& rows)
    {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (declared[i])
                continue;
            columns[i] = ::db::describeByValues(columns[i].name, rows, static_cast<int>(i));
            for (Row& row : rows)
                row[i] = fromDatabase(row[i], columns[i].type);
        }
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
    if (readOnly_ && !sqlite3_stmt_readonly(statement.handle()))
        fail(QStringLiteral("L'istruzione SQL modificherebbe il database: è ammessa solo una lettura"));
    bindParameters(statement);
    const int count = statement.columnCount();
    if (count == 0)
        fail(QStringLiteral("L'istruzione SQL non restituisce righe"));
    if (knownColumns && static_cast<int>(knownColumns->size()) != count)
        fail(QStringLiteral("Le colonne dell'insieme di dati sono cambiate"));

    for (int i = 0; i < count; ++i) {
        Origin origin{statement.columnTable(i), statement.columnOrigin(i)};
        ColumnDescription column{uniqueName(statement.columnName(i), reading->columns), FieldType::ftUnknown, 0, false};
        if (!origin.table.isEmpty()) {
            const ColumnSchema schema = columnSchema(connection_, origin.table, origin.column);
            const DeclaredFieldType type = fieldTypeOfDeclared(schema.declaredType, schema.autoIncrement);
            column.type = type.type;
            column.size = type.size;
            column.required = schema.notNull && !schema.autoIncrement;
        }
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
    return TimeLimit::run(connection_, timeLimit_, [&] {
        const std::unique_ptr<Reading> reading = startReading(knownColumns);
        FetchedRows fetched;
        Row row;
        qint64 bytes = 0;
        while (reading->next(row, extraCells)) {
            bytes += memoryOf(row);
            if (memoryLimit_ > 0 && bytes > memoryLimit_)
                throw MemoryLimitError(QStringLiteral("I dati letti superano %1 MB: la lettura è stata interrotta.")
                                           .arg(std::max<qint64>(1, memoryLimit_ >> 20)));
            fetched.rows.push_back(std::move(row));
        }
        readBytes_ = bytes;
        reading->describeByValues(fetched.rows);
        fetched.columns = reading->columns;
        if (!knownColumns)
            prepareWriter(fetched.columns, reading->origins);
        return fetched;
    });
}

std::vector<ColumnDescription> SqlDataSet::beginReading()
{
    writer_.reset();
    keyCells_.clear();
    return TimeLimit::run(connection_, timeLimit_, [&] {
        reading_ = startReading(nullptr);
        // An expression column takes its type from its first value.
        std::vector<Row> first(1);
        if (!reading_->next(first.front(), 0))
            first.clear();
        reading_->describeByValues(first);
        if (!first.empty())
            readAhead_ = std::move(first.front());
        return reading_->columns;
    });
}

bool SqlDataSet::readRow(Row& row)
{
    if (readAhead_) {
        row = std::move(*readAhead_);
        readAhead_.reset();
        return true;
    }
    return reading_ && reading_->next(row, 0);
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
    if (readOnly_)
        return;
    QString table;
    for (const Origin& origin : origins) {
        if (origin.table.isEmpty())
            continue;
        if (!table.isEmpty() && table.compare(origin.table, Qt::CaseInsensitive) != 0)
            return;
        table = origin.table;
    }
    if (table.isEmpty())
        return;

    std::vector<TableWriter::Column> written;
    for (std::size_t i = 0; i < origins.size(); ++i) {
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
            values.push_back(readCell(statement, static_cast<int>(i), read[i]->type, texts[i]));
    }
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
    writer_->remove(row);
}

} // namespace db
