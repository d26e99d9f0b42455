#include "widgets/BoundCurrencyEdit.h"

#include "db/Field.h"
#include "db/ValueConversion.h"

namespace widgets {

BoundCurrencyEdit::BoundCurrencyEdit(QWidget* parent)
    : BoundLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString BoundCurrencyEdit::amountText(const QVariant& value)
{
    if (db::isNullValue(value))
        return QString();
    bool ok = false;
    const double amount = value.toDouble(&ok);
    return ok ? QString::number(amount, 'f', 2).replace(u'.', u',') : value.toString();
}

void BoundCurrencyEdit::showField(const db::Field* field)
{
    setText(field ? amountText(field->value()) : QString());
}

void BoundCurrencyEdit::writeField(db::Field& field)
{
    field.setText(text().trimmed().replace(u',', u'.'));
}

} // namespace widgets
