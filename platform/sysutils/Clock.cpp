/*
 * now() asks the replaceable source held in nowSource, or the machine's local clock when it is
 * empty; setFixedNow wraps one moment as such a source.
 */
#include "sysutils/Clock.h"

namespace sysutils {

namespace {
std::function<DateTime()> nowSource;
}

DateTime now()
{
    return nowSource ? nowSource() : DateTime::fromDateTime(QDateTime::currentDateTime());
}

DateTime today()
{
    return now().dateOnly();
}

void setFixedNow(std::optional<DateTime> moment)
{
    setNowSource(moment ? std::function<DateTime()>([moment] { return *moment; }) : nullptr);
}

void setNowSource(std::function<DateTime()> source)
{
    nowSource = std::move(source);
}

} // namespace sysutils
