/*
 * Sets up the import dialog's texts and proposed target, and on execution hands the two chosen
 * paths to TDataImportModule, which either completes the whole import or raises.
 */
#include "dbadmin/DataImportForm.h"

#include "core/DatabaseLocation.h"
#include "core/PathJoin.h"

namespace {

// The proposed target is also where the target file dialog opens.
PathsFormSetup importSetup()
{
    PathsFormSetup setup;
    setup.caption = QStringLiteral("Importazione dati da versione precedente");
    setup.info = QStringLiteral("Selezionare il percorso del database di partenza della versione precedente di ZOVAR "
                                "e il percorso del nuovo database.");
    setup.sourceLabel = QStringLiteral("Percorso del database di &origine");
    setup.targetLabel = QStringLiteral("Percorso del database di &destinazione");
    setup.sourceDialogTitle = QStringLiteral("Seleziona il database di origine per l'importazione dei dati");
    setup.targetDialogTitle =
        QStringLiteral("Seleziona il file del database ZOVAR in cui memorizzare i dati importati");
    setup.successMessage = QStringLiteral("Importazione effettuata con successo.");
    setup.target = core::PathJoin(core::CommonDataGetPath(), QStringLiteral("OrvelDesktop.mdb"));
    setup.targetDialogStart = setup.target;
    setup.blanksCount = true;
    return setup;
}

} // namespace

TDataImportForm::TDataImportForm(QWidget* parent, TDataImportModule::FormatCheck isPreviousVersionFile)
    : TPathsForm(importSetup(), parent)
    , isPreviousVersionFile_(std::move(isPreviousVersionFile))
{
}

// A failed import leaves by exception, so reaching the return means success; the guest count that
// Import returns is not used here.
bool TDataImportForm::execute()
{
    TDataImportModule module(isPreviousVersionFile_);
    module.Import(sourceText(), targetText());
    return true;
}
