#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <type_traits>
#include <vector>

// A line of /proc/self/status in megabytes, such as VmRSS (resident) or VmHWM (peak).
inline double statusMegabytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts the peak (VmHWM) again from the memory now in use, so that preparing the data
// does not count.
inline void resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// The median time of several runs of the action; prepare runs before each, and what the
// action returns is freed, outside the measure.
template <class Prepare, class Action> double medianSeconds(int runs, Prepare prepare, Action action)
{
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        if constexpr (std::is_void_v<decltype(action())>) {
            action();
            seconds.push_back(timer.nsecsElapsed() / 1e9);
        } else {
            [[maybe_unused]] const auto result = action();
            seconds.push_back(timer.nsecsElapsed() / 1e9);
        }
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

template <class Action> double medianSeconds(int runs, Action action)
{
    return medianSeconds(
        runs, [] {}, action);
}
