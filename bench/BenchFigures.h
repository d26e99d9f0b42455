#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <malloc.h>
#include <sys/resource.h>
#include <type_traits>
#include <vector>

// The number on a line of /proc/self/status, such as Threads, or VmRSS in kilobytes.
inline double statusValue(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// A line of /proc/self/status in megabytes, such as VmRSS (resident) or VmHWM (peak).
inline double statusMegabytes(const QByteArray& key)
{
    return statusValue(key) / 1024.0;
}

// Bytes of heap in use: the allocator's own count, which does not wait for memory to go back
// to the system.
inline double heapBytesInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks) + double(heap.hblkhd);
}

// Starts the peak (VmHWM) again from the memory now in use, so that preparing the data
// does not count.
inline void resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// Wall-clock seconds, and processor seconds of this process and of the child processes it
// waited for: on a busy machine the second figure drifts less.
struct Seconds {
    double wall = 0;
    double processor = 0;
};

inline double processorSeconds()
{
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) + seconds(children.ru_stime);
}

// The time of one run of the action; what it returns is freed outside the measure.
template <class Action> Seconds timeOf(Action action)
{
    QElapsedTimer timer;
    timer.start();
    const double processorStart = processorSeconds();
    Seconds seconds;
    const auto measure = [&] {
        seconds.wall = timer.nsecsElapsed() / 1e9;
        seconds.processor = processorSeconds() - processorStart;
    };
    if constexpr (std::is_void_v<decltype(action())>) {
        action();
        measure();
    } else {
        [[maybe_unused]] const auto result = action();
        measure();
    }
    return seconds;
}

// The median wall time and the median processor time of several runs.
inline Seconds medianOf(const std::vector<Seconds>& runs)
{
    std::vector<double> wall;
    std::vector<double> processor;
    for (const Seconds& run : runs) {
        wall.push_back(run.wall);
        processor.push_back(run.processor);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(processor.begin(), processor.end());
    return {wall[wall.size() / 2], processor[processor.size() / 2]};
}

// The median times of several runs of the action; prepare runs before each, outside the measure.
template <class Prepare, class Action> Seconds medianTimes(int runs, Prepare prepare, Action action)
{
    std::vector<Seconds> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        times.push_back(timeOf(action));
    }
    return medianOf(times);
}

template <class Prepare, class Action> double medianSeconds(int runs, Prepare prepare, Action action)
{
    return medianTimes(runs, prepare, action).wall;
}

template <class Action> double medianSeconds(int runs, Action action)
{
    return medianSeconds(
        runs, [] {}, action);
}
