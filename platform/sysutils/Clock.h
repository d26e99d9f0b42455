#pragma once

#include "sysutils/DateTime.h"

#include <optional>

namespace sysutils {

// The current local date and time. Every rule that depends on the day reads it here, so
// that tests can fix the day.
DateTime now();
// Today at midnight.
DateTime today();

// Fixes what now() returns; std::nullopt gives the machine's clock back.
void setFixedNow(std::optional<DateTime> moment);

} // namespace sysutils
