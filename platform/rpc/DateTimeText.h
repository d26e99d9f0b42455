#pragma once

#include "sysutils/DateTime.h"

#include <QByteArray>
#include <QStringView>
#include <optional>

namespace rpc {

// Whether a day count lies in the years 1 to 9999, the moments that have a written form.
bool isDateTimeInRange(double days);

// The ISO form a date-time travels in: "" for day zero, "2014-03-01" for a whole day,
// "10:05:00" for a time of day alone, "2014-03-01T10:05:00" for both; ".250" follows the
// seconds when the milliseconds are not 0. A moment outside the years 1 to 9999 raises an error.
QByteArray formatDateTime(sysutils::DateTime value);

// Raises an error for a moment outside the years 1 to 9999.
void checkDateTimeRange(sysutils::DateTime value);

// Reads exactly the forms that formatDateTime writes; nothing for any other text.
std::optional<sysutils::DateTime> parseDateTime(QStringView text);

} // namespace rpc
