/*
 * The tool's main window ties four buttons to their actions, shows each action's tooltip as a
 * balloon hint, and opens each command's dialog modally over itself. Import, backup and restore
 * each build their dialog inside runCommand. An exception thrown while building or running the
 * dialog therefore ends in the error box instead of leaving the slot. Backup and restore get the
 * tool folder fixed at construction, and backup also gets the current time.
 */
#include "dbadmin/MainForm.h"

#include "core/ProgramFolder.h"
#include "dbadmin/DataBackupForm.h"
#include "dbadmin/DataImportForm.h"
#include "dbadmin/DataRestoreForm.h"
#include "dbadmin/DbaMessages.h"
#include "sysutils/Exception.h"
#include "ui_MainForm.h"
#include "widgets/ButtonAction.h"

#include <QDateTime>
#include <QScreen>

namespace {

// A hint "title|text" shown as a balloon: the title in bold above the text.
QString balloonTip(const QString& hint)
{
    // Only the first bar splits the hint: "A|b|c" gives the title "A" and the text "b|c". Both
    // parts are HTML-escaped because the result carries markup. A hint with no bar is returned as
    // it is, unescaped.
    const qsizetype bar = hint.indexOf(u'|');
    if (bar < 0)
        return hint;
    return QStringLiteral("<b>%1</b><br>%2").arg(hint.left(bar).toHtmlEscaped(), hint.mid(bar + 1).toHtmlEscaped());
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : TMainForm(core::ProgramFolder(), parent)
{
}

TMainForm::TMainForm(const QString& toolFolder, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::MainForm>())
    , toolFolder_(toolFolder)
{
    // The images live in this static library; a program linking it registers them here.
    Q_INIT_RESOURCE(DbaResources);
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(ApplicationTitle());

    // Each button mirrors its action through bindButtonToAction, and its tooltip is the action's
    // own tooltip turned into a balloon. The close action only closes this dialog.
    const std::pair<QPushButton*, QAction*> commands[] = {
        {ui->btnDataImport, ui->acDataImport},
        {ui->btnDataBackup, ui->acDataBackup},
        {ui->btnDataRestore, ui->acDataRestore},
        {ui->btnAppClose, ui->acAppClose},
    };
    for (const auto& [button, action] : commands) {
        widgets::bindButtonToAction(button, action);
        button->setToolTip(balloonTip(action->toolTip()));
    }
    connect(ui->acDataImport, &QAction::triggered, this, &TMainForm::acDataImportExecute);
    connect(ui->acDataBackup, &QAction::triggered, this, &TMainForm::acDataBackupExecute);
    connect(ui->acDataRestore, &QAction::triggered, this, &TMainForm::acDataRestoreExecute);
    connect(ui->acAppClose, &QAction::triggered, this, &QDialog::close);

    // This runs after setupUi, so rect() already has the designed size and the window lands
    // centred on its screen's available area.
    move(screen()->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() = default;

void TMainForm::acDataImportExecute()
{
    runCommand([this] {
        TDataImportForm form;
        showCentred(form);
    });
}

void TMainForm::acDataBackupExecute()
{
    runCommand([this] {
        TDataBackupForm form(toolFolder_, QDateTime::currentDateTime());
        showCentred(form);
    });
}

void TMainForm::acDataRestoreExecute()
{
    runCommand([this] {
        TDataRestoreForm form(toolFolder_);
        showCentred(form);
    });
}

// Only std::exception is caught. Its message goes to the error box parented to this window, and
// the main window stays open.
void TMainForm::runCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        ShowErrorBox(this, sysutils::messageOf(error));
    }
}

void TMainForm::showCentred(QDialog& dialog)
{
    // The dialog's centre is aligned with this window's frame centre, then exec blocks until it
    // closes. The dialog lives on the command lambda's stack and is destroyed right after.
    dialog.move(frameGeometry().center() - dialog.rect().center());
    dialog.exec();
}
