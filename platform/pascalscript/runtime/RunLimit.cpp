/*
 * Implements the out-of-line parts of RunLimit: arming the deadline at run start, reporting time
 * left, and the periodic check that throws RunStopped.
 */
#include "pascalscript/runtime/RunLimit.h"

#include <algorithm>

namespace pascalscript {

void RunLimit::start()
{
    // A zero or negative limit sets the maximum time point, which every other method treats as
    // having no deadline.
    deadline_ = limit_ > Clock::duration::zero() ? Clock::now() + limit_ : Clock::time_point::max();
    countdown_ = checksPerClockRead;
    abort_.store(false, std::memory_order_relaxed);
}

std::chrono::milliseconds RunLimit::timeLeft() const
{
    using std::chrono::milliseconds;
    if (deadline_ == Clock::time_point::max())
        return milliseconds::zero();
    return std::max(milliseconds(1), std::chrono::duration_cast<milliseconds>(deadline_ - Clock::now()));
}

void RunLimit::checkNow()
{
    // Reloading the countdown here means the clock is read again only after another 1024 checks.
    countdown_ = checksPerClockRead;
    // An abort request is checked before the deadline, so it is reported as Aborted even when time
    // has also run out.
    if (abort_.load(std::memory_order_relaxed))
        throw RunStopped{StopReason::Aborted};
    if (deadline_ != Clock::time_point::max() && Clock::now() >= deadline_)
        throw RunStopped{StopReason::TimeLimit};
}

} // namespace pascalscript
