/*
 * Interrupts long statements through SQLite's progress handler. The handler checks a deadline that
 * starts when the object is built and is removed when the object is destroyed.
 */
#include "db/TimeLimit.h"

#include "db/Connection.h"

#include <QLocale>
#include <sqlite3.h>

namespace db {

namespace {
// Virtual-machine steps between two looks at the clock: a few microseconds of work.
constexpr int stepsBetweenChecks = 1000;
} // namespace

TimeLimit::TimeLimit(const Connection& connection, std::chrono::milliseconds limit)
    : limit_(limit)
    , deadline_(limit)
{
    // A zero or negative limit installs no handler, and the null handle_ makes the destructor do
    // nothing.
    if (limit.count() <= 0)
        return;
    handle_ = connection.handle();
    // A connection holds one progress handler, so this replaces any handler already installed.
    sqlite3_progress_handler(handle_, stepsBetweenChecks, &TimeLimit::progress, this);
}

TimeLimit::~TimeLimit()
{
    if (handle_)
        sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
}

int TimeLimit::progress(void* self)
{
    auto* limit = static_cast<TimeLimit*>(self);
    // Once expired_ is set it stays set, and every later check keeps interrupting, since a nonzero
    // return aborts the running statement.
    limit->expired_ = limit->expired_ || limit->deadline_.hasExpired();
    return limit->expired_ ? 1 : 0;
}

void TimeLimit::failIfExpired() const
{
    // The limit is shown in seconds in Italian form, e.g. 2500 ms gives "2,5".
    if (expired_)
        throw TimeoutError(QStringLiteral("La lettura dei dati non è finita entro %1 secondi ed è stata interrotta.")
                               .arg(QLocale(QLocale::Italian).toString(limit_.count() / 1000.0)));
}

} // namespace db
