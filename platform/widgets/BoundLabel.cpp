/*
 * Shows a bound field's text in a label; plain-text format keeps markup in a value from being
 * rendered.
 */
#include "widgets/BoundLabel.h"

#include "db/Field.h"

namespace widgets {

BoundLabel::BoundLabel(QWidget* parent)
    : QLabel(parent)
    , BoundControl(this)
{
    setTextFormat(Qt::PlainText);
}

void BoundLabel::showField(const db::Field* field)
{
    setText(field ? field->text() : QString());
}

} // namespace widgets
