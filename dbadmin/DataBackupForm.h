#pragma once

#include "dbadmin/PathsForm.h"

#include <QDateTime>

// "Backup del database": compacts a database into a new backup file.
class TDataBackupForm : public TPathsForm {
    Q_OBJECT

public:
    // Proposes the database in toolFolder and a backup file there named for now.
    TDataBackupForm(const QString& toolFolder, const QDateTime& now, QWidget* parent = nullptr);

protected:
    bool execute() override;
};
