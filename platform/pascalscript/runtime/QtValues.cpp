/*
 * Converts values both ways between the script engine's Value and Qt's QVariant, so host code can
 * pass data in and read results out. valueFromQVariant chooses a script type from the variant's
 * meta type. Integers become 32-bit or 64-bit ordinals depending on whether the source type fits
 * in an int. Dates become the day-count DateTime float, byte arrays stay raw ansi bytes, and
 * anything else goes through its string form. qvariantFromValue goes the other way: it follows
 * references and narrows integers to int when their value allows.
 */
#include "pascalscript/runtime/QtValues.h"

#include "pascalscript/runtime/Arithmetic.h"
#include "pascalscript/runtime/CallContext.h"
#include "sysutils/DateTime.h"

namespace pascalscript {

Value valueFromQVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return Value::null();
    // This is tested before the switch because the host's registered DateTime type matches none of
    // the case labels. Without it, the value would reach the default and turn into text.
    if (value.metaType() == QMetaType::fromType<sysutils::DateTime>())
        return Value::floating(BaseType::DateTime, value.value<sysutils::DateTime>().days());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Value::boolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        // Every type listed here fits a signed 32-bit int, so S32 holds it without loss.
        return Value::ordinal(BaseType::S32, value.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        // UInt joins the 64-bit group because values above 2147483647 would not fit S32.
        return Value::ordinal(BaseType::S64, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Value::floating(BaseType::Double, value.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // Both a QDate and a QDateTime go through toDateTime. The result is then turned into the
        // same day count that the host DateTime type stores.
        return Value::floating(BaseType::DateTime, sysutils::DateTime::fromDateTime(value.toDateTime()).days());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // The bytes are copied with their explicit size and no decoding, so embedded zero bytes
        // are kept.
        return Value::ansiString(AnsiText(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    default:
        // Any other type goes through toString, and a type with no string conversion yields an
        // empty QString.
        return Value::ansiString(ansiFromQString(value.toString()));
    }
}

QVariant qvariantFromValue(const Value& value)
{
    switch (value.type) {
    case BaseType::Empty:
    case BaseType::Null:
        return QVariant();
    case BaseType::Bool:
        return QVariant(value.i != 0);
    case BaseType::Single:
    case BaseType::Double:
    case BaseType::Extended:
        return QVariant(static_cast<double>(value.d));
    case BaseType::DateTime:
        return QVariant::fromValue(sysutils::DateTime(static_cast<double>(value.d)));
    case BaseType::Currency:
        // Currency is held as an integer in i; currencyToFloat turns it into a floating value for
        // the host.
        return QVariant(static_cast<double>(currencyToFloat(value.i)));
    case BaseType::AnsiString:
        return QVariant(qstringFromAnsi(value.a));
    case BaseType::WideString:
    case BaseType::UnicodeString:
        return QVariant(QString::fromUtf16(value.w.data(), static_cast<qsizetype>(value.w.size())));
    case BaseType::Char:
        return QVariant(QString(QChar(static_cast<char16_t>(value.i))));
    case BaseType::WChar:
        return QVariant(QString(QChar(static_cast<char16_t>(value.i))));
    case BaseType::Ref:
        // A Ref is followed to the value it points at, and that value is converted as if passed
        // directly.
        return qvariantFromValue(*value.ref);
    default:
        // Integers and enums become int when they fit and qlonglong otherwise. For example, 5
        // gives int 5 and 3000000000 gives a qlonglong.
        if (isInteger(value.type) || value.type == BaseType::Enum)
            return value.i >= INT32_MIN && value.i <= INT32_MAX ? QVariant(static_cast<int>(value.i))
                                                                : QVariant(static_cast<qlonglong>(value.i));
        // Every other type yields an invalid QVariant, the same as Null.
        return QVariant();
    }
}

} // namespace pascalscript
