/*
 * Converts money values between stored numbers and the comma-decimal text the user sees, and
 * builds a line editor on those two conversions. The editor's validator admits an optional minus
 * sign, up to twelve integer digits and up to four decimals.
 */
#include "widgets/CurrencyEdit.h"

#include "db/ValueConversion.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace widgets {

QString amountText(const QVariant& value)
{
    if (db::isNullValue(value))
        return QString();
    bool ok = false;
    const double amount = value.toDouble(&ok);
    return ok ? QString::number(amount, 'f', 2).replace(u'.', u',') : value.toString();
}

QVariant typedAmount(const QString& text)
{
    // Example: " 3,5 " is trimmed and becomes "3.5", giving the number 3.5.
    QString number = text.trimmed().replace(u',', u'.');
    if (number.isEmpty())
        return QVariant();
    bool ok = false;
    const double amount = number.toDouble(&ok);
    return ok ? QVariant(amount) : QVariant(text);
}

CurrencyEdit::CurrencyEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,12}([.,]\\d{0,4})?")), this));
}

void CurrencyEdit::setAmount(const QVariant& value)
{
    setText(amountText(value));
}

QVariant CurrencyEdit::amount() const
{
    return typedAmount(text());
}

void CurrencyEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        // Delete with no modifier empties the whole text rather than removing one character.
        clear();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace widgets
