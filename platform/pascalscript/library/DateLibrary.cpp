/*
 * Registers date and time routines over TDateTime values held as doubles, where Date keeps the
 * whole part of a moment and Time keeps the fraction. Conversions go through encodeDate,
 * encodeTime, combineDateTime and decodeDateTime, and the text conversions use the running
 * program's locale. EncodeDate and EncodeTime raise an exception on invalid parts, while the Try
 * variants report failure through their Boolean result.
 */
#include "pascalscript/Plugins.h"
#include "pascalscript/runtime/DateText.h"

#include <QDateTime>
#include <cmath>

namespace pascalscript {

namespace {

// Reads the local clock once, so the date and time parts come from the same instant. The encode
// results are dereferenced without a check.
double now()
{
    const QDateTime moment = QDateTime::currentDateTime();
    const QDate day = moment.date();
    const QTime time = moment.time();
    return combineDateTime(*encodeDate(day.year(), day.month(), day.day()),
                           *encodeTime(time.hour(), time.minute(), time.second(), time.msec()));
}

// When encodeDate rejects the parts, the message repeats them as given. For example, 2023, 2, 30
// would give "2023-2-30 is not a valid date specification".
double dateOf(int64_t year, int64_t month, int64_t day)
{
    const auto date = encodeDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    if (!date)
        raiseException(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day)
                       + " is not a valid date specification");
    return *date;
}

// Same check for times; the message shows hour:minute:second.millisecond.
double timeOf(int64_t hour, int64_t minute, int64_t second, int64_t millisecond)
{
    const auto time = encodeTime(static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second),
                                 static_cast<int>(millisecond));
    if (!time)
        raiseException(std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second) + "."
                       + std::to_string(millisecond) + " is not a valid time specification");
    return *time;
}

// Stores into the integer slot of a var argument, as the Word outputs of DecodeDate and DecodeTime
// need.
void setWord(Value& target, int value)
{
    target.i = value;
}

} // namespace

Plugin dateUtilsPlugin()
{
    return [](Registrar& r) {
        r.addConstant(QStringLiteral("DateDelta"), QStringLiteral("LongInt"), Value::ordinal(BaseType::S32, 693594));
        r.addConstant(QStringLiteral("SecsPerDay"), QStringLiteral("LongInt"), Value::ordinal(BaseType::S32, 86400));
        r.addFunction(QStringLiteral("function Now: TDateTime;"), [](CallContext& c) { c.returnFloat(now()); });
        // Date keeps the whole days of Now, and Time keeps the fraction. A Now of 45000.75 gives
        // Date 45000 and Time 0.75.
        r.addFunction(QStringLiteral("function Date: TDateTime;"),
                      [](CallContext& c) { c.returnFloat(std::trunc(now())); });
        r.addFunction(QStringLiteral("function Time: TDateTime;"), [](CallContext& c) {
            const double moment = now();
            c.returnFloat(moment - std::trunc(moment));
        });
        r.addFunction(QStringLiteral("function EncodeDate(Year, Month, Day: Word): TDateTime;"),
                      [](CallContext& c) { c.returnFloat(dateOf(c.intArg(0), c.intArg(1), c.intArg(2))); });
        r.addFunction(QStringLiteral("function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime;"),
                      [](CallContext& c) { c.returnFloat(timeOf(c.intArg(0), c.intArg(1), c.intArg(2), c.intArg(3))); });
        // The var Date is written only on success. On failure it keeps its old value and the
        // result is False.
        r.addFunction(QStringLiteral("function TryEncodeDate(Year, Month, Day: Word; var Date: TDateTime): Boolean;"),
                      [](CallContext& c) {
                          const auto date = encodeDate(static_cast<int>(c.intArg(0)), static_cast<int>(c.intArg(1)),
                                                       static_cast<int>(c.intArg(2)));
                          if (date)
                              c.arg(3).d = *date;
                          c.returnBool(date.has_value());
                      });
        r.addFunction(
            QStringLiteral("function TryEncodeTime(Hour, Min, Sec, MSec: Word; var Time: TDateTime): Boolean;"),
            [](CallContext& c) {
                const auto time = encodeTime(static_cast<int>(c.intArg(0)), static_cast<int>(c.intArg(1)),
                                             static_cast<int>(c.intArg(2)), static_cast<int>(c.intArg(3)));
                if (time)
                    c.arg(4).d = *time;
                c.returnBool(time.has_value());
            });
        // Both Decode routines decode the whole value and then copy out only their own parts.
        r.addFunction(
            QStringLiteral("procedure DecodeDate(const DateTime: TDateTime; var Year, Month, Day: Word);"),
            [](CallContext& c) {
                const DateParts parts = decodeDateTime(c.floatArg(0));
                setWord(c.arg(1), parts.year);
                setWord(c.arg(2), parts.month);
                setWord(c.arg(3), parts.day);
            });
        r.addFunction(
            QStringLiteral("procedure DecodeTime(const DateTime: TDateTime; var Hour, Min, Sec, MSec: Word);"),
            [](CallContext& c) {
                const DateParts parts = decodeDateTime(c.floatArg(0));
                setWord(c.arg(1), parts.hour);
                setWord(c.arg(2), parts.minute);
                setWord(c.arg(3), parts.second);
                setWord(c.arg(4), parts.millisecond);
            });
        r.addFunction(QStringLiteral("function DayOfWeek(const DateTime: TDateTime): Word;"),
                      [](CallContext& c) { c.returnInt(decodeDateTime(c.floatArg(0)).dayOfWeek); });
        // Formats with the short date format of the program's locale.
        r.addFunction(QStringLiteral("function DateToStr(D: TDateTime): string;"), [](CallContext& c) {
            const Locale& locale = c.exec().program.locale;
            c.returnAnsi(ansi(formatDateTime(locale.shortDateFormat, c.floatArg(0), locale)));
        });
        // When parseDate fails under the program locale, the exception quotes the text.
        r.addFunction(QStringLiteral("function StrToDate(const S: string): TDateTime;"), [](CallContext& c) {
            const std::string text(c.ansiArg(0).view());
            const auto date = parseDate(text, c.exec().program.locale);
            if (!date)
                raiseException("\"" + text + "\" is not a valid date format");
            c.returnFloat(*date);
        });
        r.addFunction(QStringLiteral("function FormatDateTime(const fmt: string; D: TDateTime): string;"),
                      [](CallContext& c) {
                          c.returnAnsi(ansi(formatDateTime(std::string(c.ansiArg(0).view()), c.floatArg(1),
                                                           c.exec().program.locale)));
                      });
        // Subtracts 25569 days, scales by seconds per day and rounds to the nearest second, with
        // halves going away from zero. For example, 25570.5 gives 1.5 × 86400 = 129600.
        r.addFunction(QStringLiteral("function DateTimeToUnix(D: TDateTime): Int64;"), [](CallContext& c) {
            c.returnInt(static_cast<int64_t>(std::llround((c.floatArg(0) - 25569.0) * 86400.0)));
        });
        // Inverse of DateTimeToUnix, without rounding: 129600 gives 25570.5.
        r.addFunction(QStringLiteral("function UnixToDateTime(U: Int64): TDateTime;"),
                      [](CallContext& c) { c.returnFloat(static_cast<double>(c.intArg(0)) / 86400.0 + 25569.0); });
    };
}

} // namespace pascalscript
