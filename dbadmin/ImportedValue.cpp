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
    const double days = converted.value<sysutils::DateTime>().days();
    if (!(days >= firstDay && days < dayAfterLast))
        refuseInvalid();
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
    while (columns.next()) {
        const QString name = columns.value(0).toString();
        const db::DeclaredFieldType type = db::fieldTypeOfDeclared(columns.value(1).toString(), false);
        // Under the name as declared too: callers mostly spell it so, and folding costs.
        types_.insert(name, type);
        types_.insert(name.toCaseFolded(), type);
    }
}

QVariant TargetColumns::convert(const QString& column, const QVariant& value) const
{
    if (db::isNullValue(value))
        return {};
    auto declared = types_.constFind(column);
    if (declared == types_.cend())
        declared = types_.constFind(column.toCaseFolded());
    const db::DeclaredFieldType type = declared == types_.cend() ? db::DeclaredFieldType{} : *declared;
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
