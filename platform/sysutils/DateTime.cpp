/*
 * Converts between the stored day count and Qt dates and times, counting days from dayZero and the
 * time of day as the fraction's milliseconds.
 */
#include "sysutils/DateTime.h"

#include <cmath>

namespace sysutils {

namespace {
constexpr double msPerDay = 86400000.0;
// About 2.7 million years each way: far beyond any date, far within what a day number holds.
constexpr double maxDays = 1e9;
} // namespace

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

double dayCountOf(const QVariant& value)
{
    if (value.typeId() == qMetaTypeId<DateTime>())
        return value.value<DateTime>().days();
    return value.toDouble();
}

DateTime DateTime::fromDate(const QDate& date)
{
    return DateTime(static_cast<double>(dayZero().daysTo(date)));
}

DateTime DateTime::fromDateAndTime(const QDate& date, const QTime& time)
{
    const double whole = static_cast<double>(dayZero().daysTo(date));
    // An invalid time adds nothing, so the moment is the date's midnight.
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / msPerDay : 0.0;
    // Before day zero the fraction is subtracted so the whole part still names the day: 29/12/1899
    // 06:00 gives -1 - 0.25 = -1.25.
    return DateTime(whole < 0 ? whole - fraction : whole + fraction);
}

DateTime DateTime::fromDateTime(const QDateTime& dateTime)
{
    return fromDateAndTime(dateTime.date(), dateTime.time());
}

bool DateTime::isValid() const
{
    // The comparison fails for NaN, so NaN and infinities are invalid as well as counts beyond
    // maxDays.
    return std::fabs(days_) <= maxDays;
}

QDate DateTime::date() const
{
    if (!isValid())
        return QDate();
    // Rounding to the millisecond first keeps 0.99999999999 from reading as the day before.
    const double whole = std::trunc(days_);
    const double ms = std::round(std::fabs(days_ - whole) * msPerDay);
    const qint64 extraDay = ms >= msPerDay ? (days_ < 0 ? -1 : 1) : 0;
    return dayZero().addDays(static_cast<qint64>(whole) + extraDay);
}

QTime DateTime::time() const
{
    if (!isValid())
        return QTime();
    const double whole = std::trunc(days_);
    auto ms = static_cast<qint64>(std::round(std::fabs(days_ - whole) * msPerDay));
    // A fraction that rounds to a whole day reads as midnight here, matching date(), which moves
    // on to the next day.
    if (ms >= static_cast<qint64>(msPerDay))
        ms = 0;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime DateTime::toDateTime() const
{
    return QDateTime(date(), time());
}

} // namespace sysutils
