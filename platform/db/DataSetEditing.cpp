/*
 * Runs the data set's editing cycle. edit, insert or append fill an edit buffer, field writes go
 * into that buffer, post moves it into the row store, and cancel or deleteRow throw it away or
 * remove the row. The state moves between Browse, Edit and Insert. Each change to rows or state is
 * announced through notify, so views such as a table model can keep their begin and end pairs.
 * checkBrowseMode closes any pending edit before a new insert starts. writeInsert, writeUpdate and
 * writeDelete have empty bodies here; post and deleteRow call them before the store changes.
 */
#include "db/DataSet.h"

#include "db/ValueConversion.h"

namespace db {

void DataSet::writeInsert(Row&) {}

void DataSet::writeUpdate(const Row&, const Row&) {}

void DataSet::writeDelete(const Row&) {}

void DataSet::setState(DataSetState state)
{
    // Setting the state it already has emits no stateChanged.
    if (state_ == state)
        return;
    state_ = state;
    notify([this] { emit stateChanged(); });
}

void DataSet::checkBrowseMode()
{
    checkActive();
    // Only a pending edit or insert is closed; a browsing data set is left as it is.
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    // Lets editors push their text into the buffer first, so modified_ counts it. An unmodified
    // buffer is cancelled rather than posted, which skips beforePost and the required-field check.
    emit updateRecord();
    if (modified_)
        post();
    else
        cancel();
}

void DataSet::checkCanModify() const
{
    if (!canModify())
        fail(QStringLiteral("L'insieme di dati è di sola lettura"));
}

void DataSet::checkRequired() const
{
    for (const auto& field : fields_) {
        // Only data fields are checked, and they are read from the edit buffer, so this is
        // meaningful only while editing or inserting.
        if (field->kind_ == FieldKind::Data && field->required_ && isNullValue(editBuffer_[field->cell_]))
            fail(QStringLiteral("Il campo '%1' deve avere un valore").arg(field->name_));
    }
}

void DataSet::writeField(Field& field, const QVariant& value)
{
    // Calculated fields take writes only while calculating_ points at the row being calculated,
    // and the value goes into that row, not the edit buffer.
    if (field.kind_ == FieldKind::Lookup || (field.kind_ == FieldKind::Calculated && !calculating_))
        fail(QStringLiteral("Il campo '%1' non può essere modificato").arg(field.name_));
    if (field.kind_ == FieldKind::Calculated) {
        (*calculating_)[field.cell_] = toStoredValue(value, field.type_, field.size_);
        return;
    }
    // Data fields cannot be written from inside a calculation, nor outside edit or insert state.
    if (calculating_ || (state_ != DataSetState::Edit && state_ != DataSetState::Insert))
        fail(QStringLiteral("L'insieme di dati non è in modifica o in inserimento"));
    editBuffer_[field.cell_] = toStoredValue(value, field.type_, field.size_);
    modified_ = true;
    // Recalculating after each write lets calculated fields follow the new value before views are
    // told and before onChange runs.
    calculate(editBuffer_);
    notify([this] { emit rowChanged(recNo()); });
    if (field.onChange_)
        field.onChange_(field);
}

void DataSet::append()
{
    startInsert(true);
}

void DataSet::insert()
{
    startInsert(false);
}

void DataSet::startInsert(bool atEnd)
{
    checkBrowseMode();
    checkCanModify();
    // Example: with 5 stored rows and current_ 2, insert uses position 2 and append uses 5. With
    // no current row, both use the end.
    const int position = atEnd || current_ < 0 ? store_->size() : current_;
    // The about-to-be-inserted notice goes out before insertPosition_ and the state change, so
    // listeners still see the old row count.
    notify([this, position] { emit rowAboutToBeInserted(position); });
    insertPosition_ = position;
    editBuffer_.assign(cellCount_, QVariant());
    state_ = DataSetState::Insert;
    notify([this] {
        emit rowInserted(insertPosition_);
        emit stateChanged();
        emit currentRowChanged();
    });
    // If a calculation or onNewRecord throws, the half-begun insert is undone, with its removal
    // notices, before the exception goes on.
    try {
        calculate(editBuffer_);
        if (onNewRecord)
            onNewRecord(*this);
    } catch (...) {
        discardInsert();
        throw;
    }
    // Values set by onNewRecord or by calculations do not count as changes, so a later
    // checkBrowseMode with no user edits cancels this row.
    modified_ = false;
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

// Undoes an unstored insert: views lose the shown row at insertPosition_, and the current row
// moves to the nearest stored row. Example: position 5 with 5 stored rows gives 4; an empty store
// gives no current row.
void DataSet::discardInsert()
{
    const int position = insertPosition_;
    notify([this, position] { emit rowAboutToBeRemoved(position); });
    editBuffer_.clear();
    modified_ = false;
    insertPosition_ = -1;
    state_ = DataSetState::Browse;
    const int size = store_->size();
    setCurrent(size == 0 ? -1 : std::min(position, size - 1), size == 0, size == 0);
    notify([this, position] {
        emit rowRemoved(position);
        emit stateChanged();
        emit currentRowChanged();
    });
}

void DataSet::edit()
{
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    // Editing an empty data set starts an append instead.
    if (store_->size() == 0) {
        append();
        return;
    }
    checkCanModify();
    // The buffer is a copy of the current stored row; the store keeps the old cells until post.
    editBuffer_ = store_->cells(current_);
    modified_ = false;
    setState(DataSetState::Edit);
}

void DataSet::post()
{
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    emit updateRecord();
    if (beforePost)
        beforePost(*this);
    // beforePost runs ahead of the required check, so it can still fill required fields.
    checkRequired();
    if (state_ == DataSetState::Insert) {
        writeInsert(editBuffer_);
        // The calculation may depend on a key that the database just assigned.
        calculate(editBuffer_);
        // The shown inserting row was already counted by views at startInsert, so storing it here
        // is announced only as rowChanged, not as a new insert.
        const int position = insertPosition_;
        insertPosition_ = -1;
        state_ = DataSetState::Browse;
        store_->insert(position, editBuffer_, this);
        setCurrent(position, false, false);
    } else {
        // writeUpdate receives the stored cells and the new ones before the store is replaced.
        writeUpdate(store_->cells(current_), editBuffer_);
        state_ = DataSetState::Browse;
        store_->replace(current_, editBuffer_, this);
    }
    editBuffer_.clear();
    modified_ = false;
    notify([this] {
        emit rowChanged(current_);
        emit stateChanged();
    });
    if (afterPost)
        afterPost(*this);
}

void DataSet::cancel()
{
    checkActive();
    // Cancelling an insert removes the shown row and moves the current row, hence afterScroll.
    // Cancelling an edit keeps the row and only repaints it.
    if (state_ == DataSetState::Insert) {
        discardInsert();
        if (afterScroll)
            afterScroll(*this);
        return;
    }
    if (state_ != DataSetState::Edit)
        return;
    editBuffer_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
    notify([this] { emit rowChanged(current_); });
}

void DataSet::deleteRow()
{
    checkActive();
    // Deleting the row being inserted is a cancel of that insert, without beforeDelete or
    // afterDelete.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (store_->size() == 0)
        fail(QStringLiteral("Operazione non possibile su un insieme di dati vuoto"));
    checkCanModify();
    if (beforeDelete)
        beforeDelete(*this);
    // The delete is written before any state changes, so a throw from beforeDelete or writeDelete
    // leaves the data set and the store as they were.
    writeDelete(store_->cells(current_));
    const int position = current_;
    // stateChanged is emitted only when an edit was under way; deleting in Browse keeps the state.
    const bool wasEditing = state_ == DataSetState::Edit;
    notify([this, position] { emit rowAboutToBeRemoved(position); });
    editBuffer_.clear();
    modified_ = false;
    state_ = DataSetState::Browse;
    store_->remove(position, this);
    const int size = store_->size();
    // The current row keeps its position, or moves back one when the last row went. Example:
    // deleting row 4 of 5 leaves 4 rows with current 3.
    setCurrent(size == 0 ? -1 : std::min(position, size - 1), size == 0, size == 0);
    notify([this, position, wasEditing] {
        emit rowRemoved(position);
        if (wasEditing)
            emit stateChanged();
        emit currentRowChanged();
    });
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

} // namespace db
