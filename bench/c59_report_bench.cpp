// Lays out the built-in C/59 form of yesterday on a database of 100 000 guests (about twenty
// arriving a day, resident in municipalities all over Italy), as the C/59 dialog's print does
// before the preview opens, and prints the median time. An existing database given as the
// first argument is copied and used instead of a new one.

#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "data/DMSQL.h"
#include "reports/DMReports.h"
#include "sysutils/Clock.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    prepareBenchDatabase(folder, argc, argv, benchGuestCount());
    TDesktopSQLModule module;
    TDesktopReportModule reports;
    report::Report& c59 = reports.frxModC59;
    c59.setConnection(&module.dbConnection);
    c59.setVariable(QStringLiteral("ANumProg"), 1);
    c59.setVariable(QStringLiteral("ADay"), QVariant::fromValue(sysutils::DateTime(sysutils::today().days() - 1)));

    constexpr int runs = 5;
    std::size_t items = 0;
    const double seconds = medianSeconds(
        runs, [] {}, [&] { items = c59.prepare().pages.front().items.size(); });
    std::printf("C/59 form of yesterday laid out in %.3f s (median of %d; %zu objects on its page), "
                "%d guests\n",
                seconds, runs, items,
                module.dbConnection.scalar(QStringLiteral("SELECT COUNT(*) FROM Ospite")).toInt());
    return 0;
}
