#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class MainForm;
}

// The tool's main window: import from the previous version, back up, restore, exit.
class TMainForm : public QDialog {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

private:
    void acDataImportExecute();
    void acDataBackupExecute();
    void acDataRestoreExecute();
    // Shows a command's dialog modally, centred on this window.
    void showCentred(QDialog& dialog);

    std::unique_ptr<Ui::MainForm> ui;
};
