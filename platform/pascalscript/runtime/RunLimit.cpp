#include "pascalscript/runtime/RunLimit.h"

namespace pascalscript {

void RunLimit::start()
{
    deadline_ = limit_ > Clock::duration::zero() ? Clock::now() + limit_ : Clock::time_point::max();
    countdown_ = checksPerClockRead;
    abort_.store(false, std::memory_order_relaxed);
}

void RunLimit::checkNow()
{
    countdown_ = checksPerClockRead;
    if (abort_.load(std::memory_order_relaxed))
        throw RunStopped{StopReason::Aborted};
    if (deadline_ != Clock::time_point::max() && Clock::now() >= deadline_)
        throw RunStopped{StopReason::TimeLimit};
}

} // namespace pascalscript
