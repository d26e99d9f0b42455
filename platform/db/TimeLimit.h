#pragma once

#include "db/Error.h"

#include <QDeadlineTimer>
#include <chrono>

struct sqlite3;

namespace db {

class Connection;

// A reading that ran out of its time and was interrupted.
class TimeoutError : public Error {
public:
    using Error::Error;
};

// While it lives, the statements run on the connection are interrupted once the limit has
// passed; a zero limit leaves them running.
class TimeLimit {
public:
    TimeLimit(const Connection& connection, std::chrono::milliseconds limit);
    ~TimeLimit();
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

    // Runs work under the limit: an interrupted statement fails with TimeoutError.
    template <typename Work> static auto run(const Connection& connection, std::chrono::milliseconds limit, Work&& work)
    {
        const TimeLimit timeLimit(connection, limit);
        try {
            return work();
        } catch (const Error&) {
            timeLimit.failIfExpired();
            throw;
        }
    }

    // Raises TimeoutError when the limit interrupted a statement; called on a failure, to
    // tell the interruption from the engine's other faults.
    void failIfExpired() const;

private:
    static int progress(void* self);

    sqlite3* handle_ = nullptr;
    std::chrono::milliseconds limit_;
    QDeadlineTimer deadline_;
    bool expired_ = false;
};

} // namespace db
