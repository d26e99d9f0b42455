#pragma once

#include <QLineEdit>
#include <QVariant>

namespace widgets {

// An amount as shown: two decimals after a comma ("12,50"); empty for no value, and the
// value's own text when it is no number.
QString amountText(const QVariant& value);
// The amount typed (a comma or a point as the decimal point) as a number; empty text gives
// an empty value, any other text that is no number gives the text itself for the field to refuse.
QVariant typedAmount(const QString& text);

// A money editor that is bound to nothing (the window copies its value): right-aligned, it
// takes only digits, a sign and one decimal point (a comma or a point), and the Delete key
// empties it.
//
//     ui->EdPrezzoPranzo->setAmount(prices.fieldByName("IMP_PRANZO").value());
//     prices.fieldByName("IMP_PRANZO").setValue(ui->EdPrezzoPranzo->amount());
class CurrencyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    void setAmount(const QVariant& value);
    // The number typed, empty when nothing is.
    QVariant amount() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace widgets
