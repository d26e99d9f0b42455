#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QTime>
#include <QVariant>
#include <compare>

namespace sysutils {

// A moment as the database stores it: days since 30/12/1899 with the time of day as the
// fraction. Before that day the whole part counts back and the fraction still counts
// forward from midnight, so -1.25 is 29/12/1899 06:00.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days)
        : days_(days)
    {
    }

    static DateTime fromDate(const QDate& date);
    static DateTime fromDateTime(const QDateTime& dateTime);
    static DateTime fromDateAndTime(const QDate& date, const QTime& time);

    constexpr double days() const { return days_; }
    // Whether the count stands for a moment at all: finite and within some million years of
    // day zero. Any other count (such as one read from a damaged file) has an invalid date
    // and time.
    bool isValid() const;
    QDate date() const;
    QTime time() const;
    QDateTime toDateTime() const;
    int year() const { return date().year(); }
    DateTime dateOnly() const { return fromDate(date()); }

    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.days_ <=> b.days_; }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.days_ == b.days_; }

private:
    double days_ = 0;
};

// Day zero of the stored count.
QDate dayZero();

// The day count of a value as fields and the database give it: a DateTime or a number; an
// empty value counts as day zero.
double dayCountOf(const QVariant& value);

} // namespace sysutils

Q_DECLARE_METATYPE(sysutils::DateTime)
