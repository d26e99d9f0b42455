// Starts the staff program's code in a new process on a database of 100 000 made-up guests
// (ORVEL_BENCH_GUESTS=1000000 for a million, or a copy of the file given as the first
// argument), offscreen, and prints the time from starting the process to the first painting
// of the main window, for a few runs, with the processor time the program took until then
// (which drifts less on a busy machine).

#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "ui/DesktopApplication.h"
#include "ui/DesktopStartup.h"
#include "ui/FMain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr char childArgument[] = "--run-program";

// Tells the parent when the main window first paints, and the processor time taken so far,
// then closes it.
class FirstPaintWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!reported_ && event->type() == QEvent::Paint && MainForm && watched == MainForm) {
            reported_ = true;
            std::printf("painted %.0f\n", processorSeconds() * 1000);
            std::fflush(stdout);
            QTimer::singleShot(0, MainForm, &QWidget::close);
        }
        return false;
    }

private:
    bool reported_ = false;
};

int runProgram(int argc, char** argv)
{
    TDesktopApplication app(argc, argv);
    FirstPaintWatcher watcher;
    app.installEventFilter(&watcher);
    return RunOrvelDesktop(app);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], childArgument) == 0)
        return runProgram(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const int guests = benchGuestCount();
    prepareBenchDatabase(folder, argc, argv, guests);
    qputenv("QT_QPA_PLATFORM", "offscreen");

    std::vector<double> times;
    std::vector<double> processorTimes;
    for (int run = 0; run < 5; ++run) {
        QProcess program;
        QElapsedTimer timer;
        timer.start();
        program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childArgument)});
        QByteArray output;
        while (!output.contains('\n') && program.waitForReadyRead(120000))
            output += program.readAllStandardOutput();
        const double milliseconds = timer.nsecsElapsed() / 1e6;
        program.waitForFinished();
        if (!output.startsWith("painted ")) {
            std::printf("the program showed no main window: %s\n", program.readAllStandardError().constData());
            return 1;
        }
        const double processorMilliseconds = output.mid(8).trimmed().toDouble();
        times.push_back(milliseconds);
        processorTimes.push_back(processorMilliseconds);
        std::printf("run %d: %.0f ms (processor %.0f ms)\n", run + 1, milliseconds, processorMilliseconds);
    }
    std::sort(times.begin(), times.end());
    std::sort(processorTimes.begin(), processorTimes.end());
    std::printf("process start to first painted main window, %d guests: median %.0f ms, processor %.0f ms (goal: "
                "under %.0f ms)\n",
                guests, times[times.size() / 2], processorTimes[processorTimes.size() / 2],
                goalAt(guests, 300, 1500));
    return 0;
}
