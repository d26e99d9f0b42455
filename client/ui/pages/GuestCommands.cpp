/*
 * Builds the guest commands as actions in one action list and ties each to its execute method. The
 * list's update callback, alGuestUpdate, sets each action's visibility and enabling from the state
 * of the guest data set and then emits updated so the pages can follow. Every command works on the
 * module's tblOspite through Guests(). "Nuovo" and "Duplica" first run StartYear, whose choice the
 * module reads back through the YearState callback set here and cleared in the destructor. "Salva"
 * asks, after storing an edited row, whether to mark it to be sent again.
 */
#include "ui/pages/GuestCommands.h"

#include "data/DMShared.h"
#include "reports/DMReports.h"
#include "sysutils/Clock.h"
#include "ui/DMResources.h"
#include "ui/UUI.h"

#include <QAction>

namespace {

const QString NewYearQuestion = QStringLiteral("ATTENZIONE - Vuoi iniziare la numerazione delle schede, con il nuovo "
                                               "anno? Tutti i contatori saranno azzerati.");
const QString ResendQuestion = QStringLiteral(
    "La scheda dell'ospite è stata modificata.\r\nVuoi contrassegnare la scheda per reinviarla alla Provincia?");

db::DataSet& Guests()
{
    return DesktopSQLModule->tblOspite;
}

} // namespace

TGuestCommands::TGuestCommands(QObject* owner)
    : QObject(owner)
    , acDataNew(AddAction("acDataNew", "Nuovo", 4, "Aggiungi nuovo ospite|Aggiunge un nuovo ospite",
                          &TGuestCommands::acDataNewExecute))
    , acDataEdit(AddAction("acDataEdit", "Modifica", 5, "Modifica ospite|Modifica l'ospite visualizzato",
                           &TGuestCommands::acDataEditExecute))
    , acDataDelete(AddAction("acDataDelete", "Elimina", 6, "Elimina ospite|Elimina l'ospite visualizzato",
                             &TGuestCommands::acDataDeleteExecute))
    , acDataSave(AddAction("acDataSave", "Salva", 8, "Salva modifiche|Salva le modifiche apportate ai dati",
                           &TGuestCommands::acDataSaveExecute))
    , acDataCancel(AddAction("acDataCancel", "Annulla", 9, "Annulla modifiche|Annulla le modifiche apportate ai dati",
                             &TGuestCommands::acDataCancelExecute))
    , acDataDuplicate(AddAction("acDataDuplicate", "Duplica", 15,
                                "Duplica l'ospite|Duplica i dati dell'ospite selezionato",
                                &TGuestCommands::acDataDuplicateExecute))
    , acDataPrint(AddAction("acDataPrint", "Stampa", 16, "Stampa l'ospite|Stampa la scheda con i dati dell'ospite",
                            &TGuestCommands::acDataPrintExecute))
    , acDataMarkProvincia(AddAction("acDataMarkProvincia", "Invia alla Provincia", 7, QString(),
                                    &TGuestCommands::acDataMarkProvinciaExecute))
    , acDataMarkQuestura(AddAction("acDataMarkQuestura", "Esporta a Questura", 7, QString(),
                                   &TGuestCommands::acDataMarkQuesturaExecute))
{
    // The action list calls this to set the enabling, so the rules live in alGuestUpdate alone.
    alGuest.setUpdate([this] { alGuestUpdate(); });
    // The lambda captures this, so the module's callback must not outlive the commands; the
    // destructor clears it.
    DesktopSQLModule->YearState = [this] { return FYearState; };
}

TGuestCommands::~TGuestCommands()
{
    // Clears the callback only while the module still exists.
    if (DesktopSQLModule)
        DesktopSQLModule->YearState = nullptr;
}

QAction* TGuestCommands::AddAction(const char* name, const QString& caption, int image, const QString& hint,
                                   void (TGuestCommands::*execute)())
{
    // The action is a child of the commands and is deleted with them.
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setIcon(ilMainActions().icon(image));
    // The hint splits at '|': "Nuovo"'s hint gives the tooltip "Aggiungi nuovo ospite" and the
    // status tip "Aggiunge un nuovo ospite"; an empty hint gives both empty.
    action->setToolTip(hint.section(u'|', 0, 0));
    action->setStatusTip(hint.section(u'|', 1));
    // execute is a member-function pointer; the lambda calls it on this object.
    alGuest.addAction(action, [this, execute] { (this->*execute)(); });
    return action;
}

bool TGuestCommands::Editing()
{
    const db::DataSetState state = Guests().state();
    return state == db::DataSetState::Edit || state == db::DataSetState::Insert;
}

bool TGuestCommands::CanChangeRow()
{
    return !Editing() && !Guests().isEmpty();
}

void TGuestCommands::Update()
{
    alGuest.update();
}

void TGuestCommands::alGuestUpdate()
{
    const bool editing = Editing();
    const bool canChangeRow = CanChangeRow();
    // Hidden only when the shared module exists and its configuration disables the sends; without
    // that module the action stays visible.
    acDataMarkProvincia->setVisible(!(DesktopSharedModule && DesktopSharedModule->ConfigDisableProvincia()));
    acDataNew->setEnabled(!editing);
    for (QAction* action :
         {acDataEdit, acDataDelete, acDataMarkQuestura, acDataMarkProvincia, acDataDuplicate, acDataPrint})
        action->setEnabled(canChangeRow);
    acDataSave->setEnabled(editing);
    acDataCancel->setEnabled(editing);
    // Emitted only after every action's state is set, so the pages read a consistent set.
    emit updated();
}

void TGuestCommands::StartYear()
{
    FYearState.OpenYear = DesktopSQLModule->AnnoUltimaReg();
    // No question in the year of the last registration: choice 0. Otherwise the user is asked, and
    // a yes gives 1.
    if (sysutils::today().year() == FYearState.OpenYear)
        FYearState.NewYearChoice = 0;
    else
        FYearState.NewYearChoice = AskConfirmation(NewYearQuestion) ? 1 : 0;
}

void TGuestCommands::acDataNewExecute()
{
    // Returns while a row is edited or inserted, before the year question is asked.
    if (Editing())
        return;
    // Runs before the append, so the module's new-card rules read this choice.
    StartYear();
    Guests().append();
    emit cardAdded();
}

void TGuestCommands::acDataDuplicateExecute()
{
    StartYear();
    DesktopSQLModule->OspitiDuplicate();
}

void TGuestCommands::acDataEditExecute()
{
    if (!Editing())
        Guests().edit();
}

void TGuestCommands::acDataSaveExecute()
{
    if (!Editing())
        return;
    // Read before post, which leaves the Edit state; a newly inserted card never gets the resend
    // question.
    const bool storedCard = Guests().state() == db::DataSetState::Edit;
    Guests().post();
    // Asked, and the mark made, also while the Province sends are switched off.
    if (storedCard && AskQuestion(ResendQuestion) && CanChangeRow())
        acDataMarkProvinciaExecute();
}

void TGuestCommands::acDataCancelExecute()
{
    if (Editing())
        Guests().cancel();
}

void TGuestCommands::acDataDeleteExecute()
{
    // The question comes first; on an empty data set it is still asked, but nothing is deleted.
    if (AskConfirmation(DesktopMessages::DeleteGuest) && !Guests().isEmpty())
        Guests().deleteRow();
}

void TGuestCommands::acDataPrintExecute()
{
    // The report scope is held across both prints.
    const DesktopReportModuleScope reports;
    db::DataSet& facility = DesktopSQLModule->tblStruttura;
    DesktopReportModule->PrintGuestItem(facility, Guests());
    DesktopReportModule->PrintFRGuestItem(facility, Guests());
}

void TGuestCommands::acDataMarkProvinciaExecute()
{
    // The same module call as the other mark, with its two flags swapped.
    DesktopSQLModule->OspiteMarkReset(true, false);
}

void TGuestCommands::acDataMarkQuesturaExecute()
{
    DesktopSQLModule->OspiteMarkReset(false, true);
}
