#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class MainForm;
}

// The tool's main window: import from the previous version, back up, restore, exit.
class TMainForm : public QDialog {
    Q_OBJECT

public:
    // The tool's folder is the program's own.
    explicit TMainForm(QWidget* parent = nullptr);
    explicit TMainForm(const QString& toolFolder, QWidget* parent = nullptr);
    ~TMainForm() override;

private:
    void acDataImportExecute();
    void acDataBackupExecute();
    void acDataRestoreExecute();
    // Runs a command; its failure goes to the error box.
    void runCommand(const std::function<void()>& command);
    // Shows a command's dialog modally, centred on this window.
    void showCentred(QDialog& dialog);

    std::unique_ptr<Ui::MainForm> ui;
    QString toolFolder_;
};
