#pragma once

#include "data/DMSQL.h"
#include "widgets/ActionList.h"

#include <QObject>

class QAction;

// The guest commands of the main window on the database module's guest data set: new card,
// edit, delete, save, cancel, duplicate, print and the two send marks, with their questions,
// and the year state that the module's new-card and duplicate rules read back. Their
// enabling is set whenever the window is idle and before any of them runs.
class TGuestCommands : public QObject {
    Q_OBJECT

    // Made before the actions, which join it as they are made.
    widgets::ActionList alGuest;

public:
    explicit TGuestCommands(QObject* owner);
    ~TGuestCommands() override;

    // The guest row is being edited or inserted.
    static bool Editing();
    // Not editing, on a stored row: the row may be edited, deleted, copied or marked.
    static bool CanChangeRow();
    // Runs the enabling rules now.
    void Update();

    QAction* const acDataNew;
    QAction* const acDataEdit;
    QAction* const acDataDelete;
    QAction* const acDataSave;
    QAction* const acDataCancel;
    QAction* const acDataDuplicate;
    QAction* const acDataPrint;
    QAction* const acDataMarkProvincia;
    QAction* const acDataMarkQuestura;

signals:
    // The commands' states are set: the pages set their controls' now.
    void updated();
    // "Nuovo" appended a card: the card puts the focus on its first control.
    void cardAdded();

private:
    QAction* AddAction(const char* name, const QString& caption, int image, const QString& hint,
                       void (TGuestCommands::*execute)());
    void StartYear();
    void acDataNewExecute();
    void acDataEditExecute();
    void acDataDeleteExecute();
    void acDataSaveExecute();
    void acDataCancelExecute();
    void acDataDuplicateExecute();
    void acDataPrintExecute();
    void acDataMarkProvinciaExecute();
    void acDataMarkQuesturaExecute();
    void alGuestUpdate();

    TGuestYearState FYearState;
};
