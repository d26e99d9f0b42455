#pragma once

#include "pascalscript/runtime/Locale.h"

#include <optional>
#include <string>

namespace pascalscript {

// Dates are day counts from 30/12/1899 with the time of day as the fraction; before that
// day the whole part counts back and the fraction still counts forward from midnight.
struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 7; // 1 = Sunday
};

DateParts decodeDateTime(double value);
std::optional<double> encodeDate(int year, int month, int day);
std::optional<double> encodeTime(int hour, int minute, int second, int millisecond);
// The moment of the parts; the time keeps the sign convention of dates before day zero.
double combineDateTime(double date, double time);
bool isLeapYear(int year);
int daysInMonth(int year, int month);

// FormatDateTime's pattern language.
std::string formatDateTime(const std::string& pattern, double value, const Locale& locale);
// The short date, and the long time unless the time of day is midnight.
std::string dateTimeText(double value, const Locale& locale);

// Reads a date in the order of the short date format (StrToDate); nothing when invalid.
std::optional<double> parseDate(const std::string& text, const Locale& locale);

} // namespace pascalscript
