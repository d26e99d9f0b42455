#pragma once

#include "db/DataSet.h"

#include <QDialog>
#include <QPointer>

namespace widgets {

// A dialog that edits the current row of a data set: save() stores the row and closes the
// dialog (a row the data set refuses keeps it open); every other way of closing (a cancel
// button, Escape, the title bar, the system menu) discards the row's changes.
//
//     class TOwnerForm : public widgets::RecordDialog { ... };
//     TOwnerForm::TOwnerForm() : RecordDialog(DesktopSQLModule->tblStruttura) { ... }
//     void TOwnerForm::acApplyExecute() { save(); }
class RecordDialog : public QDialog {
    Q_OBJECT

public:
    void done(int result) override;

protected:
    explicit RecordDialog(db::DataSet& rows, QWidget* parent = nullptr);

    // Posts the row, then closes the dialog with the result Accepted.
    void save();
    // Ends an edit or insert of the row without storing it (a new row vanishes).
    void discardChanges();

private:
    QPointer<db::DataSet> rows_;
};

} // namespace widgets
