/*
 * Converts fixed-point amounts of ten-thousandths to and from doubles and decimal text, raising
 * rpc::Error for malformed text and for values outside the 64-bit range. Text is read digit by
 * digit into an integer count, so no binary rounding enters. Written text drops trailing zeros
 * from the decimals.
 */
#include "rpc/Currency.h"

#include "rpc/Error.h"
#include "rpc/NumberText.h"

#include <cmath>
#include <limits>

namespace rpc {

namespace {

constexpr int decimals = 4;
constexpr qint64 unitsPerOne = 10000;

[[noreturn]] void failText(QStringView text)
{
    throw Error(QStringLiteral("'%1' non è un importo valido").arg(text));
}

[[noreturn]] void failRange(const QString& shown)
{
    throw Error(QStringLiteral("%1 è fuori dall'intervallo degli importi").arg(shown));
}

} // namespace

Currency Currency::fromDouble(double value)
{
    // Scales to ten-thousandths before rounding: 1.23456 gives 12345.6, which std::round makes
    // 12346 units.
    const double units = std::round(value * unitsPerOne);
    // 2^63 is the first double outside the range; the comparison also rejects NaN.
    if (!(units >= -9223372036854775808.0 && units < 9223372036854775808.0))
        failRange(describeFloat(value));
    return fromUnits(static_cast<qint64>(units));
}

Currency Currency::fromString(QStringView text)
{
    qsizetype pos = 0;
    const bool negative = pos < text.size() && text[pos] == u'-';
    if (negative)
        ++pos;
    // Accumulated as a negative count, which holds the whole range including its lowest value.
    qint64 units = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    bool roundUp = false;
    bool roundingSeen = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c == u'.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            failText(text);
        const int digit = c.unicode() - u'0';
        ++digits;
        if (inFraction) {
            // Past the fourth decimal only the first digit counts, for the rounding.
            if (fractionDigits == decimals) {
                if (!roundingSeen)
                    roundUp = digit >= 5;
                roundingSeen = true;
                continue;
            }
            ++fractionDigits;
        }
        // Division truncates toward zero, which rounds these negative bounds up, so a count at or
        // above the bound keeps units * 10 - digit at or above the lowest qint64.
        if (units < (std::numeric_limits<qint64>::min() + digit) / 10)
            failRange(text.toString());
        units = units * 10 - digit;
    }
    // A text with no digits, such as "", "-" or ".", is refused.
    if (digits == 0)
        failText(text);
    // Pads the count to exactly four decimals: "12.5" has gathered -125 and becomes -125000, later
    // negated to 125000 units.
    for (; fractionDigits < decimals; ++fractionDigits) {
        if (units < std::numeric_limits<qint64>::min() / 10)
            failRange(text.toString());
        units *= 10;
    }
    // Rounding moves the magnitude away from zero: "0.00005" has gathered 0 with roundUp set,
    // becomes -1 here and 1 unit after negation.
    if (roundUp) {
        if (units == std::numeric_limits<qint64>::min())
            failRange(text.toString());
        --units;
    }
    // The lowest count has no positive counterpart, so it is accepted only when the text had a
    // minus.
    if (!negative) {
        if (units == std::numeric_limits<qint64>::min())
            failRange(text.toString());
        units = -units;
    }
    return fromUnits(units);
}

QString Currency::toString() const
{
    // Unsigned so that the lowest value has a magnitude too.
    const quint64 magnitude = units_ < 0 ? 0 - static_cast<quint64>(units_) : static_cast<quint64>(units_);
    // 12.5 is 125000 units: 12 comes before the point, and the fraction 5000 is padded to "5000"
    // and trimmed to "5". -0.0001 gives a fraction of 1, padded to "0001".
    QString text = QString::number(magnitude / unitsPerOne);
    quint64 fraction = magnitude % unitsPerOne;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(decimals, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return units_ < 0 ? u'-' + text : text;
}

} // namespace rpc
