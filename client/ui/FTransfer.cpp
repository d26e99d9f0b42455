/*
 * Offers four transfer operations, chosen with exclusive radio buttons: send guests to the
 * Provincia, send them from a text file, send the consistency form, or save a Questura file in a
 * chosen folder. alDialogUpdate keeps the options and the execute action enabled to match the
 * current choice and paths. acTransferExecuteExecute runs the chosen operation and closes the
 * dialog only on success. SendGuests connects the data module's progress callbacks to the bar for
 * the length of one send. The cancel action cancels a server wait, flags an abort for a running
 * send, or closes the dialog, in that order.
 */
#include "ui/FTransfer.h"

#include "FViewHtml.h"
#include "core/PathJoin.h"
#include "data/DMSQL.h"
#include "data/DMShared.h"
#include "data/Features.h"
#include "data/UDMClient.h"
#include "sysutils/Clock.h"
#include "sysutils/DateTimeText.h"
#include "sysutils/Exception.h"
#include "ui/DMResources.h"
#include "ui/FErrorGridLog.h"
#include "ui/FErrorLog.h"
#include "ui/UUI.h"
#include "ui_FTransfer.h"
#include "widgets/ButtonAction.h"
#include "widgets/Look.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileDialog>
#include <QMouseEvent>
#include <algorithm>

namespace {

// The picker button at the left of a path edit.
QAction* addPicker(QLineEdit* edit, const QIcon& icon)
{
    QAction* picker = edit->addAction(icon, QLineEdit::LeadingPosition);
    picker->setToolTip(QStringLiteral("Seleziona il percorso del file in cui salvare i dati"));
    return picker;
}

} // namespace

TTransferForm::TTransferForm(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TTransferForm>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    setFont(widgets::windowFont());
    // A button group parented to the dialog makes the four options exclusive, so exactly one can
    // be checked at a time.
    auto* options = new QButtonGroup(this);
    for (QAbstractButton* option : {ui->rbProvincia, ui->rbProvinciaFile, ui->rbProvinciaConsistenza, ui->rbQuestura})
        options->addButton(option);

    widgets::bindButtonToAction(ui->btTransferExecute, ui->acTransferExecute);
    widgets::bindButtonToAction(ui->btTransferCancel, ui->acTransferCancel);
    alDialog.setUpdate([this] { alDialogUpdate(); });
    alDialog.addAction(ui->acTransferExecute, [this] { acTransferExecuteExecute(); });
    alDialog.addAction(ui->acTransferCancel, [this] { acTransferCancelExecute(); });

    // The Provincia picker chooses an existing file and the Questura picker chooses a folder.
    connect(addPicker(ui->edProvinciaPath, widgets::themeIcon(QStringLiteral("document-open"))), &QAction::triggered,
            this, &TTransferForm::SelectProvinciaPath);
    connect(addPicker(ui->edQuesturaPath, widgets::themeIcon(QStringLiteral("folder-open"))), &QAction::triggered, this,
            &TTransferForm::SelectQuesturaPath);
    ui->edProvinciaPath->installEventFilter(this);
    ui->edQuesturaPath->installEventFilter(this);

    // Built once and owned by the dialog, unlike the Questura picker, which is made anew on every
    // use.
    otfProvincia = new QFileDialog(
        this, QStringLiteral("Seleziona il file da cui importare il tracciato record per l'invio alla Provincia"));
    otfProvincia->setObjectName(QStringLiteral("otfProvincia"));
    otfProvincia->setAcceptMode(QFileDialog::AcceptOpen);
    otfProvincia->setFileMode(QFileDialog::ExistingFile);
    otfProvincia->setNameFilter(QStringLiteral("Tracciato in formato testo (.txt) (*.txt)"));
    otfProvincia->setOption(QFileDialog::HideNameFilterDetails);
    otfProvincia->setDefaultSuffix(QStringLiteral("txt"));

    // When the configuration disables the Provincia, alDialogUpdate disables both Provincia
    // options, so Questura is checked instead.
    if (DesktopSharedModule->ConfigDisableProvincia())
        ui->rbQuestura->setChecked(true);
    else
        ui->rbProvincia->setChecked(true);
    // The consistency option appears only when the CONSISTENZA feature switch is on, and it is off
    // by default.
    ui->rbProvinciaConsistenza->setVisible(ReadFeatureSwitch(QStringLiteral("CONSISTENZA"), false));
    // One update pass now, so the enabled states match the initial choice from the start.
    alDialog.update();
}

TTransferForm::~TTransferForm() = default;

QString TTransferForm::GetProvinciaPath() const
{
    return ui->edProvinciaPath->text();
}

QString TTransferForm::GetQuesturaFileName() const
{
    // The file goes into the chosen folder and is named from the current time in the given pattern
    // plus .txt; two saves within the same second get the same name.
    return core::PathJoin(ui->edQuesturaPath->text(),
                          sysutils::formatDateTime(QStringLiteral("yyyymmdd_hhnnss"), sysutils::now()) +
                              QStringLiteral(".txt"));
}

void TTransferForm::DoMaxProgress(int aMax)
{
    // Qt draws a bar of range 0 to 0 as busy; with nothing to do the bar stays empty instead.
    ui->ProgressBar1->setMaximum(std::max(aMax, 1));
}

void TTransferForm::DoProgress(int, bool& aAbort)
{
    // Each call advances the bar by one, whatever index it is given.
    ui->ProgressBar1->setValue(ui->ProgressBar1->value() + 1);
    // Every tenth step the window repaints and sees a click on "A&nnulla".
    if (ui->ProgressBar1->value() % 10 == 0)
        QCoreApplication::processEvents();
    // FAbortOp is raised by the cancel action during processEvents and is handed back through
    // aAbort.
    if (FAbortOp)
        aAbort = true;
}

void TTransferForm::alDialogUpdate()
{
    const bool provinciaAllowed = !DesktopSharedModule->ConfigDisableProvincia();
    ui->rbProvincia->setEnabled(provinciaAllowed);
    ui->rbProvinciaFile->setEnabled(provinciaAllowed);
    // Only the two file-based options need a path before Execute is enabled; the Provincia send
    // and the consistency send need none.
    ui->acTransferExecute->setEnabled(ui->rbProvincia->isChecked() ||
                                      (ui->rbProvinciaFile->isChecked() && !ui->edProvinciaPath->text().isEmpty()) ||
                                      ui->rbProvinciaConsistenza->isChecked() ||
                                      (ui->rbQuestura->isChecked() && !ui->edQuesturaPath->text().isEmpty()));
    ui->edProvinciaPath->setEnabled(ui->rbProvinciaFile->isChecked());
    ui->edQuesturaPath->setEnabled(ui->rbQuestura->isChecked());
}

void TTransferForm::acTransferExecuteExecute()
{
    // A second Execute, which processEvents in DoProgress can deliver while a send runs, does
    // nothing.
    if (FImpInCorso)
        return;
    // "A&nnulla" still takes its click while a call waits for the server.
    OrvelClient->SetCancelControl(ui->btTransferCancel);
    try {
        // When no option is checked nothing runs and the dialog stays open.
        if (ui->rbProvincia->isChecked())
            SendGuests([] { return DesktopSQLModule->OspitiSendProvincia(); });
        else if (ui->rbProvinciaFile->isChecked())
            SendGuests([this] { return DesktopSQLModule->OspitiSendProvinciaFromFile(GetProvinciaPath()); });
        else if (ui->rbProvinciaConsistenza->isChecked())
            SendConsistenza();
        else if (ui->rbQuestura->isChecked())
            SaveQuestura();
        else
            return;
    } catch (const std::exception& error) {
        // The early return skips accept, so the dialog stays open and the user can try again.
        ShowErrorLog(sysutils::messageOf(error));
        return;
    }
    accept();
}

void TTransferForm::SendGuests(const std::function<std::unique_ptr<TGuestSendResult>()>& send)
{
    // Both callbacks capture this; the guard below clears them, so they last no longer than this
    // send.
    DesktopSQLModule->OnMaxProgress = [this](int aMax) { DoMaxProgress(aMax); };
    DesktopSQLModule->OnProgress = [this](int aCurrIndex, bool& aAbort) { DoProgress(aCurrIndex, aAbort); };
    FImpInCorso = true;
    // A later send starts clean whatever way this one ends; a late abort request is dropped.
    struct SendingEnd {
        TTransferForm& form;
        // As a destructor, this runs on a normal return and also on a throw from send or from the
        // message windows.
        ~SendingEnd()
        {
            form.FAbortOp = false;
            form.FImpInCorso = false;
            DesktopSQLModule->OnMaxProgress = nullptr;
            DesktopSQLModule->OnProgress = nullptr;
            form.ui->ProgressBar1->setValue(0);
        }
    } sendingEnd{*this};

    // A refused send's result carries the error text, the validation table and the receipt number,
    // all passed to the error-grid window.
    const std::unique_ptr<TGuestSendResult> result = send();
    if (result->SpedizioneOK)
        ShowInformation(DesktopMessages::GuestsProcessed.arg(result->Inseriti));
    else
        ShowErrorLogGrid(result->Errore, &result->LogData, result->Ricevuta);
}

// The form window shows only once its template is fetched and loaded; the information follows
// only a send, which closes the window with the OK result.
void TTransferForm::SendConsistenza()
{
    // CreateForm returns the window and, through its argument, the view used below.
    TFrmHtmlView* view = nullptr;
    const std::unique_ptr<QDialog> window = TFrmHtmlView::CreateForm(view);
    window->setWindowTitle(QStringLiteral("Consistenza"));
    view->SetOnPostData([](const QString& aValues) { DesktopSQLModule->ConsistenzaSendProvincia(aValues); });
    // A failure fetching the template throws before the window shows and reaches the error-text
    // window in acTransferExecuteExecute.
    view->LoadTemplate(DesktopSQLModule->ConsistenzaGetTemplate());
    if (window->exec() == QDialog::Accepted)
        ShowInformation(DesktopMessages::Processed);
}

void TTransferForm::SaveQuestura()
{
    const int exported = DesktopSQLModule->OspitiSaveQuestura(GetQuesturaFileName());
    ShowInformation(DesktopMessages::QuesturaExported.arg(exported));
}

void TTransferForm::acTransferCancelExecute()
{
    // A wait for the server ends at once: the operation fails and the dialog stays open.
    if (OrvelClient && OrvelClient->IsWaiting()) {
        OrvelClient->Cancel();
        return;
    }
    // During a send the click only raises FAbortOp, which DoProgress reports at its next step.
    if (FImpInCorso) {
        FAbortOp = true;
        return;
    }
    // The dialog closes only when nothing is running, and it calls the base reject so the override
    // below is not entered again.
    QDialog::reject();
}

void TTransferForm::reject()
{
    // Escape and the window's close button come through here, so they follow the same wait, abort
    // or close order as the cancel button.
    ui->acTransferCancel->trigger();
}

void TTransferForm::SelectProvinciaPath()
{
    // Only a confirmed pick that returns a file changes the edit; cancelling keeps the old path.
    if (otfProvincia->exec() == QDialog::Accepted && !otfProvincia->selectedFiles().isEmpty())
        ui->edProvinciaPath->setText(otfProvincia->selectedFiles().constFirst());
}

void TTransferForm::SelectQuesturaPath()
{
    // Directory mode combined with ShowDirsOnly limits the choice to folders.
    QFileDialog picker(this, QStringLiteral("Seleziona il percorso in cui salvare il tracciato generato"));
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    if (picker.exec() == QDialog::Accepted && !picker.selectedFiles().isEmpty())
        ui->edQuesturaPath->setText(picker.selectedFiles().constFirst());
}

bool TTransferForm::eventFilter(QObject* watched, QEvent* event)
{
    // A click into an empty path edit opens its picker.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui->edProvinciaPath && ui->edProvinciaPath->text().isEmpty())
            SelectProvinciaPath();
        else if (watched == ui->edQuesturaPath && ui->edQuesturaPath->text().isEmpty())
            SelectQuesturaPath();
    }
    return QDialog::eventFilter(watched, event);
}
