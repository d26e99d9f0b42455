#include "dbadmin/ImportedValue.h"

#include "db/Statement.h"
#include "db/ValueConversion.h"
#include "sysutils/Characters.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"

namespace {

// The dates the client can show and write: 01/01/0100 to 31/12/9999.
constexpr double firstDay = -657434;
constexpr double dayAfterLast = 2958466;

// A value as a message quotes it: the start of a long one.
QString quoted(const QVariant& value)
{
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
        refuse(db::valueKindOf(column.type) == db::ValueKind::Float
                   ? QStringLiteral("%1 non è un numero valido").arg(quoted(value))
                   : QStringLiteral("%1 non è un numero intero valido").arg(quoted(value)));
    }
}

QVariant toDateTime(const QVariant& value, db::DeclaredFieldType column)
{
    const QString invalid =
        QStringLiteral("%1 non è una data valida (sono ammesse le date dal 01/01/0100 al 31/12/9999)").arg(quoted(value));
    QVariant converted;
    try {
        converted = db::toStoredValue(value, column.type, column.size);
    } catch (const sysutils::ConvertError&) {
        refuse(invalid);
    }
    const double days = converted.value<sysutils::DateTime>().days();
    if (!(days >= firstDay && days < dayAfterLast))
        refuse(invalid);
    return converted;
}

QVariant toText(const QVariant& value, db::DeclaredFieldType column)
{
    const QString text = value.typeId() == QMetaType::QString
                             ? value.toString()
                             : db::toStoredValue(value, db::FieldType::ftWideMemo, 0).toString();
    const qsizetype length = sysutils::characterCount(text);
    if (db::isSizedText(column.type) && column.size > 0 && length > column.size)
        refuse(QStringLiteral("il testo %1 è di %2 caratteri, ma il campo del nuovo database ne ammette al massimo %3")
                   .arg(quoted(text))
                   .arg(length)
                   .arg(column.size));
    return text;
}

} // namespace

TargetColumns::TargetColumns(db::Connection& connection, const QString& table)
{
    db::Statement columns(connection, QStringLiteral("SELECT name, type FROM pragma_table_info(:Table)"));
    columns.bind(QStringLiteral("Table"), table);
    while (columns.next())
        types_.insert(columns.value(0).toString().toCaseFolded(),
                      db::fieldTypeOfDeclared(columns.value(1).toString(), false));
}

QVariant TargetColumns::convert(const QString& column, const QVariant& value) const
{
    if (db::isNullValue(value))
        return {};
    const db::DeclaredFieldType type = types_.value(column.toCaseFolded());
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
