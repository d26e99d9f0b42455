#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class PathsForm;
}

// What one of the tool's path dialogs shows and proposes.
struct PathsFormSetup {
    QString caption;
    QString info;
    QString sourceLabel;
    QString targetLabel;
    QString sourceDialogTitle;
    QString targetDialogTitle;
    QString successMessage;
    // The initial texts of the two boxes.
    QString source;
    QString target;
    // Where each file dialog opens the first time: a file, or a folder with no name.
    QString sourceDialogStart;
    QString targetDialogStart;
    // Whether blanks alone count as a path for enabling "&Esegui".
    bool blanksCount = false;
};

// A fixed-size dialog with a source and a target database path, "&Esegui" and "C&hiudi".
// "&Esegui" runs execute(): a success shows the dialog's note and closes it; a failure shows
// the error box and leaves the dialog open with the user's paths.
class TPathsForm : public QDialog {
    Q_OBJECT

public:
    ~TPathsForm() override;

    // The paths without leading and trailing blanks.
    QString Source() const;
    QString Target() const;

protected:
    TPathsForm(const PathsFormSetup& setup, QWidget* parent);

    // The paths exactly as typed.
    QString sourceText() const;
    QString targetText() const;
    // The dialog's operation; false when it ended without success but without an error.
    virtual bool execute() = 0;

private:
    bool canRun() const;
    void updateActions();
    void selectSource();
    void selectTarget();
    void processRun();

    std::unique_ptr<Ui::PathsForm> ui;
    PathsFormSetup setup_;
};
