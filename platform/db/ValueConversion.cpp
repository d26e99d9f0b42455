/*
 * Converts between any QVariant and the value a cell of a given FieldType stores. toStoredValue
 * normalises incoming values through the anyTo helpers. The storedTo readers turn stored values
 * back into plain types, reading null as empty, zero or false. Dates travel as sysutils::DateTime
 * day counts. Text or numbers that cannot be converted raise sysutils::ConvertError.
 */
#include "db/ValueConversion.h"

#include "sysutils/Characters.h"
#include "sysutils/DateTimeText.h"
#include "sysutils/Exception.h"
#include "sysutils/StrToInt.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <limits>

namespace db {

namespace {

bool isDateTime(const QVariant& value)
{
    return value.typeId() == qMetaTypeId<sysutils::DateTime>();
}

[[noreturn]] void invalidInteger(const QVariant& value)
{
    throw sysutils::ConvertError(QStringLiteral("'%1' non è un numero intero valido").arg(value.toString()));
}

double textToDouble(const QString& text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    // Infinity and NaN are rejected too, so a stored double is always finite.
    if (!ok || !std::isfinite(number))
        throw sysutils::ConvertError(QStringLiteral("'%1' non è un numero valido").arg(text));
    return number;
}

// Whole numbers round half to even, as money and counts are rounded by the database engine.
qint64 roundToInt64(double number, const QVariant& original)
{
    // nearbyint follows the current rounding mode, which by default gives 2.5 → 2 and 3.5 → 4.
    const double rounded = std::nearbyint(number);
    // The limits are the qint64 range. The upper bound is exclusive because 2^63 itself does not
    // fit.
    if (!std::isfinite(rounded) || rounded < -9.2233720368547758e18 || rounded >= 9.2233720368547758e18)
        invalidInteger(original);
    return static_cast<qint64>(rounded);
}

qint64 anyToInt64(const QVariant& value)
{
    if (isDateTime(value))
        return static_cast<qint64>(std::trunc(value.value<sysutils::DateTime>().days()));
    switch (value.typeId()) {
    case QMetaType::QString: {
        const auto number = sysutils::strToInt64(value.toString());
        // Text that strToInt64 cannot read raises an error rather than giving 0.
        if (!number)
            invalidInteger(value);
        return *number;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return roundToInt64(value.toDouble(), value);
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default: {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok)
            invalidInteger(value);
        return number;
    }
    }
}

int anyToInt(const QVariant& value)
{
    const qint64 number = anyToInt64(value);
    // The 64-bit result must also fit in int, so 3000000000 is rejected.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        invalidInteger(value);
    return static_cast<int>(number);
}

double anyToDouble(const QVariant& value)
{
    if (isDateTime(value))
        return value.value<sysutils::DateTime>().days();
    switch (value.typeId()) {
    case QMetaType::QString:
        return textToDouble(value.toString());
    case QMetaType::QDate:
        return sysutils::DateTime::fromDate(value.toDate()).days();
    case QMetaType::QDateTime:
        return sysutils::DateTime::fromDateTime(value.toDateTime()).days();
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            throw sysutils::ConvertError(QStringLiteral("'%1' non è un numero valido").arg(value.toString()));
        return number;
    }
    }
}

bool textToBool(const QString& text)
{
    const QString word = text.trimmed();
    // Any leading part of "true" or "false", without regard to case, is accepted: "T", "tr" and
    // "FALSE" all work. "yes" and empty text are rejected.
    if (!word.isEmpty() && QStringLiteral("true").startsWith(word, Qt::CaseInsensitive))
        return true;
    if (!word.isEmpty() && QStringLiteral("false").startsWith(word, Qt::CaseInsensitive))
        return false;
    throw sysutils::ConvertError(QStringLiteral("'%1' non è un valore vero/falso valido").arg(text));
}

bool anyToBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return textToBool(value.toString());
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Any other value is true when it is nonzero as a number, including a date's day count.
    return anyToDouble(value) != 0;
}

sysutils::DateTime anyToDateTime(const QVariant& value)
{
    if (isDateTime(value))
        return value.value<sysutils::DateTime>();
    switch (value.typeId()) {
    case QMetaType::QString:
        return sysutils::strToDateTime(value.toString());
    case QMetaType::QDate:
        return sysutils::DateTime::fromDate(value.toDate());
    case QMetaType::QDateTime:
        return sysutils::DateTime::fromDateTime(value.toDateTime());
    default:
        // Other values, such as numbers, are read as a day count.
        return sysutils::DateTime(anyToDouble(value));
    }
}

QString numberText(double number)
{
    // 15 significant digits hide the binary noise, so 0.1 + 0.2 prints as "0.3".
    return QString::number(number, 'g', 15);
}

QString anyToText(const QVariant& value)
{
    if (isDateTime(value))
        return sysutils::dateTimeToStr(value.value<sysutils::DateTime>());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QDate:
        // A QDate is written without a time part.
        return sysutils::dateToStr(sysutils::DateTime::fromDate(value.toDate()));
    case QMetaType::QDateTime:
        return sysutils::dateTimeToStr(sysutils::DateTime::fromDateTime(value.toDateTime()));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

sysutils::DateTime conformDateTime(sysutils::DateTime value, FieldType type)
{
    // ftDate drops the time of day. ftTime keeps only the time, placed on dayZero.
    if (type == FieldType::ftDate)
        return value.dateOnly();
    if (type == FieldType::ftTime)
        return sysutils::DateTime::fromDateAndTime(sysutils::dayZero(), value.time());
    return value;
}

} // namespace

QVariant toStoredValue(const QVariant& value, FieldType type, int size)
{
    if (isNullValue(value))
        return {};
    // Empty text stores as null for every field type, text fields included.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return {};
    switch (valueKindOf(type)) {
    case ValueKind::Text: {
        QString text = anyToText(value);
        // Only sized text types with a positive size are cut, to what leftCharacters keeps of the
        // first size characters.
        if (isSizedText(type) && size > 0 && text.size() > size)
            text.truncate(sysutils::leftCharacters(text, size).size());
        return text;
    }
    case ValueKind::Int32:
        return anyToInt(value);
    case ValueKind::Int64:
        return static_cast<qlonglong>(anyToInt64(value));
    case ValueKind::Boolean:
        return anyToBool(value);
    case ValueKind::Float:
        return anyToDouble(value);
    case ValueKind::DateTime:
        return QVariant::fromValue(conformDateTime(anyToDateTime(value), type));
    case ValueKind::Bytes:
        // Text given for a bytes field is stored as its UTF-8 bytes.
        return value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
    case ValueKind::Generic:
        return value;
    }
    return value;
}

QString storedToText(const QVariant& stored, FieldType type)
{
    if (isNullValue(stored))
        return {};
    // Grids ask for the text of every cell they show: read the common types in place.
    switch (stored.typeId()) {
    case QMetaType::QString:
        // The payload is read in place for the common types, which skips QVariant's conversion
        // machinery.
        return *static_cast<const QString*>(stored.constData());
    case QMetaType::Int:
        return QString::number(*static_cast<const int*>(stored.constData()));
    case QMetaType::LongLong:
        return QString::number(*static_cast<const qlonglong*>(stored.constData()));
    default:
        break;
    }
    if (isDateTime(stored)) {
        const auto moment = stored.value<sysutils::DateTime>();
        // A stored moment is formatted to match the field: date only, time only, or both.
        if (type == FieldType::ftDate)
            return sysutils::dateToStr(moment);
        if (type == FieldType::ftTime)
            return sysutils::timeToStr(moment);
        return sysutils::dateTimeToStr(moment);
    }
    return anyToText(stored);
}

qint64 storedToInt64(const QVariant& stored)
{
    return isNullValue(stored) ? 0 : anyToInt64(stored);
}

int storedToInt(const QVariant& stored)
{
    return isNullValue(stored) ? 0 : anyToInt(stored);
}

double storedToDouble(const QVariant& stored)
{
    return isNullValue(stored) ? 0.0 : anyToDouble(stored);
}

bool storedToBool(const QVariant& stored)
{
    if (isNullValue(stored))
        return false;
    if (stored.typeId() == QMetaType::QString) {
        // A text reads as true when it starts like "true" or "yes".
        const QString text = stored.toString();
        // Unlike anyToBool, text never fails here: "Yes" and "t" read as true, while "no" or "x"
        // read as false.
        return !text.isEmpty() && QStringLiteral("TtYy").contains(text[0]);
    }
    return anyToBool(stored);
}

sysutils::DateTime storedToDateTime(const QVariant& stored)
{
    // A null cell gives a default-constructed DateTime.
    return isNullValue(stored) ? sysutils::DateTime() : anyToDateTime(stored);
}

} // namespace db
