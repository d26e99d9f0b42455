/*
 * Turns report values into printed text, with the decimal comma and a point between thousands
 * groups. valueText chooses by the value's type and by whether the format holds a digit
 * placeholder. Such patterns go to formatNumber, other non-empty formats to date formatting, and
 * floating-point values without a pattern to plainNumber.
 */
#include "report/ValueText.h"

#include "sysutils/DateTime.h"
#include "sysutils/DateTimeText.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr QChar decimalSeparator = u',';
constexpr QChar thousandsSeparator = u'.';

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

bool isNumberPattern(const QString& format)
{
    return std::any_of(format.begin(), format.end(), isPlaceholder);
}

// Writes the number by a pattern such as "#,##0.00" (see valueText).
QString formatNumber(double value, const QString& pattern)
{
    // The prefix ends at the first placeholder or ".", and the suffix starts after the last
    // placeholder; the digits between carry the rules. For "€ #,##0.00 kg" the prefix is "€ " and
    // the suffix " kg".
    qsizetype first = 0;
    while (first < pattern.size() && !isPlaceholder(pattern[first]) && pattern[first] != u'.')
        ++first;
    qsizetype last = pattern.size();
    while (last > first && !isPlaceholder(pattern[last - 1]))
        --last;
    const QString digits = pattern.mid(first, last - first);
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    const int minWhole = static_cast<int>(whole.count(u'0'));
    const int minDecimals = static_cast<int>(fraction.count(u'0'));
    const int maxDecimals = minDecimals + static_cast<int>(fraction.count(u'#'));
    const bool grouped = whole.contains(u',');

    // QString::number always writes "." as separator, so sectioning on it holds. For -1234.5 by
    // "#,##0.00" the steps are "1234.50", whole "1234", decimals "50" kept at two, grouped to
    // "1.234", and the result is "-1.234,50".
    QString number = QString::number(std::fabs(value), 'f', maxDecimals);
    QString integerPart = number.section(u'.', 0, 0);
    QString decimals = number.section(u'.', 1, 1);
    while (decimals.size() > minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // With no "0" in the whole part a zero integer is dropped, so 0.5 by "#.##" prints ",5". A
    // value that would print as nothing becomes "0".
    if (integerPart == u"0" && minWhole == 0)
        integerPart.clear();
    while (integerPart.size() < minWhole)
        integerPart.prepend(u'0');
    if (grouped) {
        // Inserting from the right keeps the positions still to come valid.
        for (qsizetype i = integerPart.size() - 3; i > 0; i -= 3)
            integerPart.insert(i, thousandsSeparator);
    }
    QString text = integerPart;
    if (!decimals.isEmpty())
        text += decimalSeparator + decimals;
    if (text.isEmpty())
        text = QStringLiteral("0");
    // A value rounded to zero prints without a sign.
    const bool negative =
        value < 0 && std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return pattern.left(first) + (negative ? QStringLiteral("-") : QString()) + text + pattern.mid(last);
}

QString plainNumber(double value)
{
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints "0,3".
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', decimalSeparator);
    return text;
}

} // namespace

bool isIntegral(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant& value)
{
    return isIntegral(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool isDateTime(const QVariant& value)
{
    return value.typeId() == qMetaTypeId<sysutils::DateTime>();
}

QString valueText(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (isDateTime(value)) {
        const auto moment = value.value<sysutils::DateTime>();
        // A date given no format, or a number pattern, prints in the default date-and-time form.
        return format.isEmpty() || isNumberPattern(format) ? sysutils::dateTimeToStr(moment)
                                                           : sysutils::formatDateTime(format, moment);
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return isNumberPattern(format) ? formatNumber(value.toDouble(), format) : plainNumber(value.toDouble());
    default:
        break;
    }
    // Integers use a number pattern when given one; otherwise they print by toString, without
    // grouping.
    if (isNumber(value) && isNumberPattern(format))
        return formatNumber(value.toDouble(), format);
    return value.toString();
}

} // namespace report
