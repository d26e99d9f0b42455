/*
 * Converts date-times to and from ISO text. formatDateTime writes into a fixed buffer, leaving out
 * the date for day zero and the time for midnight. parseDateTime accepts only the fixed-width
 * forms that the formatter writes. Day counts and years are kept to years 1 to 9999, and anything
 * outside raises rpc::Error.
 */
#include "rpc/DateTimeText.h"

#include "rpc/Error.h"
#include "rpc/NumberText.h"

namespace rpc {

namespace {

// 01/01/0001 and the day after 31/12/9999, as day counts.
constexpr double firstDay = -693593;
constexpr double dayAfterLast = 2958466;

// The digits at [pos, pos + count) as a number, or -1.
int digitsAt(QStringView text, qsizetype pos, int count)
{
    int value = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<QDate> parseDate(QStringView text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    // A -1 from digitsAt is an invalid month, day or time, and QDate accepts negative years, so
    // years below 1 are refused here as well.
    if (!date.isValid() || date.year() < 1)
        return std::nullopt;
    return date;
}

std::optional<QTime> parseTime(QStringView text)
{
    // Only the lengths of "hh:mm:ss" and "hh:mm:ss.zzz" pass, and the 12-character form needs its
    // dot at position 8.
    if ((text.size() != 8 && text.size() != 12) || text[2] != u':' || text[5] != u':')
        return std::nullopt;
    int milliseconds = 0;
    if (text.size() == 12) {
        if (text[8] != u'.')
            return std::nullopt;
        milliseconds = digitsAt(text, 9, 3);
    }
    const int hours = digitsAt(text, 0, 2);
    const int minutes = digitsAt(text, 3, 2);
    const int seconds = digitsAt(text, 6, 2);
    if (!QTime::isValid(hours, minutes, seconds, milliseconds))
        return std::nullopt;
    return QTime(hours, minutes, seconds, milliseconds);
}

// Writes the number zero-padded to the width and returns the end.
char* putDigits(char* out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

} // namespace

void checkDateTimeRange(sysutils::DateTime value)
{
    // The day count first: a date is computed only for counts that make one.
    if (!isDateTimeInRange(value.days()) || value.date().year() < 1 || value.date().year() > 9999)
        throw Error(
            QStringLiteral("La data e ora %1 è fuori dall'intervallo ammesso").arg(describeFloat(value.days())));
}

bool isDateTimeInRange(double days)
{
    // The bound one below firstDay keeps the fractions of the first day in range. Both ends are
    // open.
    return days > firstDay - 1 && days < dayAfterLast;
}

QByteArray formatDateTime(sysutils::DateTime value)
{
    // The date is worked out once: a request carries tens of thousands of them.
    const QDate date = isDateTimeInRange(value.days()) ? value.date() : QDate();
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // A default QDate from an out-of-range count gives year 0 here, so the value reaches
    // checkDateTimeRange, which raises.
    if (year < 1 || year > 9999)
        checkDateTimeRange(value);
    const QTime time = value.time();

    // 24 bytes hold the longest form, "yyyy-mm-ddThh:mm:ss.zzz", which is 23 characters.
    char buffer[24];
    char* end = buffer;
    // 2014-03-01 at midnight writes only the date. Day zero at midnight writes nothing at all.
    const bool hasDate = date != sysutils::dayZero();
    const bool hasTime = time.msecsSinceStartOfDay() != 0;
    if (hasDate) {
        end = putDigits(end, year, 4);
        *end++ = '-';
        end = putDigits(end, month, 2);
        *end++ = '-';
        end = putDigits(end, day, 2);
    }
    if (hasDate && hasTime)
        *end++ = 'T';
    if (hasTime) {
        end = putDigits(end, time.hour(), 2);
        *end++ = ':';
        end = putDigits(end, time.minute(), 2);
        *end++ = ':';
        end = putDigits(end, time.second(), 2);
        if (time.msec() != 0) {
            *end++ = '.';
            end = putDigits(end, time.msec(), 3);
        }
    }
    return QByteArray(buffer, end - buffer);
}

std::optional<sysutils::DateTime> parseDateTime(QStringView text)
{
    if (text.isEmpty())
        return sysutils::DateTime();
    // The combined form has at least 19 characters with the T at position 10, while a plain date
    // has exactly 10, so the two cannot be confused.
    if (text.size() >= 19 && text[10] == u'T') {
        const auto date = parseDate(text.first(10));
        const auto time = parseTime(text.sliced(11));
        if (!date || !time)
            return std::nullopt;
        return sysutils::DateTime::fromDateAndTime(*date, *time);
    }
    if (const auto date = parseDate(text))
        return sysutils::DateTime::fromDate(*date);
    if (const auto time = parseTime(text))
        return sysutils::DateTime::fromDateAndTime(sysutils::dayZero(), *time);
    return std::nullopt;
}

} // namespace rpc
