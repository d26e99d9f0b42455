#pragma once

#include "widgets/ActionList.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TTransferForm;
}

class QFileDialog;
class QLineEdit;
class TGuestSendResult;

// Where the staff send the guests to the Province, from the database or from a file, and
// write the police export file. The dialog chooses, starts, shows the progress of a guest
// send and the result; a failure is shown in the error-text window and the dialog stays open.
class TTransferForm : public QDialog {
    Q_OBJECT

public:
    explicit TTransferForm(QWidget* parent = nullptr);
    ~TTransferForm() override;

    // The guest file's path as typed or picked.
    QString GetProvinciaPath() const;
    // The export file in the chosen folder, named after the current time.
    QString GetQuesturaFileName() const;

    void DoMaxProgress(int aMax);
    void DoProgress(int aCurrIndex, bool& aAbort);

    // Esc and the close box act as "A&nnulla".
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void alDialogUpdate();
    void acTransferExecuteExecute();
    void acTransferCancelExecute();
    void SendGuests(const std::function<std::unique_ptr<TGuestSendResult>()>& send);
    void SendConsistenza();
    void SaveQuestura();
    void SelectProvinciaPath();
    void SelectQuesturaPath();

    std::unique_ptr<Ui::TTransferForm> ui;
    QFileDialog* otfProvincia = nullptr;
    // A guest send is running.
    bool FImpInCorso = false;
    // The user asked to stop the running guest send.
    bool FAbortOp = false;
    widgets::ActionList alDialog;
};
