// Drives the guest list of the real main window as a person does, on 100 000 made-up guests
// (ORVEL_BENCH_GUESTS=1000000 for a million): shows the list, filters it in grid mode by
// typing into the filter row and pressing Enter, clears the filter, sorts it by a click on a
// caption (first and later sorts, on a column sorted before and on a new one), filters and
// clears it again once sorted. Each figure is timed from the gesture to the list painted and
// the program idle, and printed with its goal. Runs offscreen.

#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "OffscreenBench.h"
#include "UserGestures.h"
#include "data/DMSQL.h"
#include "data/DMShared.h"
#include "ui/FMain.h"
#include "widgets/Look.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Fewer at a million, where each gesture may go through every row.
int runsFor(int guests)
{
    return guests >= 1000000 ? 3 : 5;
}

// A gesture after which nothing painted has a negative time.
void printFigure(const char* what, double seconds, double goal = 0)
{
    if (seconds < 0) {
        std::printf("%-52s the list did NOT paint\n", what);
        return;
    }
    std::printf("%-52s %8.3f s", what, seconds);
    if (goal > 0)
        std::printf("   (goal: under %.2g s)%s", goal, seconds > goal ? "  MISSED" : "");
    std::printf("\n");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    QApplication app(argc, argv);
    widgets::applyLook();
    const int guests = benchGuestCount();
    QTemporaryDir folder;
    createBenchDatabase(folder, guests);
    const int runs = runsFor(guests);
    std::printf("guest list of the main window, %d guests, from the gesture to the painted idle window\n", guests);

    QElapsedTimer timer;
    timer.start();
    TDesktopSQLModule module;
    DesktopSQLModule = &module;
    TDesktopSharedModule shared;
    DesktopSharedModule = &shared;
    printFigure("database module opened", timer.nsecsElapsed() / 1e9);
    {
        TMainForm form;
        timer.restart();
        form.show();
        QCoreApplication::processEvents();
        printFigure("main window shown", timer.nsecsElapsed() / 1e9);

        auto* grid = form.findChild<widgets::DataGrid*>(QStringLiteral("grGuestDefaultView"));
        PaintWatcher list(grid->view()->viewport());
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("pcGuests"));
        printFigure("guest list shown (tab clicked)",
                    secondsToPaintedIdle(list, [&] { clickTab(*pages, grid->parentWidget()); }));

        // The list opens on its last row.
        QScrollBar* scroll = grid->view()->verticalScrollBar();
        printFigure("list moved to its first row (Ctrl+Home)", secondsToPaintedIdle(list, [&] {
                        QTest::keyClick(grid->view(), Qt::Key_Home, Qt::ControlModifier);
                    }));
        printFigure("list moved to its last row (Ctrl+End)", secondsToPaintedIdle(list, [&] {
                        QTest::keyClick(grid->view(), Qt::Key_End, Qt::ControlModifier);
                    }));
        if (scroll->value() != scroll->maximum())
            std::printf("  (the list did not reach its end)\n");

        const int surname = module.tblOspite.fieldByName(QStringLiteral("Cognome")).index();
        const int arrival = module.tblOspite.fieldByName(QStringLiteral("DataArrivo")).index();
        const auto rowsShown = [grid] { return grid->view()->model()->rowCount(); };
        const auto filterAndClear = [&](std::vector<double>& enter, std::vector<double>& clear) {
            QLineEdit* editor = typeFilter(*grid, surname, QStringLiteral("ROSSI"));
            enter.push_back(secondsToPaintedIdle(list, [&] { QTest::keyClick(editor, Qt::Key_Return); }));
            const int filtered = rowsShown();
            editor = typeFilter(*grid, surname, QString());
            clear.push_back(secondsToPaintedIdle(list, [&] { QTest::keyClick(editor, Qt::Key_Return); }));
            if (filtered >= rowsShown() || rowsShown() != guests)
                std::printf("  (the filter showed %d rows, then %d)\n", filtered, rowsShown());
        };

        std::vector<double> enter;
        std::vector<double> clear;
        for (int run = 0; run < runs; ++run)
            filterAndClear(enter, clear);
        const double listGoal = 0.1;
        printFigure("filter row Enter in grid mode (median)", median(enter), listGoal);
        printFigure("filter cleared in grid mode (median)", median(clear), listGoal);

        printFigure("first sort, click on \"Cognome\"",
                    secondsToPaintedIdle(list, [&] { clickCaption(*grid, surname); }), goalAt(guests, 0.1, 1.0));
        std::vector<double> later;
        for (int run = 0; run < runs; ++run)
            later.push_back(secondsToPaintedIdle(list, [&] { clickCaption(*grid, run % 2 ? surname : arrival); }));
        printFigure("later sort, click on another caption (median)", median(later), listGoal);
        // The keys of the last columns sorted by are kept: a column not sorted by before takes its own.
        const int birth = module.tblOspite.fieldByName(QStringLiteral("NascitaData")).index();
        printFigure("later sort by a caption not clicked before",
                    secondsToPaintedIdle(list, [&] { clickCaption(*grid, birth); }), listGoal);

        enter.clear();
        clear.clear();
        for (int run = 0; run < runs; ++run)
            filterAndClear(enter, clear);
        printFigure("filter row Enter after a sort (median)", median(enter));
        printFigure("filter cleared after a sort (median)", median(clear), listGoal);
    }
    DesktopSharedModule = nullptr;
    DesktopSQLModule = nullptr;
    return 0;
}
