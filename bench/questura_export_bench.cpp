// Exports and stamps 100 000 guests not yet sent to the police through the staff program's
// database module, and dumps the same columns and lookups with the sqlite3 shell; prints the
// median of several runs of each, their ratio and the peak memory of the process while it
// exports. An existing database given as the first argument is copied and used instead of a new one.

#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "data/DMSQL.h"
#include "db/Statement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int runs = 7;

const char* const bareSelection = "SELECT o.ID, o.NumeroScheda, o.ProgressivoScheda, o.TipoAlloggiamentoID, "
                                  "o.DataArrivo, o.DataPartenza, o.Cognome, o.Nome, o.Sesso, o.NascitaData, "
                                  "nc.CodiceQuestura, nc.Provincia, nn.CodiceQuestura, cn.CodiceQuestura, td.Codice, "
                                  "o.DocumentoNumero, dc.CodiceQuestura, dn.CodiceQuestura "
                                  "FROM Ospite o "
                                  "LEFT JOIN Comune nc ON nc.ID = o.NascitaComuneID "
                                  "LEFT JOIN Nazione nn ON nn.ID = o.NascitaNazioneID "
                                  "LEFT JOIN Nazione cn ON cn.ID = o.CittadinanzaNazioneID "
                                  "LEFT JOIN TipoDocumento td ON td.ID = o.DocumentoTipoID "
                                  "LEFT JOIN Comune dc ON dc.ID = o.DocumentoComuneID "
                                  "LEFT JOIN Nazione dn ON dn.ID = o.DocumentoNazioneID "
                                  "WHERE o.TSInvioQuestura IS NULL ORDER BY o.NumeroScheda, o.ProgressivoScheda";

// The sqlite3 shell's dump of the selection into a file; false when the shell cannot run.
bool bareDump(const QString& database, const QString& target)
{
    QProcess shell;
    shell.setStandardOutputFile(target);
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), database});
    if (!shell.waitForStarted())
        return false;
    shell.write(bareSelection);
    shell.write(";\n");
    shell.closeWriteChannel();
    return shell.waitForFinished(-1) && shell.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    prepareBenchDatabase(folder, argc, argv, benchGuestCount());

    QElapsedTimer timer;
    timer.start();
    TDesktopSQLModule module;
    std::printf("database module opened in %.3f s (%d guests), %.1f MB in use\n", timer.nsecsElapsed() / 1e9,
                module.tblOspite.recordCount(), statusMegabytes("VmRSS"));

    const QString path = folder.filePath(QStringLiteral("export.txt"));
    QList<qint64> guests;
    for (db::Statement select(module.dbConnection, QStringLiteral("SELECT ID FROM Ospite")); select.next();)
        guests << select.value(0).toLongLong();
    const QString database = module.dbConnection.fileName();
    const QString dump = folder.filePath(QStringLiteral("dump.txt"));
    int exported = 0;
    double peak = 0;
    bool dumped = true;
    // The dump and the export take turns on the same unsent guests, so that a change in the
    // machine's load weighs on both alike.
    std::vector<Seconds> exportTimes;
    std::vector<Seconds> dumpTimes;
    resetPeakMemory();
    for (int run = 0; run < runs; ++run) {
        module.dbConnection.execute(QStringLiteral("UPDATE Ospite SET TSInvioQuestura = NULL"));
        module.tblOspite.refreshColumns({QStringLiteral("TSInvioQuestura")}, guests);
        dumpTimes.push_back(timeOf([&] { dumped = dumped && bareDump(database, dump); }));
        exportTimes.push_back(timeOf([&] {
            exported = module.OspitiSaveQuestura(path);
            peak = std::max(peak, statusMegabytes("VmHWM"));
        }));
    }
    const Seconds exportSeconds = medianOf(exportTimes);
    std::printf("%d guests exported and stamped in %.3f s, %.3f s of processor (medians of %d; target: under 1 s); "
                "file of %.1f MB\n",
                exported, exportSeconds.wall, exportSeconds.processor, runs, QFileInfo(path).size() / 1e6);
    if (dumped) {
        const Seconds dumpSeconds = medianOf(dumpTimes);
        std::printf("sqlite3 shell's dump of the same columns and lookups in %.3f s, %.3f s of processor (medians of "
                    "%d); file of %.1f MB\n",
                    dumpSeconds.wall, dumpSeconds.processor, runs, QFileInfo(dump).size() / 1e6);
        std::printf("export / dump: %.2f, in processor time %.2f (target: at most 3)\n",
                    exportSeconds.wall / dumpSeconds.wall, exportSeconds.processor / dumpSeconds.processor);
    } else {
        std::printf("no comparison: the sqlite3 shell did not run\n");
    }
    std::printf("peak memory of the process during an export: %.1f MB (target: under 250 MB)\n", peak);
    return 0;
}
