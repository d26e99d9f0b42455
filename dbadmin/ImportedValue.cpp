/*
 * Converts values read from the old database to the types of the target's columns. TargetColumns
 * reads the declared type of each target column once; bindImported first tries bindDirectly, which
 * copies a plain integer, number, date or ASCII text straight from the old statement to the new
 * one after its range or width check, and otherwise converts the value with convertImported, which
 * returns a value of the column's type or raises ConvertError with an Italian reason.
 */
#include "dbadmin/ImportedValue.h"

#include "db/Statement.h"
#include "db/ValueConversion.h"
#include "sysutils/Characters.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"

#include <limits>
#include <sqlite3.h>

namespace {

// The dates the client can show and write: 01/01/0100 to 31/12/9999.
constexpr double firstDay = -657434;
constexpr double dayAfterLast = 2958466;

// A value as a message quotes it: the start of a long one.
QString quoted(const QVariant& value)
{
    // Example: a 45-character text is quoted as its first 30 characters followed by an ellipsis
    // inside the quotes.
    constexpr qsizetype shown = 30;
    const QString text = value.toString();
    if (sysutils::characterCount(text) <= shown)
        return u'\'' + text + u'\'';
    return u'\'' + sysutils::leftCharacters(text, shown).toString() + QStringLiteral("…'");
}

[[noreturn]] void refuse(const QString& reason)
{
    throw sysutils::ConvertError(reason);
}

QVariant toNumber(const QVariant& value, db::DeclaredFieldType column)
{
    try {
        return db::toStoredValue(value, column.type, column.size);
    } catch (const sysutils::ConvertError&) {
        // The conversion's own error is replaced by a message that quotes the value and names the
        // expected kind of number.
        refuse(db::valueKindOf(column.type) == db::ValueKind::Float
                   ? QStringLiteral("%1 non è un numero valido").arg(quoted(value))
                   : QStringLiteral("%1 non è un numero intero valido").arg(quoted(value)));
    }
}

QVariant toDateTime(const QVariant& value, db::DeclaredFieldType column)
{
    const auto refuseInvalid = [&value] {
        refuse(QStringLiteral("%1 non è una data valida (sono ammesse le date dal 01/01/0100 al 31/12/9999)")
                   .arg(quoted(value)));
    };
    QVariant converted;
    try {
        converted = db::toStoredValue(value, column.type, column.size);
    } catch (const sysutils::ConvertError&) {
        refuseInvalid();
    }
    // A value converted without error can still fall outside the client's range; the test is
    // written negated, so a NaN day count is refused too.
    const double days = converted.value<sysutils::DateTime>().days();
    if (!(days >= firstDay && days < dayAfterLast))
        refuseInvalid();
    return converted;
}

QVariant toText(const QVariant& value, db::DeclaredFieldType column)
{
    // Non-text values are turned into text by the conversion a wide memo column would use, then
    // measured like any other text.
    const QString text = value.typeId() == QMetaType::QString
                             ? value.toString()
                             : db::toStoredValue(value, db::FieldType::ftWideMemo, 0).toString();
    const qsizetype length = sysutils::characterCount(text);
    // Only sized text columns with a positive size have a limit; for example a 12-character text
    // for a column of size 10 is refused.
    if (db::isSizedText(column.type) && column.size > 0 && length > column.size)
        refuse(QStringLiteral("il testo %1 è di %2 caratteri, ma il campo del nuovo database ne ammette al massimo %3")
                   .arg(quoted(text))
                   .arg(length)
                   .arg(column.size));
    return text;
}

// Whether the text is plain ASCII, which counts one character a byte.
bool isAscii(const char* text, int size)
{
    // Tests bytes: any byte of 0x80 or more belongs to a multi-byte UTF-8 character.
    for (int i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

// Binds the common engine values that need no conversion but a range or width check; false
// leaves the rest (and every value to refuse) to convertImported.
bool bindDirectly(sqlite3_stmt* old, int column, db::DeclaredFieldType type, sqlite3_stmt* target, int slot)
{
    const int engineType = sqlite3_column_type(old, column);
    switch (db::valueKindOf(type.type)) {
    case db::ValueKind::Int32: {
        if (engineType != SQLITE_INTEGER)
            return false;
        const sqlite3_int64 number = sqlite3_column_int64(old, column);
        // An integer outside the 32-bit range is not bound here; convertImported handles it.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return false;
        sqlite3_bind_int64(target, slot, number);
        return true;
    }
    case db::ValueKind::Int64:
        if (engineType != SQLITE_INTEGER)
            return false;
        sqlite3_bind_int64(target, slot, sqlite3_column_int64(old, column));
        return true;
    case db::ValueKind::Float:
        if (engineType != SQLITE_INTEGER && engineType != SQLITE_FLOAT)
            return false;
        sqlite3_bind_double(target, slot, sqlite3_column_double(old, column));
        return true;
    case db::ValueKind::DateTime: {
        // Only the plain ftDateTime type is bound directly; other date types and dates stored as
        // text go through convertImported.
        if ((engineType != SQLITE_INTEGER && engineType != SQLITE_FLOAT) || type.type != db::FieldType::ftDateTime)
            return false;
        const double days = sqlite3_column_double(old, column);
        if (!(days >= firstDay && days < dayAfterLast))
            return false;
        sqlite3_bind_double(target, slot, days);
        return true;
    }
    case db::ValueKind::Text: {
        if (engineType != SQLITE_TEXT)
            return false;
        const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(old, column));
        // A null text pointer is read as empty text.
        const char* text = stored ? stored : "";
        const int size = sqlite3_column_bytes(old, column);
        // Byte size equals character count only for ASCII, so only then may the byte size be
        // compared with the column's width.
        if (!isAscii(text, size) || (db::isSizedText(type.type) && type.size > 0 && size > type.size))
            return false;
        // SQLITE_TRANSIENT makes the engine copy the text, since the old row's buffer is no longer
        // valid once the scan moves on.
        sqlite3_bind_text(target, slot, text, size, SQLITE_TRANSIENT);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

TargetColumns::TargetColumns(db::Connection& connection, const QString& table)
{
    db::Statement columns(connection, QStringLiteral("SELECT name, type FROM pragma_table_info(:Table)"));
    columns.bind(QStringLiteral("Table"), table);
    // Names are case-folded, so typeOf finds a column however its name is cased; a name not found
    // yields a default DeclaredFieldType.
    while (columns.next())
        types_.insert(columns.value(0).toString().toCaseFolded(),
                      db::fieldTypeOfDeclared(columns.value(1).toString(), false));
}

db::DeclaredFieldType TargetColumns::typeOf(const QString& column) const
{
    return types_.value(column.toCaseFolded());
}

QVariant convertImported(const QVariant& value, db::DeclaredFieldType type)
{
    // The order matters: binary data is refused only for kinds that cannot hold it, and the
    // empty-text rule comes after text columns, which keep an empty string as it is.
    if (db::isNullValue(value))
        return {};
    const db::ValueKind kind = db::valueKindOf(type.type);
    if (kind == db::ValueKind::Bytes || kind == db::ValueKind::Generic)
        return value;
    if (value.typeId() == QMetaType::QByteArray)
        refuse(QStringLiteral("il campo contiene dati binari, non un valore del suo tipo"));
    if (kind == db::ValueKind::Text)
        return toText(value, type);
    // An empty text in a number or date column stands for no value.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return {};
    if (kind == db::ValueKind::DateTime)
        return toDateTime(value, type);
    return toNumber(value, type);
}

void bindImported(const db::Statement& old, int column, db::DeclaredFieldType type, const db::Statement& target,
                  int slot)
{
    // bindDirectly raises nothing and returns false for every value it would have to refuse, so
    // all refusals come from convertImported.
    if (!bindDirectly(old.handle(), column, type, target.handle(), slot))
        db::bindValue(target.handle(), slot, convertImported(old.value(column), type));
}
