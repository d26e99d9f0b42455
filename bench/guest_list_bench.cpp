// Opens the main window on 100 000 guests, shows the guest list, scrolls it to its end,
// filters it by surname and clears the filter, and sorts it by surname for the first time (which reads every row), and prints the time of
// each step. Runs offscreen.

#include "BenchDatabase.h"
#include "data/DMSQL.h"
#include "data/DMShared.h"
#include "ui/FMain.h"
#include "widgets/DataGrid.h"
#include "widgets/GridHeader.h"
#include "widgets/GridView.h"
#include "widgets/Look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {

double elapsedSeconds(QElapsedTimer& timer)
{
    const double seconds = timer.nsecsElapsed() / 1e9;
    timer.restart();
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    widgets::applyLook();
    QTemporaryDir folder;
    createBenchDatabase(folder, 100000);

    QElapsedTimer timer;
    timer.start();
    TDesktopSQLModule module;
    DesktopSQLModule = &module;
    TDesktopSharedModule shared;
    DesktopSharedModule = &shared;
    std::printf("database module opened on %d guests in %.3f s\n", module.tblOspite.recordCount(),
                elapsedSeconds(timer));

    {
        TMainForm form;
        form.show();
        QApplication::processEvents();
        std::printf("main window created and shown in %.3f s\n", elapsedSeconds(timer));

        auto* grid = form.findChild<widgets::DataGrid*>(QStringLiteral("grGuestDefaultView"));
        form.findChild<QTabWidget*>(QStringLiteral("pcGuests"))->setCurrentWidget(grid->parentWidget());
        QApplication::processEvents();
        std::printf("guest list shown in %.3f s\n", elapsedSeconds(timer));

        module.tblOspite.first();
        QApplication::processEvents();
        grid->view()->verticalScrollBar()->setValue(grid->view()->verticalScrollBar()->maximum());
        QApplication::processEvents();
        std::printf("list scrolled from the first to the last guest in %.3f s\n", elapsedSeconds(timer));

        // Still in grid mode: the filter row filters the data set itself.
        grid->setColumnFilter(QStringLiteral("grGuestColCognome"), QStringLiteral("ROSSI"));
        QApplication::processEvents();
        std::printf("filter Enter in grid mode, %d rows left, in %.3f s (goal: under 0.1 s)\n",
                    grid->view()->model()->rowCount(), elapsedSeconds(timer));
        grid->setColumnFilter(QStringLiteral("grGuestColCognome"), QString());
        QApplication::processEvents();
        std::printf("filter cleared in grid mode in %.3f s (goal: under 0.1 s)\n", elapsedSeconds(timer));

        grid->header()->setSortIndicator(module.tblOspite.fieldByName(QStringLiteral("Cognome")).index(),
                                         Qt::AscendingOrder);
        QApplication::processEvents();
        std::printf("first sort of %d rows by surname in %.3f s (target: under 1 s)\n",
                    grid->view()->model()->rowCount(), elapsedSeconds(timer));

        grid->header()->setSortIndicator(module.tblOspite.fieldByName(QStringLiteral("DataArrivo")).index(),
                                         Qt::DescendingOrder);
        QApplication::processEvents();
        std::printf("sort by arrival date in %.3f s\n", elapsedSeconds(timer));
    }
    DesktopSharedModule = nullptr;
    DesktopSQLModule = nullptr;
    return 0;
}
