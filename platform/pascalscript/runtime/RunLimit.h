#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>

namespace pascalscript {

enum class StopReason { None, TimeLimit, MemoryLimit, Aborted };

// Thrown past every script handler (try..except cannot catch it; finally parts still run)
// when a run is stopped.
struct RunStopped {
    StopReason reason;
};

// Ends a run that goes on past its deadline or that the host asks to stop. Checked where a
// script can go on for ever: each round of a loop and each call of a script routine, and
// inside library routines whose work grows with their input (a sort, a search, a long copy),
// which spend steps of about a loop round each. The clock is read only every so many steps,
// so that tight loops stay fast.
class RunLimit {
public:
    using Clock = std::chrono::steady_clock;

    // A limit of zero: no deadline.
    void setTimeLimit(Clock::duration limit) { limit_ = limit; }
    Clock::duration timeLimit() const { return limit_; }
    // At the start of a run: the deadline counts from now, an older abort request is gone.
    void start();
    // From any thread: the run in progress stops at its next check.
    void requestAbort() { abort_.store(true, std::memory_order_relaxed); }
    // What is left of the run's time, at least a millisecond; zero without a deadline.
    std::chrono::milliseconds timeLeft() const;

    void check()
    {
        if (--countdown_ == 0)
            checkNow();
    }

    // While it lives, the library work on this thread counts towards `limit`.
    class Run {
    public:
        explicit Run(RunLimit& limit)
            : previous_(active_)
        {
            active_ = &limit;
        }
        ~Run() { active_ = previous_; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        RunLimit* previous_;
    };

    // Library work of `steps` loop rounds by the run on this thread (none outside a run): it
    // stops there as a loop does once the run is past its time.
    static void spend(size_t steps)
    {
        if (steps != 0 && active_)
            active_->use(steps);
    }
    // The steps of going through `bytes` bytes once.
    static size_t stepsFor(size_t bytes) { return bytes / bytesPerStep; }

    // While the host waits for the user (a message box), the deadline moves on with the wait.
    class Pause {
    public:
        explicit Pause(RunLimit& limit)
            : limit_(limit)
            , start_(Clock::now())
        {
        }
        ~Pause()
        {
            if (limit_.deadline_ != Clock::time_point::max())
                limit_.deadline_ += Clock::now() - start_;
        }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        RunLimit& limit_;
        Clock::time_point start_;
    };

private:
    static constexpr int checksPerClockRead = 1024;
    static constexpr size_t bytesPerStep = 64;

    void use(size_t steps)
    {
        if (steps >= static_cast<size_t>(countdown_))
            checkNow();
        else
            countdown_ -= static_cast<int>(steps);
    }
    void checkNow();

    static inline thread_local RunLimit* active_ = nullptr;

    Clock::duration limit_{};
    Clock::time_point deadline_ = Clock::time_point::max();
    int countdown_ = checksPerClockRead;
    std::atomic<bool> abort_{false};
};

} // namespace pascalscript
