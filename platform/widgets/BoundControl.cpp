/*
 * Links a control to one field of a DataSource and keeps the pending-value state. bind attaches to
 * the source and follows its recordChanged and valuesChanged signals; each shows the field again
 * through the subclass's showField, and a record change also resets whether the user may edit. A
 * change by the user goes through beginChange or typed, then setModified; commit or writePending
 * then moves the value into the field through writeField.
 */
#include "widgets/BoundControl.h"

#include "db/DataSet.h"
#include "sysutils/Exception.h"
#include "widgets/DataSource.h"
#include "widgets/Failure.h"

#include <QLineEdit>

namespace widgets {

BoundControl::BoundControl(QWidget* widget)
    : widget_(*widget)
    , input_(widget)
{
}

BoundControl::~BoundControl()
{
    // source_ is a QPointer, which is null once the source is destroyed, so only a live source is
    // told to detach.
    if (source_)
        source_->detach(*this);
}

void BoundControl::bind(DataSource& source, const QString& fieldName)
{
    // Rebinding first drops the old source and its connections, so its signals no longer reach
    // this control.
    if (source_) {
        source_->detach(*this);
        QObject::disconnect(recordConnection_);
        QObject::disconnect(valuesConnection_);
    }
    source_ = &source;
    fieldName_ = fieldName;
    source.attach(*this, *input_);
    // The widget is the connection's context, so both connections end when the widget is
    // destroyed.
    recordConnection_ = QObject::connect(&source, &DataSource::recordChanged, &widget_, [this] { recordChanged(); });
    valuesConnection_ = QObject::connect(&source, &DataSource::valuesChanged, &widget_, [this] { valuesChanged(); });
    // Shows the new field at once, without waiting for a signal.
    recordChanged();
}

db::Field* BoundControl::field() const
{
    return source_ ? source_->field(fieldName_) : nullptr;
}

bool BoundControl::canModify() const
{
    const db::Field* shown = field();
    // Only Data fields can change, and only while the source allows it.
    return shown && shown->kind() == db::FieldKind::Data && source_->canModify();
}

bool BoundControl::beginChange()
{
    return canModify() && source_->startEdit();
}

void BoundControl::typed(QLineEdit& edit)
{
    // Only the first key of a change starts editing; later keys, or keys while the row is already
    // editing, only mark the change.
    if (!modified_ && !source_->isEditing()) {
        // Text and caret are saved first, because beginChange may show the field again and wipe
        // what was typed.
        const QString text = edit.text();
        const int cursor = edit.cursorPosition();
        if (!beginChange()) {
            revert();
            return;
        }
        edit.setText(text);
        edit.setCursorPosition(cursor);
    }
    setModified();
}

void BoundControl::revert()
{
    modified_ = false;
    db::Field* shown = field();
    // An empty data set has no current row, so the control shows nothing.
    const bool hasRow = shown && !shown->dataSet().isEmpty();
    showField(hasRow ? shown : nullptr);
}

void BoundControl::recordChanged()
{
    revert();
    setModifiable(canModify());
}

void BoundControl::valuesChanged()
{
    // Typing in progress is kept; it is written when the control is left.
    if (!modified_)
        revert();
}

bool BoundControl::commit()
{
    try {
        writePending();
        return true;
    } catch (const std::exception& error) {
        // A refusal is reported here and false is returned; writePending has already restored the
        // pending state.
        showFailure(sysutils::messageOf(error));
    }
    return false;
}

void BoundControl::writePending()
{
    db::Field* target = field();
    // Nothing is written unless a change is pending, the field exists and the row is being edited.
    if (!modified_ || !target || !source_->isEditing())
        return;
    // Cleared first, so that the control shows the field as written (a text cut to the
    // field's size, a date in the short format) when the row announces the change.
    modified_ = false;
    try {
        writeField(*target);
    } catch (...) {
        // Restored on failure, so the refused value stays pending and the next commit writes it
        // again.
        modified_ = true;
        throw;
    }
    revert();
}

} // namespace widgets
