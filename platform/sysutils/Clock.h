#pragma once

#include "sysutils/DateTime.h"

#include <functional>
#include <optional>

namespace sysutils {

// The current local date and time. Every rule that depends on the day reads it here, so
// that tests can fix the day.
DateTime now();
// Today at midnight.
DateTime today();

// Fixes what now() returns; std::nullopt gives the machine's clock back.
void setFixedNow(std::optional<DateTime> moment);
// now() asks the source instead of the machine's clock, so that a test can tell each reading
// apart; an empty source gives the clock back.
void setNowSource(std::function<DateTime()> source);

} // namespace sysutils
