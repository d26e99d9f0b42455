/*
 * Ties closing the dialog to the row: save posts and then accepts, while done discards an open
 * edit or insert for any result but Accepted.
 */
#include "widgets/RecordDialog.h"

namespace widgets {

RecordDialog::RecordDialog(db::DataSet& rows, QWidget* parent)
    : QDialog(parent)
    , rows_(&rows)
{
}

void RecordDialog::save()
{
    if (rows_)
        rows_->post();
    accept();
}

void RecordDialog::done(int result)
{
    if (result != Accepted)
        discardChanges();
    QDialog::done(result);
}

void RecordDialog::discardChanges()
{
    if (rows_ && (rows_->state() == db::DataSetState::Edit || rows_->state() == db::DataSetState::Insert))
        rows_->cancel();
}

} // namespace widgets
