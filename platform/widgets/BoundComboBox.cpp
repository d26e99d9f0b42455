/*
 * Base for combo boxes bound to a field: subclasses turn field values into items and back through
 * itemOf and writeItem. Opening the list, keys and the wheel act only while canModify holds, and
 * activated goes to chosen, which starts the edit and commits at once.
 */
#include "widgets/BoundComboBox.h"

#include "db/Field.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace widgets {

BoundComboBox::BoundComboBox(QWidget* parent)
    : QComboBox(parent)
    , BoundControl(this)
{
    setMaxVisibleItems(12);
    connect(this, &QComboBox::activated, this, &BoundComboBox::chosen);
}

void BoundComboBox::showPopup()
{
    if (canModify())
        QComboBox::showPopup();
}

void BoundComboBox::keyPressEvent(QKeyEvent* event)
{
    if (canModify())
        QComboBox::keyPressEvent(event);
    else
        QWidget::keyPressEvent(event);
}

void BoundComboBox::wheelEvent(QWheelEvent* event)
{
    if (canModify())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void BoundComboBox::showField(const db::Field* field)
{
    setCurrentIndex(field ? itemOf(*field) : -1);
}

void BoundComboBox::writeField(db::Field& field)
{
    writeItem(field, currentIndex());
}

void BoundComboBox::chosen(int item)
{
    const db::Field* shown = field();
    // Choosing the item already shown writes nothing.
    if (shown && item == itemOf(*shown))
        return;
    // Starting the edit shows the stored value again: the choice is put back after it.
    if (!beginChange()) {
        // The change is refused: showing the field again drops the item the user chose.
        revert();
        return;
    }
    setCurrentIndex(item);
    setModified();
    commit();
}

} // namespace widgets
