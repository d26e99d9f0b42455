// Opens the staff program on a database of guests (made-up ones, 100 000 unless
// ORVEL_BENCH_GUESTS says otherwise, or a copy of the file given as the first argument),
// prints the heap that the open guest data set takes for each guest, then runs "Nuovo" and "Duplica" on the main window several times, each from
// the click to the idle, painted window and dropped again with "Annulla", and prints the
// median times with their goals. Runs offscreen.

#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "data/DMSQL.h"
#include "data/DMShared.h"
#include "ui/FMain.h"
#include "ui/UUI.h"
#include "widgets/Look.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr int runs = 11;

// The year question is answered No: the bench times the command, not a person.
class NoAnswerer : public MessageBoxAnswerer {
public:
    bool askConfirmation(const QString&) override { return false; }
    void showInformation(const QString&) override {}
    void showError(const QString& message) override { std::printf("error: %s\n", qPrintable(message)); }
};

double heapBytes()
{
    return double(mallinfo2().uordblks);
}

// One command from its trigger to the idle window, each time after a card was saved (as at
// the desk, where a new card follows the last one saved); dropped outside the measure.
double commandSeconds(TMainForm& form, db::DataSet& guests, const char* command)
{
    QAction* action = form.findChild<QAction*>(QString::fromLatin1(command));
    QAction* cancel = form.findChild<QAction*>(QStringLiteral("acDataCancel"));
    int saved = 0;
    return medianSeconds(
        runs,
        [&] {
            cancel->trigger();
            guests.last();
            while (guests.fieldByName(QStringLiteral("TipoAlloggiamentoID")).toInt() != 16)
                guests.prior();
            guests.edit();
            guests.fieldByName(QStringLiteral("Commenti")).setText(QStringLiteral("Salvata %1").arg(++saved));
            guests.post();
            QApplication::processEvents();
        },
        [action] {
            action->trigger();
            QApplication::processEvents();
        });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    widgets::applyLook();
    QTemporaryDir folder;
    prepareBenchDatabase(folder, argc, argv, benchGuestCount());
    NoAnswerer answerer;
    SetMessageBoxAnswerer(&answerer);

    TDesktopSQLModule module;
    DesktopSQLModule = &module;
    TDesktopSharedModule shared;
    DesktopSharedModule = &shared;
    db::Query& guests = module.tblOspite;
    const int count = guests.recordCount();

    // The guest data set alone, opened again with everything else in place.
    malloc_trim(0);
    const double open = heapBytes();
    guests.close();
    malloc_trim(0);
    const double closed = heapBytes();
    guests.open();
    guests.last();
    const double reopened = heapBytes();
    const double perGuest = std::max(open - closed, reopened - closed) / std::max(count, 1);
    std::printf("open guest data set: %.0f bytes a guest on %d guests, %.1f MB in all (goal: under 512 bytes)\n",
                perGuest, count, (reopened - closed) / 1048576.0);

    {
        TMainForm form;
        form.show();
        QApplication::processEvents();
        const double newSeconds = commandSeconds(form, guests, "acDataNew");
        std::printf("\"Nuovo\" to the idle window in %.1f ms (median of %d; goal: under 20 ms, flat)\n",
                    newSeconds * 1000, runs);
        const double duplicateSeconds = commandSeconds(form, guests, "acDataDuplicate");
        std::printf("\"Duplica\" to the idle window in %.1f ms (median of %d; goal: under 20 ms, flat)\n",
                    duplicateSeconds * 1000, runs);
        form.findChild<QAction*>(QStringLiteral("acDataCancel"))->trigger();
    }
    SetMessageBoxAnswerer(nullptr);
    DesktopSharedModule = nullptr;
    DesktopSQLModule = nullptr;
    return 0;
}
