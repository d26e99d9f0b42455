/*
 * Maps a field's text to the item with exactly that text, case included, and writes the chosen
 * item's text back; writing with no item chosen clears the field.
 */
#include "widgets/BoundPickList.h"

#include "db/Field.h"

namespace widgets {

BoundPickList::BoundPickList(QWidget* parent)
    : BoundComboBox(parent)
{
}

int BoundPickList::itemOf(const db::Field& field) const
{
    return field.isNull() ? -1 : findText(field.text(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

void BoundPickList::writeItem(db::Field& field, int item)
{
    if (item < 0)
        field.clear();
    else
        field.setText(itemText(item));
}

} // namespace widgets
