#include "dbadmin/DataRestoreForm.h"

#include "core/PathJoin.h"
#include "dbadmin/DataFiles.h"
#include "dbadmin/DbaPaths.h"
#include "sysutils/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

namespace {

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

} // namespace

TDataRestoreForm::TDataRestoreForm(const QString& toolFolder, QWidget* parent)
    : TPathsForm(restoreSetup(toolFolder), parent)
    , toolFolder_(toolFolder)
{
}

bool TDataRestoreForm::LaunchVantrel(const QString& aPath) const
{
    const QString program = core::PathJoin(toolFolder_, QStringLiteral("Vantrel.exe"));
    if (!QFileInfo(program).isFile())
        throw sysutils::Exception(QStringLiteral("Programma di aggiornamento non trovato"));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, {aPath});
    if (!process.waitForStarted(-1))
        throw sysutils::Exception(
            QStringLiteral("Impossibile avviare il programma di aggiornamento: %1").arg(process.errorString()));
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool TDataRestoreForm::execute()
{
    const QString target = Target();
    const QString temp = target + QStringLiteral(".temp");
    DataRestore(Source(), temp);
    const auto removeTemp = qScopeGuard([&temp] { QFile::remove(temp); });
    if (!LaunchVantrel(temp))
        return false;
    MoveFileOver(temp, target);
    return true;
}
