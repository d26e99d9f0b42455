/*
 * Binds a QLineEdit to a field: typing goes through typed, the field is shown and written as text,
 * and setModifiable turns read-only on and off.
 */
#include "widgets/BoundLineEdit.h"

#include "db/Field.h"

namespace widgets {

BoundLineEdit::BoundLineEdit(QWidget* parent)
    : QLineEdit(parent)
    , BoundControl(this)
{
    // Read-only until bound to a source that takes changes.
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, this, [this] { typed(*this); });
}

void BoundLineEdit::showField(const db::Field* field)
{
    // Qt's default length means the design set none.
    constexpr int unlimited = 32767;
    // A sized text field limits the length only while the design left the default; a field of size
    // 30 sets 30, which later showings then keep.
    if (field && maxLength() == unlimited && db::isSizedText(field->type()) && field->size() > 0)
        setMaxLength(field->size());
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
