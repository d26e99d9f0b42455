#pragma once

#include "sysutils/DateTime.h"
#include "sysutils/FormatSettings.h"

#include <QString>
#include <optional>

namespace sysutils {

// Writes a moment by a pattern of the process-wide kind: d dd ddd dddd (day, names),
// ddddd dddddd (short, long date), m mm mmm mmmm (month, names; minutes right after an hour),
// yy yyyy, h hh, n nn, s ss, z zzz, t tt (short, long time), c (short date and, unless
// midnight, long time), "/" and ":" for the separators, quoted text as it stands. Letters
// are read without regard to case; day and month names are Italian.
QString formatDateTime(const QString& pattern, DateTime value, const FormatSettings& settings = formatSettings());

QString dateToStr(DateTime value);
QString timeToStr(DateTime value);
// The date, followed by the long time unless the time of day is midnight.
QString dateTimeToStr(DateTime value);

// Reads a date in the order of the short date format (day, month and an optional year, split
// by the date separator), optionally followed by a blank and a time (hour, minutes and
// optional seconds, split by the time separator), or a time alone. Blanks around are allowed.
std::optional<DateTime> tryStrToDateTime(const QString& text, const FormatSettings& settings = formatSettings());
// As tryStrToDateTime; raises ConvertError for a text that is no date and time.
DateTime strToDateTime(const QString& text);

} // namespace sysutils
