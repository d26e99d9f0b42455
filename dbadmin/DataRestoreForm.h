#pragma once

#include "dbadmin/PathsForm.h"

// "Ripristino database": compacts a backup into a fresh copy, has the upgrade program
// bring it up to date, and only then puts it in the current database's place.
class TDataRestoreForm : public TPathsForm {
    Q_OBJECT

public:
    // toolFolder holds the proposed database and the upgrade program "Vantrel.exe".
    explicit TDataRestoreForm(const QString& toolFolder, QWidget* parent = nullptr);

    // Runs the upgrade program on aPath and waits for it without a time limit; true when
    // it ended with exit code 0.
    bool LaunchVantrel(const QString& aPath) const;

protected:
    bool execute() override;

private:
    QString toolFolder_;
};
