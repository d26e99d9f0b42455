/*
 * Connects bound controls to one data set. It relays the data set's row, state and value changes
 * as recordChanged and valuesChanged. It watches each control's input widget so that focus loss
 * and Enter commit typing. Before a post, the data set's updateRecord makes every attached control
 * write its pending value, and startEdit begins editing when a control is about to change a value.
 */
#include "widgets/DataSource.h"

#include "db/DataSet.h"
#include "widgets/BoundControl.h"
#include "widgets/Failure.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace widgets {

DataSource::DataSource(QObject* parent)
    : QObject(parent)
{
}

void DataSource::setDataSet(db::DataSet* dataSet)
{
    // Only one data set's signals reach this source at a time.
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet) {
        connect(dataSet, &db::DataSet::currentRowChanged, this, &DataSource::recordChanged);
        connect(dataSet, &db::DataSet::stateChanged, this, &DataSource::recordChanged);
        connect(dataSet, &db::DataSet::dataSetChanged, this, &DataSource::recordChanged);
        // Once the data set is destroyed, the QPointer reads null, so isEditing and field report
        // nothing.
        connect(dataSet, &QObject::destroyed, this, &DataSource::recordChanged);
        connect(dataSet, &db::DataSet::rowChanged, this, [this](int row) {
            // Only a change in the current row concerns the bound controls.
            if (dataSet_ && row == dataSet_->recNo())
                emit valuesChanged();
        });
        connect(dataSet, &db::DataSet::updateRecord, this, &DataSource::updateRecord);
    }
    // Emitted even when the data set is null, so the controls refresh at once.
    emit recordChanged();
}

void DataSource::setAutoEdit(bool autoEdit)
{
    autoEdit_ = autoEdit;
    emit recordChanged();
}

bool DataSource::isEditing() const
{
    return dataSet_ && (dataSet_->state() == db::DataSetState::Edit || dataSet_->state() == db::DataSetState::Insert);
}

bool DataSource::canModify() const
{
    // With automatic edit on, an open data set counts as modifiable before editing starts.
    return isEditing() || (autoEdit_ && dataSet_ && dataSet_->isActive());
}

db::Field* DataSource::field(const QString& name) const
{
    return dataSet_ && dataSet_->isActive() ? dataSet_->findField(name) : nullptr;
}

bool DataSource::startEdit()
{
    if (isEditing())
        return true;
    if (!canModify())
        return false;
    // edit may throw or leave the state unchanged, so the state is checked again afterwards.
    return runGuarded([this] { dataSet_->edit(); }) && isEditing();
}

void DataSource::attach(BoundControl& control, QWidget& input)
{
    // Keyed by the input widget, so the event filter finds the control from the watched object;
    // detach removes every input one control attached.
    controls_.insert(&input, &control);
    input.installEventFilter(this);
}

void DataSource::detach(BoundControl& control)
{
    for (auto it = controls_.begin(); it != controls_.end();) {
        if (it.value() == &control) {
            it.key()->removeEventFilter(this);
            it = controls_.erase(it);
        } else {
            ++it;
        }
    }
}

void DataSource::updateRecord()
{
    for (BoundControl* control : std::as_const(controls_))
        control->writePending();
}

bool DataSource::eventFilter(QObject* watched, QEvent* event)
{
    BoundControl* control = controls_.value(watched);
    if (!control)
        return false;
    if (event->type() == QEvent::FocusOut) {
        // A message box or a drop-down taking the focus for a moment ends no typing.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            control->commit();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A refused value keeps Enter from reaching the window's default button.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !control->commit())
            return true;
    }
    return false;
}

} // namespace widgets
