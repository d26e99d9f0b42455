/*
 * Holds one remote value in a variant and converts between kinds on request. kind() is the
 * variant's index cast to ValueKind, so the order of the alternatives in data_ must match the
 * enumeration. Records, arrays and data sets live behind a Box, which copies the object deeply
 * when the value is copied. Each to… method switches on the current kind and either converts,
 * often through toFloat or toLargeInt, or throws Error through failKind. converted() picks the
 * right conversion for a wanted kind, and fromVariant and toVariant link values to QVariant.
 */
#include "rpc/Value.h"

#include "rpc/Array.h"
#include "rpc/DataSet.h"
#include "rpc/DateTimeText.h"
#include "rpc/Error.h"
#include "rpc/NumberText.h"
#include "rpc/Record.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

namespace rpc {

// The container is moved into a heap object that the Box owns.
template <class T>
Value::Box<T>::Box(T&& object)
    : object(std::make_unique<T>(std::move(object)))
{
}

// Copying a Box makes a new heap object copied from the other one, so copied values do not share a
// container.
template <class T>
Value::Box<T>::Box(const Box& other)
    : object(std::make_unique<T>(*other.object))
{
}

template <class T> Value::Box<T>& Value::Box<T>::operator=(const Box& other)
{
    // Self-assignment is skipped. Otherwise the old object is replaced by a fresh copy.
    if (this != &other)
        object = std::make_unique<T>(*other.object);
    return *this;
}

template <class T> Value::Box<T>& Value::Box<T>::operator=(Box&& other) noexcept = default;

template <class T> Value::Box<T>::~Box() = default;

namespace {

// 2^63, the first double above the 64-bit range.
constexpr double largeIntLimit = 9223372036854775808.0;

qint64 roundedToLargeInt(double value)
{
    // nearbyint rounds in the current rounding mode, which by default sends ties to even: 2.5
    // gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // The test is written negated so that NaN, for which every comparison is false, also fails.
    // -2^63 is accepted and 2^63 is not.
    if (!(rounded >= -largeIntLimit && rounded < largeIntLimit))
        throw Error(QStringLiteral("%1 è fuori dall'intervallo degli interi a 64 bit").arg(describeFloat(value)));
    return static_cast<qint64>(rounded);
}

qint64 roundedToLargeInt(Currency amount)
{
    // Units are ten-thousandths, so 25000 units are 2.5. Integer division truncates toward zero,
    // and rest keeps the sign of the amount.
    const qint64 whole = amount.units() / 10000;
    const qint64 rest = amount.units() % 10000;
    const qint64 away = rest < 0 ? -1 : 1;
    const qint64 half = std::abs(rest);
    // Exact halves go to the even neighbour. 2.5 gives 2 and 3.5 gives 4. For -1.5, whole is -1,
    // rest -5000 and away -1; whole is odd, so the result is -2.
    if (half > 5000 || (half == 5000 && whole % 2 != 0))
        return whole + away;
    return whole;
}

sysutils::DateTime dateTimeOfDays(double days)
{
    // Day counts that isDateTimeInRange refuses raise an Error naming the number.
    if (!isDateTimeInRange(days))
        throw Error(QStringLiteral("%1 è fuori dall'intervallo delle date").arg(describeFloat(days)));
    return sysutils::DateTime(days);
}

} // namespace

Value::Value() = default;
Value::Value(bool value)
    : data_(value)
{
}
// An int is stored as qint32, which makes the value an Integer and not a LargeInt.
Value::Value(int value)
    : data_(static_cast<qint32>(value))
{
}
Value::Value(qint64 value)
    : data_(value)
{
}
Value::Value(double value)
    : data_(value)
{
}
Value::Value(Currency value)
    : data_(value)
{
}
Value::Value(QString value)
    : data_(std::move(value))
{
}
Value::Value(sysutils::DateTime value)
    : data_(value)
{
}
Value::Value(Record value)
    : data_(Box<Record>(std::move(value)))
{
}
Value::Value(Array value)
    : data_(Box<Array>(std::move(value)))
{
}
Value::Value(DataSet value)
    : data_(Box<DataSet>(std::move(value)))
{
}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

Value Value::exception(QString message)
{
    Value value;
    // No constructor takes an exception, so the message alternative is assigned directly.
    value.data_ = ExceptionText{std::move(message)};
    return value;
}

Value Value::fromVariant(const QVariant& value)
{
    // Invalid and null variants both become a null value.
    if (!value.isValid() || value.isNull())
        return Value();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Value(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Value(value.toInt());
    // UInt and Long go to 64 bits, because part of their range does not fit qint32.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Value(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned values above the qint64 maximum cannot be held and raise an Error.
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            throw Error(QStringLiteral("%1 è fuori dall'intervallo degli interi a 64 bit").arg(value.toULongLong()));
        return Value(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(value.toDouble());
    case QMetaType::QString:
        return Value(value.toString());
    case QMetaType::QDate:
        return Value(sysutils::DateTime::fromDate(value.toDate()));
    case QMetaType::QTime:
        // A bare time is combined with sysutils::dayZero() as its date.
        return Value(sysutils::DateTime::fromDateAndTime(sysutils::dayZero(), value.toTime()));
    case QMetaType::QDateTime:
        return Value(sysutils::DateTime::fromDateTime(value.toDateTime()));
    default:
        // The platform's date-time type is not a built-in meta type, so it is matched here by its
        // registered id.
        if (value.typeId() == qMetaTypeId<sysutils::DateTime>())
            return Value(value.value<sysutils::DateTime>());
        throw Error(
            QStringLiteral("Un valore di tipo %1 non può essere inviato.").arg(QString::fromLatin1(value.typeName())));
    }
}

ValueKind Value::kind() const
{
    return static_cast<ValueKind>(data_.index());
}

void Value::failKind(ValueKind wanted) const
{
    throw Error(
        QStringLiteral("Impossibile leggere un valore di tipo %1 come %2.").arg(kindName(kind()), kindName(wanted)));
}

bool Value::toBoolean() const
{
    switch (kind()) {
    case ValueKind::Null:
        return false;
    case ValueKind::Boolean:
        return std::get<bool>(data_);
    case ValueKind::String: {
        const QString& text = std::get<QString>(data_);
        // Text is true or false by those words in any case, and otherwise by its number: "0.0" is
        // false and "2" is true. Anything else raises an Error.
        if (text.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
        if (const auto number = parseFloat(text.toLatin1()))
            return *number != 0;
        throw Error(QStringLiteral("'%1' non è un valore vero/falso valido").arg(text));
    }
    case ValueKind::Integer:
    case ValueKind::LargeInt:
    case ValueKind::Float:
    case ValueKind::Currency:
    case ValueKind::DateTime:
        // Numbers and date-times are true when their double value is non-zero.
        return toFloat() != 0;
    default:
        // failKind always throws, so no return follows the switch.
        failKind(ValueKind::Boolean);
    }
}

qint64 Value::toLargeInt() const
{
    switch (kind()) {
    case ValueKind::Null:
        return 0;
    case ValueKind::Boolean:
        return std::get<bool>(data_) ? 1 : 0;
    case ValueKind::Integer:
        return std::get<qint32>(data_);
    case ValueKind::LargeInt:
        return std::get<qint64>(data_);
    case ValueKind::Float:
        return roundedToLargeInt(std::get<double>(data_));
    case ValueKind::Currency:
        // A currency rounds half to even through the helper above. A date-time rounds its day
        // count.
        return roundedToLargeInt(std::get<Currency>(data_));
    case ValueKind::DateTime:
        return roundedToLargeInt(std::get<sysutils::DateTime>(data_).days());
    case ValueKind::String: {
        const QString& text = std::get<QString>(data_);
        const QByteArray latin1 = text.toLatin1();
        // Plain integer text is taken exactly first and is read as a double only otherwise. So
        // "9007199254740993" keeps its last digit, while "1.5e3" gives 1500.
        if (const auto number = parseInteger(latin1))
            return *number;
        if (const auto number = parseFloat(latin1))
            return roundedToLargeInt(*number);
        throw Error(QStringLiteral("'%1' non è un numero intero valido").arg(text));
    }
    default:
        failKind(ValueKind::LargeInt);
    }
}

qint32 Value::toInteger() const
{
    if (kind() == ValueKind::Integer)
        return std::get<qint32>(data_);
    // Containers and exceptions fail naming Integer as the wanted kind, where toLargeInt would
    // name LargeInt.
    if (kind() == ValueKind::Record || kind() == ValueKind::Array || kind() == ValueKind::DataSet ||
        kind() == ValueKind::Exception)
        failKind(ValueKind::Integer);
    const qint64 value = toLargeInt();
    // The 64-bit result must then fit 32 bits, so 3000000000 raises an Error.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw Error(QStringLiteral("%1 è fuori dall'intervallo degli interi a 32 bit").arg(value));
    return static_cast<qint32>(value);
}

double Value::toFloat() const
{
    switch (kind()) {
    case ValueKind::Null:
        return 0;
    case ValueKind::Boolean:
        return std::get<bool>(data_) ? 1 : 0;
    case ValueKind::Integer:
        return std::get<qint32>(data_);
    case ValueKind::LargeInt:
        // Above 2^53 the double may not hold every digit of the integer.
        return static_cast<double>(std::get<qint64>(data_));
    case ValueKind::Float:
        return std::get<double>(data_);
    case ValueKind::Currency:
        return std::get<Currency>(data_).toDouble();
    case ValueKind::DateTime:
        return std::get<sysutils::DateTime>(data_).days();
    case ValueKind::String: {
        const QString& text = std::get<QString>(data_);
        if (const auto number = parseFloat(text.toLatin1()))
            return *number;
        throw Error(QStringLiteral("'%1' non è un numero valido").arg(text));
    }
    default:
        failKind(ValueKind::Float);
    }
}

Currency Value::toCurrency() const
{
    switch (kind()) {
    case ValueKind::Currency:
        return std::get<Currency>(data_);
    case ValueKind::String:
        return Currency::fromString(std::get<QString>(data_));
    case ValueKind::Integer:
    case ValueKind::LargeInt: {
        const qint64 whole = toLargeInt();
        // An amount is its whole units times 10000. The limit keeps that product inside qint64, so
        // 922337203685477 passes and 922337203685478 is refused.
        constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10000;
        if (whole > limit || whole < -limit)
            throw Error(QStringLiteral("%1 è fuori dall'intervallo degli importi").arg(whole));
        return Currency::fromUnits(whole * 10000);
    }
    case ValueKind::Null:
    case ValueKind::Boolean:
    case ValueKind::Float:
    case ValueKind::DateTime:
        // Null gives 0, a Boolean 0 or 1, and the others go through their double value.
        return Currency::fromDouble(toFloat());
    default:
        failKind(ValueKind::Currency);
    }
}

QString Value::toString() const
{
    switch (kind()) {
    case ValueKind::Null:
        return QString();
    case ValueKind::Boolean:
        // Booleans are spelled "True" and "False" with capitals; toBoolean reads them back in any
        // case.
        return std::get<bool>(data_) ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::Integer:
        return QString::number(std::get<qint32>(data_));
    case ValueKind::LargeInt:
        return QString::number(std::get<qint64>(data_));
    case ValueKind::Float:
        // Floats use the same general form as the JSON writer, with "." as the separator whatever
        // the locale.
        return QString::fromLatin1(formatFloat(std::get<double>(data_), FloatForm::General));
    case ValueKind::Currency:
        return std::get<Currency>(data_).toString();
    case ValueKind::String:
        return std::get<QString>(data_);
    case ValueKind::DateTime:
        return QString::fromLatin1(formatDateTime(std::get<sysutils::DateTime>(data_)));
    default:
        failKind(ValueKind::String);
    }
}

sysutils::DateTime Value::toDateTime() const
{
    switch (kind()) {
    case ValueKind::DateTime:
        return std::get<sysutils::DateTime>(data_);
    case ValueKind::String: {
        const QString& text = std::get<QString>(data_);
        if (const auto moment = parseDateTime(text))
            return *moment;
        throw Error(QStringLiteral("'%1' non è una data e ora valida").arg(text));
    }
    case ValueKind::Null:
    case ValueKind::Integer:
    case ValueKind::LargeInt:
    case ValueKind::Float:
    case ValueKind::Currency:
        // Numbers are taken as a count of days and range-checked by dateTimeOfDays. Null gives day
        // 0.
        return dateTimeOfDays(toFloat());
    default:
        failKind(ValueKind::DateTime);
    }
}

Value Value::converted(ValueKind wanted) const
{
    // Null stays null whatever kind is wanted, and a value already of that kind is copied
    // unchanged.
    if (isNull() || kind() == wanted)
        return *this;
    switch (wanted) {
    case ValueKind::Boolean:
        return Value(toBoolean());
    case ValueKind::Integer:
        return Value(toInteger());
    case ValueKind::LargeInt:
        return Value(toLargeInt());
    case ValueKind::Float:
        return Value(toFloat());
    case ValueKind::Currency:
        return Value(toCurrency());
    case ValueKind::String:
        return Value(toString());
    case ValueKind::DateTime:
        return Value(toDateTime());
    default:
        // The container and exception kinds have no conversion, so asking for one raises an Error.
        failKind(wanted);
    }
}

QVariant Value::toVariant() const
{
    switch (kind()) {
    case ValueKind::Null:
        return QVariant();
    case ValueKind::Boolean:
        return std::get<bool>(data_);
    case ValueKind::Integer:
        return std::get<qint32>(data_);
    case ValueKind::LargeInt:
        return QVariant::fromValue(std::get<qint64>(data_));
    case ValueKind::Float:
        return std::get<double>(data_);
    case ValueKind::Currency:
        // A currency is given as its double value.
        return std::get<Currency>(data_).toDouble();
    case ValueKind::String:
        return std::get<QString>(data_);
    case ValueKind::DateTime:
        return QVariant::fromValue(std::get<sysutils::DateTime>(data_));
    default:
        // Containers and exceptions have no field form and raise an Error.
        throw Error(
            QStringLiteral("Impossibile usare un valore di tipo %1 come valore di un campo.").arg(kindName(kind())));
    }
}

const QString& Value::string() const
{
    if (kind() != ValueKind::String)
        failKind(ValueKind::String);
    return std::get<QString>(data_);
}

const Record& Value::record() const
{
    if (kind() != ValueKind::Record)
        failKind(ValueKind::Record);
    return *std::get<Box<Record>>(data_).object;
}

Record& Value::record()
{
    // Each non-const accessor reuses its const twin and its kind check, then drops const. The
    // object belongs to this value, so writing through the reference is allowed.
    return const_cast<Record&>(std::as_const(*this).record());
}

const Array& Value::array() const
{
    if (kind() != ValueKind::Array)
        failKind(ValueKind::Array);
    return *std::get<Box<Array>>(data_).object;
}

Array& Value::array()
{
    return const_cast<Array&>(std::as_const(*this).array());
}

const DataSet& Value::dataSet() const
{
    if (kind() != ValueKind::DataSet)
        failKind(ValueKind::DataSet);
    return *std::get<Box<DataSet>>(data_).object;
}

DataSet& Value::dataSet()
{
    return const_cast<DataSet&>(std::as_const(*this).dataSet());
}

const QString& Value::exceptionMessage() const
{
    if (kind() != ValueKind::Exception)
        failKind(ValueKind::Exception);
    return std::get<ExceptionText>(data_).message;
}

QString kindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Null:
        return QStringLiteral("nullo");
    case ValueKind::Boolean:
        return QStringLiteral("vero/falso");
    case ValueKind::Integer:
        return QStringLiteral("intero");
    case ValueKind::LargeInt:
        return QStringLiteral("intero a 64 bit");
    case ValueKind::Float:
        return QStringLiteral("numero decimale");
    case ValueKind::Currency:
        return QStringLiteral("importo");
    case ValueKind::String:
        return QStringLiteral("testo");
    case ValueKind::DateTime:
        return QStringLiteral("data e ora");
    case ValueKind::Record:
        return QStringLiteral("record");
    case ValueKind::Array:
        return QStringLiteral("elenco");
    case ValueKind::DataSet:
        return QStringLiteral("tabella di dati");
    case ValueKind::Exception:
        return QStringLiteral("eccezione");
    }
    // Reached only with a number outside the enumeration.
    return QString();
}

} // namespace rpc
