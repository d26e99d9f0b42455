/*
 * Runs the database restore: it compacts the chosen backup into a copy beside the current
 * database, has the upgrade program accept and update that copy, and only then writes it over the
 * current file. File work goes through the DataFiles functions; the upgrade program runs as a
 * child process whose error output is captured in a temporary file for the failure message.
 */
#include "dbadmin/DataRestoreForm.h"

#include "core/PathJoin.h"
#include "dbadmin/DataFiles.h"
#include "dbadmin/DbaPaths.h"
#include "db/FileUse.h"
#include "sysutils/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryFile>

namespace {

// Both the proposed target and the source dialog's starting folder come from the tool folder.
PathsFormSetup restoreSetup(const QString& toolFolder)
{
    PathsFormSetup setup;
    setup.caption = QStringLiteral("Ripristino database");
    setup.info = QStringLiteral("Seleziona il percorso del database ZOVAR in cui importare i dati precedentemente "
                                "salvati e il file di backup precedentemente generato da cui recuperarli. Premi "
                                "\"Esegui\" per procedere.");
    setup.sourceLabel = QStringLiteral("Percorso del database di &backup precedentemente salvato");
    setup.targetLabel = QStringLiteral("Percorso del database corrente di &destinazione ZOVAR");
    setup.sourceDialogTitle = QStringLiteral("Seleziona il database da cui esportare i dati per il backup");
    setup.targetDialogTitle = QStringLiteral("Selezionare il database in cui esportare il backup dei dati");
    setup.successMessage = QStringLiteral("Ripristino del database effettuato con successo.");
    setup.target = DefaultDatabase(toolFolder);
    setup.sourceDialogStart = toolFolder;
    setup.targetDialogStart = setup.target;
    return setup;
}

// What the upgrade program said about its failure, or how it ended when it said nothing.
QString upgradeFailure(const QProcess& process, QFile& errorOutput)
{
    // Reads up to four bytes per shown character, the longest UTF-8 sequence, so the byte limit
    // never cuts text under 2000 characters; the cut to 2000 QString units comes after decoding.
    constexpr qint64 shown = 2000;
    errorOutput.seek(0);
    QString said = QString::fromUtf8(errorOutput.read(shown * 4)).trimmed();
    if (said.size() > shown)
        said = said.left(shown) + QStringLiteral("…");
    if (!said.isEmpty())
        return said;
    // With nothing written, a crash is told apart from a normal exit with a non-zero code.
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("Il programma di aggiornamento si è interrotto senza indicarne il motivo.");
    return QStringLiteral("Il programma di aggiornamento è terminato con il codice %1 senza indicarne il motivo.")
        .arg(process.exitCode());
}

} // namespace

TDataRestoreForm::TDataRestoreForm(const QString& toolFolder, QWidget* parent)
    : TPathsForm(restoreSetup(toolFolder), parent)
    , toolFolder_(toolFolder)
{
}

bool TDataRestoreForm::LaunchVantrel(const QString& aPath, QString* reason) const
{
    const QString program = core::PathJoin(toolFolder_, QStringLiteral("Vantrel.exe"));
    if (!QFileInfo(program).isFile())
        throw sysutils::Exception(QStringLiteral("Programma di aggiornamento non trovato"));
    // Its reason for a refusal goes to its error output: kept in a file, so that however much
    // it writes, only the start is read.
    QTemporaryFile errorOutput;
    if (!errorOutput.open())
        throw sysutils::Exception(
            QStringLiteral("Impossibile creare un file temporaneo: %1").arg(errorOutput.errorString()));
    QProcess process;
    // With a null input the program cannot wait on console input; its normal output is discarded.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(errorOutput.fileName());
    process.start(program, {aPath});
    // -1 means no time limit on starting; a start failure is raised with Qt's reason.
    if (!process.waitForStarted(-1))
        throw sysutils::Exception(
            QStringLiteral("Impossibile avviare il programma di aggiornamento: %1").arg(process.errorString()));
    // Its result is not checked; the exit status and code below decide.
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    if (reason)
        *reason = upgradeFailure(process, errorOutput);
    return false;
}

bool TDataRestoreForm::execute()
{
    const QString target = Target();
    // Checked before the long work, and held until the copy is in place.
    const auto alone = db::FileUse::claimAlone(target);
    // The fresh copy sits beside the target under this name, which DataRestore gives its work file
    // once complete.
    const QString temp = target + QStringLiteral(".temp");
    DataRestore(Source(), temp);
    // Declared only after DataRestore succeeds, since DataRestore removes its own work file on
    // failure; from here temp and its journal files are deleted on every exit, success included.
    const auto removeTemp = qScopeGuard([&temp] { RemoveDatabaseFile(temp); });
    QString reason;
    if (!LaunchVantrel(temp, &reason))
        throw sysutils::Exception(QStringLiteral("Il database non è stato ripristinato: il programma di "
                                                 "aggiornamento non ha accettato la copia del backup.\n\n") +
                                  reason);
    // Reached only once the upgrade program accepted the copy, so any earlier failure leaves the
    // current database untouched.
    DataWriteOver(temp, target);
    return true;
}
