/*
 * Wraps one prepared SQLite statement: Jet SQL is translated, prepared, and its named slots are
 * bound from QVariants and read back as QVariants. The constructor records each slot's name once.
 * bind resolves a name to all its slots through a small cache that expects the same names in the
 * same order on every run. next and execute step the statement; after the end, the next bind or
 * step resets it first, so one object can be run repeatedly.
 */
#include "db/Statement.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/JetSql.h"
#include "sysutils/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

namespace db {

namespace {

QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

void bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Every integer kind, and bool as 0/1, is bound as a 64-bit integer.
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, index, value.toDouble());
        return;
    case QMetaType::QDate:
        // Dates are bound as the same day-count doubles that the SQL functions and the readers
        // expect.
        sqlite3_bind_double(statement, index, sysutils::DateTime::fromDate(value.toDate()).days());
        return;
    case QMetaType::QDateTime:
        sqlite3_bind_double(statement, index, sysutils::DateTime::fromDateTime(value.toDateTime()).days());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, because the local array dies on
        // return.
        sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        return;
    }
    default:
        break;
    }
    // The DateTime type is registered at run time, so it cannot be a case label and is checked
    // after the switch.
    if (value.typeId() == qMetaTypeId<sysutils::DateTime>()) {
        sqlite3_bind_double(statement, index, value.value<sysutils::DateTime>().days());
        return;
    }
    // Any other type is bound as the UTF-8 form of its toString text.
    const QByteArray text = value.toString().toUtf8();
    sqlite3_bind_text64(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

QVariant integerListValue(const QList<qint64>& values)
{
    QByteArray text;
    // Reserves about 8 bytes per number plus the two brackets. This is only an estimate; longer
    // numbers just grow the array.
    text.reserve(values.size() * 8 + 2);
    text += '[';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        text += QByteArray::number(values[i]);
    }
    text += ']';
    // {3, 14} becomes "[3,14]" and an empty list becomes "[]". It is returned as a QString, so
    // bindValue binds it as text.
    return QString::fromLatin1(text);
}

Statement::Statement(const Connection& connection, const QString& sql)
    : connection_(connection)
{
    const QByteArray text = jetToSqlite(sql).toUtf8();
    // On a prepare failure, fail() throws the connection's error.
    if (sqlite3_prepare_v2(connection.handle(), text.constData(), static_cast<int>(text.size()), &handle_, nullptr) !=
        SQLITE_OK)
        fail();
    // Text with no statement, such as only whitespace or comments, prepares successfully but
    // leaves the handle null.
    if (!handle_)
        throw Error(QStringLiteral("Il testo SQL non contiene alcuna istruzione."));
    const int count = sqlite3_bind_parameter_count(handle_);
    for (int i = 1; i <= count; ++i) {
        // Unnamed "?" slots have no name; they can only be bound by position.
        const char* name = sqlite3_bind_parameter_name(handle_, i);
        // The engine reports ":Name" including its prefix character, so one character is skipped.
        slotNames_ << (name ? QString::fromUtf8(name + 1) : QString());
    }
}

Statement::~Statement()
{
    sqlite3_finalize(handle_);
}

void Statement::fail() const
{
    throw engineError(connection_.handle());
}

QStringList Statement::parameterNames() const
{
    QStringList names;
    for (const QString& name : slotNames_)
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    return names;
}

const QList<int>& Statement::slotsNamed(const QString& name)
{
    for (qsizetype tried = 0; tried < boundNames_.size(); ++tried) {
        // The search begins at the name after the last one matched. Example: with A, B, C cached
        // and C just bound, nextBoundName_ is 3, so A is tried first and found on the first try.
        const qsizetype entry = (nextBoundName_ + tried) % boundNames_.size();
        // The cache matches the caller's exact spelling, so "id" and "ID" become two entries that
        // hold the same slots.
        if (boundNames_[entry].name == name) {
            nextBoundName_ = entry + 1;
            return boundNames_[entry].indexes;
        }
    }
    QList<int> indexes;
    for (qsizetype i = 0; i < slotNames_.size(); ++i)
        if (slotNames_[i].compare(name, Qt::CaseInsensitive) == 0)
            indexes << static_cast<int>(i + 1);
    // Throws Error before any value is bound.
    if (indexes.isEmpty())
        throw Error(QStringLiteral("Parametro '%1' non trovato.").arg(name));
    boundNames_.append({name, indexes});
    nextBoundName_ = boundNames_.size();
    return boundNames_.last().indexes;
}

void Statement::bind(const QString& name, const QVariant& value)
{
    const QList<int>& indexes = slotsNamed(name);
    // Values can only be bound to a statement that is not running.
    if (done_ || sqlite3_stmt_busy(handle_))
        reset();
    for (const int index : indexes)
        bindValue(handle_, index, value);
}

void Statement::bindAll(const QVariantMap& parameters)
{
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        bind(it.key(), it.value());
}

void Statement::clearBindings()
{
    sqlite3_clear_bindings(handle_);
}

bool Statement::next()
{
    if (done_)
        reset();
    const int rc = sqlite3_step(handle_);
    if (rc == SQLITE_ROW)
        return true;
    // Any result other than a row ends the run, so the next bind or next call resets the
    // statement.
    done_ = true;
    if (rc != SQLITE_DONE) {
        // The error is captured before the reset, so the thrown Error describes the failed step.
        const Error error = engineError(connection_.handle());
        sqlite3_reset(handle_);
        throw error;
    }
    return false;
}

int Statement::execute()
{
    while (next()) {
    }
    // sqlite3_changes counts the rows changed by the connection's latest INSERT, UPDATE or DELETE.
    // After a SELECT it still reports the count from the earlier statement.
    return sqlite3_changes(connection_.handle());
}

void Statement::reset()
{
    sqlite3_reset(handle_);
    done_ = false;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(handle_);
}

QString Statement::columnName(int column) const
{
    return fromUtf8(sqlite3_column_name(handle_, column));
}

QString Statement::columnDeclaredType(int column) const
{
    return fromUtf8(sqlite3_column_decltype(handle_, column));
}

QString Statement::columnTable(int column) const
{
    return fromUtf8(sqlite3_column_table_name(handle_, column));
}

QString Statement::columnOrigin(int column) const
{
    return fromUtf8(sqlite3_column_origin_name(handle_, column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(handle_, column) == SQLITE_NULL;
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(handle_, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(handle_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(handle_, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
        // The byte count is taken after sqlite3_column_text, so it measures the UTF-8 form just
        // returned.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(handle_, column)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle_, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(handle_, column)));
    }
    default:
        // An SQL NULL gives an invalid QVariant.
        return QVariant();
    }
}

} // namespace db
