/*
 * Sets up the shared paths form for a backup: captions, dialog titles, the success message, and a
 * proposed source and target. execute hands the two chosen paths to DataBackup.
 */
#include "dbadmin/DataBackupForm.h"

#include "dbadmin/DataFiles.h"
#include "dbadmin/DbaPaths.h"

namespace {

PathsFormSetup backupSetup(const QString& toolFolder, const QDateTime& now)
{
    PathsFormSetup setup;
    setup.caption = QStringLiteral("Backup del database");
    setup.info = QStringLiteral("Seleziona il percorso del database ZOVAR da cui esportare i dati e il file in cui "
                                "memorizzare il backup. Premi \"Esegui\" per procedere.");
    setup.sourceLabel = QStringLiteral("Percorso del database di &origine");
    setup.targetLabel = QStringLiteral("Percorso del database di &destinazione");
    setup.sourceDialogTitle = QStringLiteral("Seleziona il database da cui esportare i dati per il backup");
    setup.targetDialogTitle = QStringLiteral("Selezionare il database in cui esportare il backup dei dati");
    setup.successMessage = QStringLiteral("Backup del database effettuato con successo.");
    // The database in the tool folder, and a backup file there named from now; each dialog opens
    // on its path.
    setup.source = DefaultDatabase(toolFolder);
    setup.target = DefaultBackupFile(toolFolder, now);
    setup.sourceDialogStart = setup.source;
    setup.targetDialogStart = setup.target;
    return setup;
}

} // namespace

TDataBackupForm::TDataBackupForm(const QString& toolFolder, const QDateTime& now, QWidget* parent)
    : TPathsForm(backupSetup(toolFolder, now), parent)
{
}

bool TDataBackupForm::execute()
{
    // Returns true only when DataBackup returns; its errors propagate to the form.
    DataBackup(Source(), Target());
    return true;
}
