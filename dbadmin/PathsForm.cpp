/*
 * A base dialog that collects a source and a target database path, lets each be picked in a file
 * dialog, and runs the subclass's execute() when both are filled. The run action's enabled state
 * is recomputed on every edit of either box. processRun checks it again before running. Success
 * shows the setup's message and accepts the dialog; an exception shows the error box and leaves
 * the dialog open.
 */
#include "dbadmin/PathsForm.h"

#include "dbadmin/DbaMessages.h"
#include "sysutils/Exception.h"
#include "ui_PathsForm.h"
#include "widgets/ButtonAction.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// A file dialog on the program's databases; empty when cancelled. A target may be a file
// that does not exist yet.
QString chooseDatabaseFile(QWidget* parent, const QString& title, const QString& start, bool mustExist)
{
    QFileDialog dialog(parent, title);
    dialog.setNameFilter(QStringLiteral("File database ZOVAR (*.mdb)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A start that is a folder opens the dialog there. Otherwise the dialog opens in the file's
    // folder with its name preselected. An empty start keeps the dialog's default folder.
    const QFileInfo startInfo(start);
    if (startInfo.isDir()) {
        dialog.setDirectory(start);
    } else if (!start.isEmpty()) {
        dialog.setDirectory(startInfo.absolutePath());
        dialog.selectFile(startInfo.fileName());
    }
    // Cancel and an empty selection both give an empty string, which the callers take as "keep the
    // current path".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

TPathsForm::TPathsForm(const PathsFormSetup& setup, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::PathsForm>())
    , setup_(setup)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(setup.caption);
    ui->lblInfo->setText(setup.info);
    ui->lblSource->setText(setup.sourceLabel);
    ui->lblTarget->setText(setup.targetLabel);
    ui->edSource->setText(setup.source);
    ui->edTarget->setText(setup.target);

    widgets::bindButtonToAction(ui->btnSourceSelect, ui->acSourceSelect);
    widgets::bindButtonToAction(ui->btnTargetSelect, ui->acTargetSelect);
    widgets::bindButtonToAction(ui->btnRun, ui->acProcessRun);
    connect(ui->acSourceSelect, &QAction::triggered, this, &TPathsForm::selectSource);
    connect(ui->acTargetSelect, &QAction::triggered, this, &TPathsForm::selectTarget);
    connect(ui->acProcessRun, &QAction::triggered, this, &TPathsForm::processRun);
    connect(ui->edSource, &QLineEdit::textChanged, this, &TPathsForm::updateActions);
    connect(ui->edTarget, &QLineEdit::textChanged, this, &TPathsForm::updateActions);
    // Sets the initial enabled state from the setup's texts. The setText calls above ran before
    // textChanged was connected, so they updated nothing.
    updateActions();
}

TPathsForm::~TPathsForm() = default;

QString TPathsForm::Source() const
{
    return ui->edSource->text().trimmed();
}

QString TPathsForm::Target() const
{
    return ui->edTarget->text().trimmed();
}

QString TPathsForm::sourceText() const
{
    return ui->edSource->text();
}

QString TPathsForm::targetText() const
{
    return ui->edTarget->text();
}

bool TPathsForm::canRun() const
{
    // With blanksCount, a path of only spaces such as "  " enables the run. Otherwise it trims to
    // empty and the action stays disabled.
    if (setup_.blanksCount)
        return !sourceText().isEmpty() && !targetText().isEmpty();
    return !Source().isEmpty() && !Target().isEmpty();
}

void TPathsForm::updateActions()
{
    ui->acProcessRun->setEnabled(canRun());
}

void TPathsForm::selectSource()
{
    const QString chosen = chooseDatabaseFile(this, setup_.sourceDialogTitle, setup_.sourceDialogStart, true);
    if (chosen.isEmpty())
        return;
    // The next time, the dialog opens at the user's last choice rather than at the setup's start.
    setup_.sourceDialogStart = chosen;
    ui->edSource->setText(chosen);
}

void TPathsForm::selectTarget()
{
    const QString chosen = chooseDatabaseFile(this, setup_.targetDialogTitle, setup_.targetDialogStart, false);
    if (chosen.isEmpty())
        return;
    setup_.targetDialogStart = chosen;
    ui->edTarget->setText(chosen);
}

void TPathsForm::processRun()
{
    // Recomputed here so that a trigger cannot run on an enabled state that is out of date.
    updateActions();
    if (!ui->acProcessRun->isEnabled())
        return;
    try {
        // A false result ends quietly: no message, and the dialog stays open with its paths.
        if (!execute())
            return;
    } catch (const std::exception& error) {
        ShowErrorBox(this, sysutils::messageOf(error));
        return;
    }
    ShowInformationBox(this, setup_.successMessage);
    accept();
}
