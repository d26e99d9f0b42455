/*
 * Shows a field's value as an amount text through amountText and writes the typed text back
 * through typedAmount; editing and read-only handling come from BoundLineEdit.
 */
#include "widgets/BoundCurrencyEdit.h"

#include "db/Field.h"
#include "widgets/CurrencyEdit.h"

namespace widgets {

BoundCurrencyEdit::BoundCurrencyEdit(QWidget* parent)
    : BoundLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void BoundCurrencyEdit::showField(const db::Field* field)
{
    setText(field ? amountText(field->value()) : QString());
}

void BoundCurrencyEdit::writeField(db::Field& field)
{
    field.setValue(typedAmount(text()));
}

} // namespace widgets
