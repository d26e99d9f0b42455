/*
 * Formats day-count moments by pattern and reads typed dates and times back, with separators and
 * formats from FormatSettings and Italian day and month names. Formatter walks a pattern once,
 * copying quoted text and separators and passing each run of one letter to writeToken, which may
 * expand a run into another whole format by calling write again. Parsing splits the text into a
 * date word and a time word, reads each as separated numbers and places day, month and year in the
 * order of the short date format.
 */
#include "sysutils/DateTimeText.h"

#include "sysutils/Exception.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace sysutils {

namespace {

const QLocale& italian()
{
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

// The decimal digits of a value with zeros in front up to the width.
QString padded(int value, int width)
{
    if (value < 0)
        return u'-' + padded(-value, width);
    // Twelve slots hold the ten digits of the largest int; the count limit keeps the loop within
    // them.
    char16_t digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 12);
    // The width is a minimum: padded(7, 2) is "07" and padded(123, 2) stays "123".
    QString text(std::max(count, width), u'0');
    for (int i = 0; i < count; ++i)
        text[text.size() - 1 - i] = QChar(digits[i]);
    return text;
}

qsizetype runLength(const QString& pattern, qsizetype from)
{
    // Case is ignored, so "dD" is one run of two while "ddmm" is two runs.
    const QChar letter = pattern[from].toLower();
    qsizetype end = from;
    while (end < pattern.size() && pattern[end].toLower() == letter)
        ++end;
    return end - from;
}

class Formatter {
public:
    Formatter(const FormatSettings& settings, DateTime value)
        : settings_(settings)
        , date_(value.date())
        , time_(value.time())
    {
    }

    void write(const QString& pattern)
    {
        qsizetype i = 0;
        while (i < pattern.size()) {
            const QChar c = pattern[i];
            if (c == u'"' || c == u'\'') {
                const qsizetype close = pattern.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? pattern.size() : close;
                out_ += pattern.mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            if (c == u'/') {
                out_ += settings_.dateSeparator;
                ++i;
                continue;
            }
            if (c == u':') {
                out_ += settings_.timeSeparator;
                ++i;
                continue;
            }
            if (!c.isLetter()) {
                out_ += c;
                ++i;
                continue;
            }
            const qsizetype count = runLength(pattern, i);
            // The letter is lowercased, so "HH" and "hh" mean the same; the run as written is
            // passed along for letters that are not tokens.
            writeToken(c.toLower().toLatin1(), static_cast<int>(count), pattern.mid(i, count));
            i += count;
        }
    }

    QString result() const { return out_; }

private:
    void writeToken(char letter, int count, const QString& literal)
    {
        // Only tokens update lastToken_, so in "hh:mm" the colon leaves 'h' as the previous token
        // and "mm" reads as minutes.
        const char previous = lastToken_;
        lastToken_ = letter;
        switch (letter) {
        case 'c':
            write(settings_.shortDateFormat);
            // The time follows only when it is not midnight, so a bare date prints without
            // "00:00:00".
            if (time_.msecsSinceStartOfDay() != 0) {
                out_ += u' ';
                write(settings_.longTimeFormat);
            }
            return;
        case 'd':
            // One or two letters give the padded day, three and four the short and long Italian
            // weekday, five the short date format and six or more the long one.
            if (count == 1 || count == 2)
                out_ += padded(date_.day(), count);
            else if (count == 3)
                out_ += italian().dayName(date_.dayOfWeek(), QLocale::ShortFormat);
            else if (count == 4)
                out_ += italian().dayName(date_.dayOfWeek(), QLocale::LongFormat);
            else if (count == 5)
                write(settings_.shortDateFormat);
            else
                write(settings_.longDateFormat);
            return;
        case 'm':
            if (previous == 'h') {
                out_ += padded(time_.minute(), count >= 2 ? 2 : 1);
                lastToken_ = 'n';
            } else if (count <= 2) {
                out_ += padded(date_.month(), count);
            } else if (count == 3) {
                out_ += italian().monthName(date_.month(), QLocale::ShortFormat);
            } else {
                out_ += italian().monthName(date_.month(), QLocale::LongFormat);
            }
            return;
        case 'y':
            // Up to two letters give the year modulo 100 on two digits, any longer run all four.
            out_ += count <= 2 ? padded(date_.year() % 100, 2) : padded(date_.year(), 4);
            return;
        case 'h':
            out_ += padded(time_.hour(), count >= 2 ? 2 : 1);
            return;
        case 'n':
            out_ += padded(time_.minute(), count >= 2 ? 2 : 1);
            return;
        case 's':
            out_ += padded(time_.second(), count >= 2 ? 2 : 1);
            return;
        case 'z':
            // Milliseconds have two widths only: three digits for "zzz" or more, unpadded
            // otherwise.
            out_ += padded(time_.msec(), count >= 3 ? 3 : 1);
            return;
        case 't':
            write(count == 1 ? settings_.shortTimeFormat : settings_.longTimeFormat);
            return;
        default:
            // Other letters, such as "a" or "x", are copied as they stand in the pattern.
            out_ += literal;
            return;
        }
    }

    const FormatSettings& settings_;
    const QDate date_;
    const QTime time_;
    QString out_;
    char lastToken_ = 0;
};

// Reads "n" or "n<sep>n..." of unsigned decimal numbers; empty when any part is not one.
std::optional<QList<int>> numbers(const QString& text, QChar separator, int maxParts)
{
    const QStringList parts = text.split(separator);
    // Too many parts, an empty part (as in "1//2") or a part longer than four digits refuses the
    // whole text.
    if (parts.size() > maxParts)
        return std::nullopt;
    QList<int> values;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 4)
            return std::nullopt;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
        values << part.toInt();
    }
    return values;
}

// Order of day, month and year in the short date format, as the letters "dmy".
QString dateOrder(const QString& shortDateFormat)
{
    QString order;
    for (QChar c : shortDateFormat.toLower()) {
        if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c))
            order += c;
    }
    // The first d, m and y in the format set the order; a format lacking any of the three falls
    // back to day, month, year.
    return order.size() == 3 ? order : QStringLiteral("dmy");
}

// A year written with one or two digits falls within fifty years of the current one.
int expandYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    // Two digits become the year at or after the threshold within the next century: with a
    // threshold of 1974, "05" gives 1905 + 100 = 2005 and "80" stays 1980.
    const int threshold = QDate::currentDate().year() - 50;
    int expanded = threshold / 100 * 100 + year;
    if (expanded < threshold)
        expanded += 100;
    return expanded;
}

std::optional<QDate> readDate(const QString& text, const FormatSettings& settings)
{
    const auto parts = numbers(text, settings.dateSeparator, 3);
    if (!parts || parts->size() < 2)
        return std::nullopt;
    // The written parts show how many digits the year had, since "05" and "0005" read as the same
    // number.
    const QStringList written = text.split(settings.dateSeparator);
    QString order = dateOrder(settings.shortDateFormat);
    int day = 0;
    int month = 0;
    int year = QDate::currentDate().year();
    // With two parts the year is dropped from the order and the current year stays.
    if (parts->size() == 2)
        order.remove(u'y');
    for (qsizetype i = 0; i < order.size(); ++i) {
        const int value = parts->at(i);
        if (order[i] == u'd')
            day = value;
        else if (order[i] == u'm')
            month = value;
        else
            year = expandYear(value, written[i].size());
    }
    // QDate rejects impossible days such as 31/02, which makes the whole text unreadable.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> readTime(const QString& text, const FormatSettings& settings)
{
    const auto parts = numbers(text, settings.timeSeparator, 3);
    if (!parts || parts->size() < 2)
        return std::nullopt;
    // Seconds default to zero; QTime refuses values such as 24:00.
    const QTime time(parts->at(0), parts->at(1), parts->size() > 2 ? parts->at(2) : 0);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

QString formatDateTime(const QString& pattern, DateTime value, const FormatSettings& settings)
{
    Formatter formatter(settings, value);
    formatter.write(pattern);
    return formatter.result();
}

QString dateToStr(DateTime value)
{
    return formatDateTime(formatSettings().shortDateFormat, value);
}

QString timeToStr(DateTime value)
{
    return formatDateTime(formatSettings().longTimeFormat, value);
}

QString dateTimeToStr(DateTime value)
{
    return formatDateTime(QStringLiteral("c"), value);
}

std::optional<DateTime> tryStrToDateTime(const QString& text, const FormatSettings& settings)
{
    // Runs of whitespace collapse first, so the text must hold one or two words: a date, a time,
    // or a date then a time.
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 2)
        return std::nullopt;
    // A single word without the date separator is read as a time on day zero, so "10:30" gives the
    // fraction 0.4375 alone.
    if (words.size() == 1 && !words[0].contains(settings.dateSeparator)) {
        const auto time = readTime(words[0], settings);
        if (!time)
            return std::nullopt;
        return DateTime::fromDateAndTime(dayZero(), *time);
    }
    const auto date = readDate(words[0], settings);
    if (!date)
        return std::nullopt;
    // A date alone is its midnight.
    if (words.size() == 1)
        return DateTime::fromDate(*date);
    const auto time = readTime(words[1], settings);
    if (!time)
        return std::nullopt;
    return DateTime::fromDateAndTime(*date, *time);
}

DateTime strToDateTime(const QString& text)
{
    const auto value = tryStrToDateTime(text);
    if (!value)
        throw ConvertError(QStringLiteral("'%1' non è una data e ora valida").arg(text));
    return *value;
}

} // namespace sysutils
