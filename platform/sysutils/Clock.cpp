#include "sysutils/Clock.h"

namespace sysutils {

namespace {
std::optional<DateTime> fixedNow;
}

DateTime now()
{
    return fixedNow ? *fixedNow : DateTime::fromDateTime(QDateTime::currentDateTime());
}

DateTime today()
{
    return now().dateOnly();
}

void setFixedNow(std::optional<DateTime> moment)
{
    fixedNow = moment;
}

} // namespace sysutils
