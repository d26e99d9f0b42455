/*
 * Starts a run's accounting and takes charges, stopping the run once a charge would pass the
 * limit.
 */
#include "pascalscript/runtime/MemoryBudget.h"

#include "pascalscript/runtime/RunLimit.h"

namespace pascalscript {

MemoryBudget::Run::Run(MemoryBudget& budget)
    : previous_(active_)
{
    budget.used_ = 0;
    budget.peak_ = 0;
    budget.exceeded_ = false;
    // Only a budget with a limit becomes active. The one before is restored by ~Run, so runs may
    // nest.
    active_ = budget.limit_ > 0 ? &budget : nullptr;
}

void MemoryBudget::take(size_t bytes)
{
    // For example, with a limit of 1000 and 900 used, a charge of 200 finds 100 bytes of room and
    // stops the run. After that, every later charge fails.
    const auto room = static_cast<size_t>(static_cast<int64_t>(limit_) - std::min<int64_t>(used_, limit_));
    if (exceeded_ || bytes > room) {
        exceeded_ = true;
        throw RunStopped{StopReason::MemoryLimit};
    }
    used_ += static_cast<int64_t>(bytes);
    peak_ = std::max(peak_, used_);
}

} // namespace pascalscript
