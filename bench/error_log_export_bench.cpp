// The error windows' exports of a large refused send (20 000 validation rows), and the
// transfer dialog's progress handling of a 100 000-row guest send; prints the times.

#include "data/DMShared.h"
#include "db/MemTable.h"
#include "ui/FErrorGridLog.h"
#include "ui/FTransfer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Reaches the export without the save dialog.
class ExportingGridForm : public TErrorLogGridForm {
public:
    using TErrorLogGridForm::exportFiles;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;

    // Each row's code is the index padded to six digits, so row 42 becomes "000042-001".
    constexpr int rows = 20000;
    db::MemTable table;
    table.addFieldDef(QStringLiteral("CodiceIdentificativo"), db::FieldType::ftString, 20);
    table.addFieldDef(QStringLiteral("Validazione"), db::FieldType::ftMemo);
    table.open();
    for (int row = 0; row < rows; ++row) {
        table.append();
        table.field(0).setText(QStringLiteral("%1-001").arg(row, 6, 10, QChar(u'0')));
        table.field(1).setText(QStringLiteral("Comune di nascita non valido: città %1\r\nDocumento scaduto").arg(row));
        table.post();
    }
    ExportingGridForm form;
    // Makes one "Rifiutato" line per row, so the text log grows along with the grid.
    form.SetLog(QStringLiteral("Rifiutato\r\n").repeated(rows), 4711);
    form.SetLogData(table);
    const QString path = folder.filePath(QStringLiteral("errori.txt"));
    QElapsedTimer timer;
    timer.start();
    // Only the export is timed. The grid size is read afterwards from errori_grid.txt in the same
    // folder.
    form.exportFiles(path);
    std::printf("%d validation rows exported in %.3f s (text %.1f KB, grid %.1f MB)\n", rows, timer.elapsed() / 1000.0,
                QFileInfo(path).size() / 1e3,
                QFileInfo(folder.filePath(QStringLiteral("errori_grid.txt"))).size() / 1e6);

    TDesktopSharedModule shared;
    // The transfer form is created with the shared module installed as the global. The global is
    // cleared before return, so it is no longer set when shared is destroyed.
    DesktopSharedModule = &shared;
    TTransferForm transfer;
    transfer.show();
    constexpr int steps = 100000;
    transfer.DoMaxProgress(steps);
    bool abort = false;
    timer.restart();
    // Makes one DoProgress call per row, 100 000 calls in all, with abort left false.
    for (int step = 1; step <= steps; ++step)
        transfer.DoProgress(step, abort);
    // The total uses elapsed milliseconds, while the per-row figure uses nanoseconds divided by
    // the number of steps.
    std::printf("%d progress steps in %.3f s (%.2f µs a row)\n", steps, timer.elapsed() / 1000.0,
                timer.nsecsElapsed() / 1000.0 / steps);
    DesktopSharedModule = nullptr;
    return 0;
}
