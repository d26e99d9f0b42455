#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>

namespace rpc {

// A fixed-point amount with four decimals, kept as a count of ten-thousandths so that
// amounts add up without the drift of binary fractions.
class Currency {
public:
    constexpr Currency() = default;

    static constexpr Currency fromUnits(qint64 tenThousandths)
    {
        Currency amount;
        amount.units_ = tenThousandths;
        return amount;
    }
    // Rounded to the fourth decimal, halves away from zero; a value outside the range
    // raises an error.
    static Currency fromDouble(double value);
    // Decimal text with "." as separator ("-12.5"); more than four decimals are rounded.
    // Any other text raises an error.
    static Currency fromString(QStringView text);

    constexpr qint64 units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / 10000.0; }
    // "." as separator, no trailing zeros in the decimals: "12.5", "-0.0001", "3".
    QString toString() const;

    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    qint64 units_ = 0;
};

} // namespace rpc
