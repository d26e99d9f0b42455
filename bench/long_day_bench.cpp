// A long day at the desk: opens and closes the guest card's print preview, the transfer dialog
// and the room dialog of the real main window, 2 000 times each (or the count given as the
// first argument, at least 250), and prints how the heap (mallinfo2), the open files, the
// threads, the windows and the time of a round change from the first rounds to the last.
// Runs offscreen.

#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "OffscreenBench.h"
#include "ModalWindows.h"
#include "data/DMSQL.h"
#include "data/DMShared.h"
#include "ui/FMain.h"
#include "widgets/Look.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int warmUpRounds = 50;
constexpr int timedRounds = 100;
// Bytes of heap an opening may leave behind and still count as flat: the heap's own noise.
constexpr double flatGoal = 100;

struct Snapshot {
    double heapBytes = 0;
    int files = 0;
    int threads = 0;
    int windows = 0;
};

Snapshot snapshot()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {heapBytesInUse(),
            int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()),
            int(statusValue("Threads")), int(QApplication::topLevelWidgets().size())};
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    QApplication app(argc, argv);
    widgets::applyLook();
    const int rounds =
        std::max(argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000, warmUpRounds + 2 * timedRounds);
    QTemporaryDir folder;
    createBenchDatabase(folder, 1000);
    TDesktopSQLModule module;
    DesktopSQLModule = &module;
    TDesktopSharedModule shared;
    DesktopSharedModule = &shared;
    bool allOpened = true;
    {
        TMainForm form;
        form.show();
        QCoreApplication::processEvents();
        QAction* print = form.findChild<QAction*>(QStringLiteral("acDataPrint"));
        QAction* transfer = form.findChild<QAction*>(QStringLiteral("acDataTransfer"));
        QToolButton* editRoom = form.findChild<QToolButton*>(QStringLiteral("btnEdCam"));
        ModalWindows windows;
        const std::function<void()> openings[] = {[print] { print->trigger(); }, [transfer] { transfer->trigger(); },
                                                  [editRoom] { editRoom->click(); }};
        // One round: each window opened by its command (the idle update having enabled it)
        // and closed as a person closes it.
        const auto round = [&] {
            for (const std::function<void()>& open : openings) {
                windows.expect(Answer::close());
                QCoreApplication::processEvents();
                open();
                allOpened = allOpened && windows.allHandled();
            }
        };
        const auto timeOfRounds = [&](int count) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < count && allOpened; ++i)
                round();
            return timer.nsecsElapsed() / 1e6 / std::max(count, 1);
        };

        timeOfRounds(warmUpRounds);
        const Snapshot first = snapshot();
        const double firstMilliseconds = timeOfRounds(timedRounds);
        timeOfRounds(std::max(0, rounds - warmUpRounds - 2 * timedRounds));
        const double lastMilliseconds = timeOfRounds(timedRounds);
        const Snapshot last = snapshot();

        const int measured = 3 * (rounds - warmUpRounds);
        const double perOpening = (last.heapBytes - first.heapBytes) / measured;
        if (!allOpened) {
            std::printf("a window did NOT open: %s\n", qPrintable(windows.unexpected().join(u' ')));
            return 1;
        }
        std::printf("%d rounds of print preview, transfer dialog and room dialog (%d openings measured after %d "
                    "rounds of warm-up)\n",
                    rounds, measured, warmUpRounds);
        std::printf("heap in use %.1f MB -> %.1f MB: %.0f bytes an opening (goal: flat, under %.0f bytes)%s\n",
                    first.heapBytes / 1048576, last.heapBytes / 1048576, perOpening, flatGoal,
                    perOpening > flatGoal ? "  MISSED" : "");
        std::printf("open files %d -> %d, threads %d -> %d, top-level windows %d -> %d\n", first.files, last.files,
                    first.threads, last.threads, first.windows, last.windows);
        std::printf("a round took %.1f ms in the first %d rounds, %.1f ms in the last %d\n", firstMilliseconds,
                    timedRounds, lastMilliseconds, timedRounds);
    }
    DesktopSharedModule = nullptr;
    DesktopSQLModule = nullptr;
    return 0;
}
