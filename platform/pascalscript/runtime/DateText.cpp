/*
 * Converts between date-time numbers and their calendar parts and text. A date-time number counts
 * days from 30/12/1899, with the time of day as its fraction. daysFromCivil and civilFromDays map
 * civil dates to days since 1970-01-01; dayZero moves that count to the 1899 origin, and firstDay
 * and lastDay bound it to 1/1/1 and 31/12/9999. decodeDateTime splits a number into DateParts, and
 * encodeDate and encodeTime build one back. Formatter walks a pattern, writing those parts with
 * the locale's names and separators, and opens the formats a pattern names by running them nested
 * up to two levels. parseDate reads numbers in the order of the locale's short date format.
 */
#include "pascalscript/runtime/DateText.h"

#include "pascalscript/runtime/RunError.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <vector>

namespace pascalscript {

namespace {

// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the end. For m = 1, doy = (153*10+2)/5 + d - 1 = 306 + d - 1, while March 1 is
    // day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    // For negative counts the era is floored by hand, because C++ division truncates toward zero.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // The internal year starts in March, so January and February move to the next year.
    year = static_cast<int>(y + (month <= 2));
}

// These are computed once at static initialization. Date value 0 is 30/12/1899, and firstDay is
// negative.
const int64_t dayZero = daysFromCivil(1899, 12, 30);
const int64_t firstDay = daysFromCivil(1, 1, 1) - dayZero;
const int64_t lastDay = daysFromCivil(9999, 12, 31) - dayZero;

std::string twoDigits(int v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

std::string fourDigits(int v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", v);
    return buffer;
}

// Whatever the process's locale says, only ASCII letters change.
char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only the text is folded to capitals, so `word` must be given in capitals.
bool startsWithNoCase(const std::string& text, size_t at, const char* word)
{
    for (size_t k = 0; word[k]; ++k)
        if (at + k >= text.size() || asciiUpper(text[at + k]) != word[k])
            return false;
    return true;
}

class Formatter {
public:
    Formatter(double value, const Locale& locale)
        : parts_(decodeDateTime(value))
        , locale_(locale)
    {
    }

    void run(const std::string& pattern, int depth)
    {
        // A pattern with an AM/PM marker writes hours from 1 to 12; a format it names (c, t,
        // ddddd...) decides that for itself.
        std::string folded;
        for (char c : pattern)
            folded += asciiUpper(c);
        // The outer flag is saved here and put back at the end, so a nested format's AM/PM choice
        // does not carry on into the rest of the outer pattern.
        const bool outerAmPm = ampm_;
        ampm_ = folded.find("AM/PM") != std::string::npos || folded.find("A/P") != std::string::npos
                || folded.find("AMPM") != std::string::npos;
        // Does the pattern write an hour followed by minutes (m after h)?
        bool lastWasHour = false;
        size_t i = 0;
        while (i < pattern.size()) {
            const char c = pattern[i];
            const char u = asciiUpper(c);
            // A run of the same letter in any case is counted as one field: "yyyy" gives count 4.
            size_t count = 1;
            while (i + count < pattern.size() && asciiUpper(pattern[i + count]) == u)
                ++count;
            if (c == '"' || c == '\'') {
                // The quoted text is copied without its quotes, and a quote that is never closed
                // copies the rest of the pattern.
                const size_t end = pattern.find(c, i + 1);
                out_ += pattern.substr(i + 1, (end == std::string::npos ? pattern.size() : end) - i - 1);
                i = end == std::string::npos ? pattern.size() : end + 1;
                continue;
            }
            switch (u) {
            case 'Y':
                // Up to two y's write the last two digits (2024 gives "24"); three or more write
                // four digits.
                out_ += count <= 2 ? twoDigits(parts_.year % 100) : fourDigits(parts_.year);
                break;
            case 'M':
                // A colon does not reset lastWasHour, so in "hh:mm" the m's are minutes, while a
                // space does reset it, so in "hh mm" they are the month.
                if (lastWasHour) {
                    out_ += count == 1 ? std::to_string(parts_.minute) : twoDigits(parts_.minute);
                } else if (count == 1) {
                    out_ += std::to_string(parts_.month);
                } else if (count == 2) {
                    out_ += twoDigits(parts_.month);
                } else if (count == 3) {
                    out_ += locale_.shortMonthNames[parts_.month - 1];
                } else {
                    out_ += locale_.longMonthNames[parts_.month - 1];
                }
                break;
            case 'D':
                if (count == 1)
                    out_ += std::to_string(parts_.day);
                else if (count == 2)
                    out_ += twoDigits(parts_.day);
                else if (count == 3)
                    out_ += locale_.shortDayNames[parts_.dayOfWeek - 1];
                else if (count == 4)
                    out_ += locale_.longDayNames[parts_.dayOfWeek - 1];
                else if (count == 5)
                    nested(locale_.shortDateFormat, depth);
                else
                    nested(locale_.longDateFormat, depth);
                break;
            case 'H':
                out_ += count == 1 ? std::to_string(hour()) : twoDigits(hour());
                break;
            case 'N':
                out_ += count == 1 ? std::to_string(parts_.minute) : twoDigits(parts_.minute);
                break;
            case 'S':
                out_ += count == 1 ? std::to_string(parts_.second) : twoDigits(parts_.second);
                break;
            case 'Z': {
                char buffer[8];
                // A single z writes the milliseconds unpadded; two or more pad them to three
                // digits.
                std::snprintf(buffer, sizeof buffer, count >= 2 ? "%03d" : "%d", parts_.millisecond);
                out_ += buffer;
                break;
            }
            case 'T':
                nested(count == 1 ? locale_.shortTimeFormat : locale_.longTimeFormat, depth);
                break;
            case 'C':
                nested(locale_.shortDateFormat, depth);
                // c adds the long time only when the time is not exactly midnight.
                if (parts_.hour || parts_.minute || parts_.second || parts_.millisecond) {
                    out_ += ' ';
                    nested(locale_.longTimeFormat, depth);
                }
                break;
            case 'F':
                nested(locale_.shortDateFormat, depth);
                out_ += ' ';
                nested(locale_.longTimeFormat, depth);
                break;
            // AMPM writes the locale's strings. AM/PM and A/P copy letters from the pattern
            // itself, in their own case, so "am/pm" at 15:00 gives "pm". count is set to the
            // marker's length, so the whole marker is consumed. Any other A stops the run with an
            // exception.
            case 'A':
                if (startsWithNoCase(pattern, i, "AMPM")) {
                    out_ += parts_.hour < 12 ? locale_.timeAmString : locale_.timePmString;
                    count = 4;
                } else if (startsWithNoCase(pattern, i, "AM/PM")) {
                    out_ += pattern.substr(parts_.hour < 12 ? i : i + 3, 2);
                    count = 5;
                } else if (startsWithNoCase(pattern, i, "A/P")) {
                    out_ += pattern.substr(parts_.hour < 12 ? i : i + 2, 1);
                    count = 3;
                } else {
                    raiseException("Illegal character in format string");
                }
                break;
            // Setting count to 1 writes one separator for each character, so "//" gives two.
            case '/':
                out_ += locale_.dateSeparator;
                count = 1;
                break;
            case ':':
                out_ += locale_.timeSeparator;
                count = 1;
                break;
            default:
                // Other characters stand for themselves, ASCII letters in capitals.
                out_.append(count, u);
                break;
            }
            // An m after an hour is minutes, whatever stands between them but a space or
            // another part of the date or time.
            if (u == 'H')
                lastWasHour = true;
            else if (std::strchr(" YMDNSZTCF", u))
                lastWasHour = false;
            i += count;
        }
        ampm_ = outerAmPm;
    }

    std::string result() const { return out_; }

private:
    int hour() const
    {
        // With AM/PM, hour 0 shows as 12, 13 as 1 and 12 as 12.
        return ampm_ ? (parts_.hour % 12 == 0 ? 12 : parts_.hour % 12) : parts_.hour;
    }
    void nested(const std::string& pattern, int depth)
    {
        // Nesting deeper than two levels writes nothing, so a locale format that names itself
        // cannot recurse without end.
        if (depth < 2)
            run(pattern, depth + 1);
    }

    DateParts parts_;
    const Locale& locale_;
    std::string out_;
    bool ampm_ = false;
};

} // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 has 0 days, so encodeDate refuses it.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

DateParts decodeDateTime(double value)
{
    DateParts parts;
    // A non-finite value, or one beyond 1e15 days, decodes to the default parts.
    if (!std::isfinite(value) || std::fabs(value) > 1e15)
        return parts;
    const double whole = std::trunc(value);
    // The sign of the fraction is dropped: -1.25 is day -1 (29/12/1899) at 06:00.
    double fraction = std::fabs(value - whole);
    int64_t ms = static_cast<int64_t>(std::llround(fraction * 86400000.0));
    int64_t days = static_cast<int64_t>(whole);
    // The time is rounded to the nearest millisecond, and a full day moves the date one day away
    // from zero: 0.9999999999 becomes day 1 at 00:00.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += value < 0 ? -1 : 1;
    }
    // Past 31/12/9999 the date stays there; before 1/1/1 it is 0/0/0.
    if (days > lastDay)
        civilFromDays(dayZero + lastDay, parts.year, parts.month, parts.day);
    else if (days >= firstDay)
        civilFromDays(dayZero + days, parts.year, parts.month, parts.day);
    else
        parts.year = parts.month = parts.day = 0;
    parts.hour = static_cast<int>(ms / 3600000);
    parts.minute = static_cast<int>(ms / 60000 % 60);
    parts.second = static_cast<int>(ms / 1000 % 60);
    parts.millisecond = static_cast<int>(ms % 1000);
    // 30/12/1899 was a Saturday.
    parts.dayOfWeek = static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
    return parts;
}

std::optional<double> encodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return static_cast<double>(daysFromCivil(year, month, day) - dayZero);
}

std::optional<double> encodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0
        || millisecond > 999)
        return std::nullopt;
    // The result is the fraction of a day: 12:00 gives 0.5.
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
}

double combineDateTime(double date, double time)
{
    // For a negative date the time is subtracted, because decoding reads the fraction by its size:
    // date -1 with time 0.25 gives -1.25, day -1 at 06:00.
    return date < 0 ? date - time : date + time;
}

std::string formatDateTime(const std::string& pattern, double value, const Locale& locale)
{
    Formatter formatter(value, locale);
    // An empty pattern is written as "c".
    formatter.run(pattern.empty() ? std::string("c") : pattern, 0);
    return formatter.result();
}

std::string dateTimeText(double value, const Locale& locale)
{
    return formatDateTime("c", value, locale);
}

std::optional<double> parseDate(const std::string& text, const Locale& locale)
{
    // The numbers in the text, in the order of the short date format's day, month and year.
    std::vector<int> numbers;
    std::vector<int> widths;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    while (i < text.size()) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        int n = 0;
        int width = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Digits past the ninth are counted in the width but not added, so a long run cannot
            // overflow n.
            if (width < 9)
                n = n * 10 + (text[i] - '0');
            ++width;
            ++i;
        }
        numbers.push_back(n);
        widths.push_back(width);
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i < text.size()) {
            // Only the locale's date separator may follow a number, spaces around it are skipped,
            // and a fourth number, a separator at the end or any other character means no date.
            if (text[i] != locale.dateSeparator || numbers.size() == 3)
                return std::nullopt;
            ++i;
            while (i < text.size() && text[i] == ' ')
                ++i;
            if (i == text.size())
                return std::nullopt;
        }
    }
    if (numbers.size() < 2)
        return std::nullopt;
    std::string order;
    for (char c : locale.shortDateFormat) {
        const char u = asciiUpper(c);
        // The order comes from the first D, M and Y in the short date format, so "yyyy/mm/dd"
        // gives "YMD". A format without all three falls back to DMY.
        if ((u == 'D' || u == 'M' || u == 'Y') && order.find(u) == std::string::npos)
            order += u;
    }
    if (order.size() != 3)
        order = "DMY";
    int day = 0, month = 0, year = 0;
    bool haveYear = false;
    size_t k = 0;
    for (char part : order) {
        // With two numbers the year is skipped and k moves only for the parts used: "5/3" under
        // DMY is day 5, month 3 of the current year.
        if (numbers.size() == 2 && part == 'Y')
            continue;
        const int n = numbers[k];
        if (part == 'D')
            day = n;
        else if (part == 'M')
            month = n;
        else {
            year = n;
            haveYear = true;
            // A year typed with one or two digits becomes 2000 to 2049 below 50 and 1950 to 1999
            // from 50: "49" gives 2049 and "50" gives 1950.
            if (widths[k] <= 2)
                year += 2000 - (year >= 50 ? 100 : 0);
        }
        ++k;
    }
    if (!haveYear) {
        // The current year.
        const auto today = std::time(nullptr);
        std::tm local{};
        localtime_r(&today, &local);
        year = local.tm_year + 1900;
    }
    // encodeDate checks the ranges, so "31/2" or a month of 13 gives no date.
    return encodeDate(year, month, day);
}

} // namespace pascalscript
