#pragma once

#include "dbadmin/PathsForm.h"

// "Ripristino database": compacts a backup into a fresh copy, has the upgrade program
// bring it up to date, and only then writes it over the current database, which no other
// program may have open meanwhile.
class TDataRestoreForm : public TPathsForm {
    Q_OBJECT

public:
    // toolFolder holds the proposed database and the upgrade program "Vantrel.exe".
    explicit TDataRestoreForm(const QString& toolFolder, QWidget* parent = nullptr);

    // Runs the upgrade program on aPath and waits for it without a time limit; true when
    // it ended with exit code 0. Otherwise reason, when given, receives what the program
    // wrote to its error output (or how it ended).
    bool LaunchVantrel(const QString& aPath, QString* reason = nullptr) const;

protected:
    bool execute() override;

private:
    QString toolFolder_;
};
