#include "widgets/BoundLineEdit.h"

#include "db/Field.h"

namespace widgets {

BoundLineEdit::BoundLineEdit(QWidget* parent)
    : QLineEdit(parent)
    , BoundControl(this)
{
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, this, [this] { typed(*this); });
}

void BoundLineEdit::showField(const db::Field* field)
{
    setText(field ? field->text() : QString());
}

void BoundLineEdit::writeField(db::Field& field)
{
    field.setText(text());
}

void BoundLineEdit::setModifiable(bool modifiable)
{
    setReadOnly(!modifiable);
}

} // namespace widgets
