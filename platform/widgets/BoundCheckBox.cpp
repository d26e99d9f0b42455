/*
 * Binds a check box to a field. showField reads a Boolean field directly and any other field as
 * the text "1"; writeField writes back in the same form. A click or Delete first asks beginChange,
 * then marks the control modified and commits at once; Delete sets emptying_ around the commit so
 * that writeField clears the field instead.
 */
#include "widgets/BoundCheckBox.h"

#include "db/Field.h"

#include <QKeyEvent>

namespace widgets {

BoundCheckBox::BoundCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , BoundControl(this)
{
}

void BoundCheckBox::showField(const db::Field* field)
{
    bool ticked = false;
    if (field && !field->isNull())
        ticked = field->type() == db::FieldType::ftBoolean ? field->toBool() : field->text() == QLatin1String("1");
    setChecked(ticked);
}

void BoundCheckBox::writeField(db::Field& field)
{
    if (emptying_)
        field.clear();
    else if (field.type() == db::FieldType::ftBoolean)
        field.setBool(isChecked());
    else
        field.setText(isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void BoundCheckBox::nextCheckState()
{
    // Returning before the base call leaves the tick unchanged when the source refuses the change.
    if (!beginChange())
        return;
    QCheckBox::nextCheckState();
    emptying_ = false;
    setModified();
    commit();
}

void BoundCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete) {
        QCheckBox::keyPressEvent(event);
        return;
    }
    if (!beginChange())
        return;
    emptying_ = true;
    setModified();
    commit();
    // Reset after the commit, so later writes tick or untick again.
    emptying_ = false;
}

} // namespace widgets
