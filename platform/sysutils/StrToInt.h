#pragma once

#include <QString>
#include <optional>

namespace sysutils {

// Text to a 32-bit integer as the programs read numbers typed by people and written in
// ini files: optional leading blanks, an optional sign, then decimal digits or hexadecimal
// digits after "$", "0x" or "0X", and nothing after them. Anything else, or a value out of
// range, gives no number.
std::optional<int> strToInt(const QString& text);

// The same syntax for a 64-bit integer; hexadecimal may spell the full 64-bit pattern.
std::optional<qint64> strToInt64(const QString& text);

inline int strToIntDef(const QString& text, int defaultValue)
{
    return strToInt(text).value_or(defaultValue);
}

} // namespace sysutils
