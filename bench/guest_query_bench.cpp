// Opens the staff program's database module on 100 000 guests (ORVEL_BENCH_GUESTS for another
// count), then its guest data set again on its own several times, reads every field of every
// row, and prints the median times and the memory in use. An existing database given as the first argument is copied
// and used instead of a new one.

#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "data/DMSQL.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int runs = 5;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    prepareBenchDatabase(folder, argc, argv, benchGuestCount());
    const double baseline = statusMegabytes("VmRSS");

    std::unique_ptr<TDesktopSQLModule> module;
    const double moduleSeconds = medianSeconds(
        runs, [&] { module.reset(); }, [&] { module = std::make_unique<TDesktopSQLModule>(); });
    db::Query& guests = module->tblOspite;
    std::printf("database module with its lookup lists opened in %.3f s (median of %d): %d guests, %d fields\n",
                moduleSeconds, runs, guests.recordCount(), guests.fieldCount());

    // The peak while the data set is read, beyond the memory in use with it closed.
    guests.close();
    const double closedResident = statusMegabytes("VmRSS");
    resetPeakMemory();
    const double openSeconds = medianSeconds(
        runs, [&] { guests.close(); }, [&] { guests.open(); });
    const double openPeak = statusMegabytes("VmHWM") - closedResident;
    std::printf("guest data set opened in %.3f s (median of %d; target: under 0.25 s)\n", openSeconds, runs);

    // The heap the open data set holds: in use with it open, less with it closed.
    guests.close();
    const double closedHeap = heapBytesInUse();
    guests.open();
    const double openHeap = heapBytesInUse() - closedHeap;
    std::printf("memory of the open guest data set: %.2f KB a guest (goal: under 0.5 KB)\n",
                openHeap / 1024 / std::max(guests.recordCount(), 1));
    std::printf("peak resident memory while it opens: %.1f MB over the closed data set, %.1f times what it holds\n",
                openPeak, openPeak * 1024 * 1024 / std::max(openHeap, 1.0));

    const QList<db::Field*> fields = guests.fields();
    qint64 nonNull = 0;
    // Read as a grid reads them, row by row without moving the cursor.
    const double valueSeconds = medianSeconds(runs, [&] {
        for (int row = 0; row < guests.shownRowCount(); ++row) {
            for (const db::Field* field : fields)
                nonNull += guests.shownValue(row, *field).isValid() ? 1 : 0;
        }
    });
    std::printf("every value read in %.3f s (median of %d)\n", valueSeconds, runs);

    qint64 characters = 0;
    // Moving the cursor, as code that walks the guests does, and reading every value as text.
    constexpr int walked = 2000;
    const double walkSeconds = medianSeconds(runs, [&] {
        guests.first();
        for (int row = 0; row < walked && !guests.isEof(); ++row, guests.next()) {
            for (const db::Field* field : fields)
                characters += field->text().size();
        }
    });
    std::printf("cursor moved over %d rows, every value read as text, in %.3f s (median of %d): %.1f us a row\n",
                walked, walkSeconds, runs, walkSeconds * 1e6 / walked);

    std::printf("resident memory %.1f MB (peak %.1f MB, %.1f MB before the module)\n", statusMegabytes("VmRSS"),
                statusMegabytes("VmHWM"), baseline);
    return nonNull > 0 && characters > 0 ? 0 : 1;
}
