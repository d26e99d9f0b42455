#pragma once

#include <QString>
#include <QVariant>

namespace report {

// The text a value prints as: null as nothing, True and False, numbers with the decimal comma,
// dates as the date followed by the time unless midnight. A pattern holding "0" or "#" is for
// numbers, in the manner of "#,##0.00": 0 a digit always written, # a digit written when needed,
// "," in the whole part for thousands groups, "." before the decimals, text around the digits
// kept. Any other pattern is for dates ("dd/mm/yyyy", see sysutils::formatDateTime). A pattern
// leaves values of the other kinds as they are.
QString valueText(const QVariant& value, const QString& format = {});

// Integers of any width.
bool isIntegral(const QVariant& value);
// Integers and floating-point numbers.
bool isNumber(const QVariant& value);
bool isDateTime(const QVariant& value);

} // namespace report
