#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace rpc {

enum class FloatForm {
    // Fixed form unless the number has more than 15 integer digits or is below 0.00001,
    // then one digit, the decimals and "E" with the exponent: "12.5", "1E20", "1.5E-7".
    General,
    // Never an exponent: "0.00000015".
    Fixed,
};

// Up to 15 significant digits, "." as the separator whatever the locale, no trailing zeros.
// NaN and the infinities have no written form and raise an error.
QByteArray formatFloat(double value, FloatForm form);

// The number as messages show it: the general form, or "nan" and "inf".
QString describeFloat(double value);

// The whole text as a finite number in C notation ("-1.5e3"); nothing otherwise, also
// when the number is too large or too small for a double.
std::optional<double> parseFloat(QByteArrayView text);

// The whole text as an optional "-" and decimal digits that fit 64 bits.
std::optional<qint64> parseInteger(QByteArrayView text);

} // namespace rpc
