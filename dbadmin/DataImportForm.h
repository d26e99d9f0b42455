#pragma once

#include "dbadmin/DataImportModule.h"
#include "dbadmin/PathsForm.h"

// "Importazione dati da versione precedente": moves the facility and the guests of the
// previous version's database into a client database.
class TDataImportForm : public TPathsForm {
    Q_OBJECT

public:
    // Proposes "OrvelDesktop.mdb" in the shared-documents folder as the target; raises when
    // that folder cannot be obtained.
    explicit TDataImportForm(QWidget* parent = nullptr,
                             TDataImportModule::FormatCheck isPreviousVersionFile = db::jet::isJetFile);

protected:
    bool execute() override;

private:
    TDataImportModule::FormatCheck isPreviousVersionFile_;
};
