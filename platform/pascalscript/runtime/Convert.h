#pragma once

#include "pascalscript/runtime/Locale.h"
#include "pascalscript/runtime/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace pascalscript {

// Strings change width code unit by code unit: a byte becomes the UTF-16 unit of the same
// number; a unit above 255 becomes "?".
WideText wideFromAnsi(const AnsiText& text);
AnsiText ansiFromWide(const WideText& text);

// FloatToStr: twelve decimals; a number too long for that is written with an exponent.
std::string fixedFloatText(Real value, const Locale& locale);
// The shortest form with up to `digits` significant digits, as variants turn into text
// ("2.5", "1E20").
std::string generalFloatText(Real value, int digits, const Locale& locale);
std::string integerText(int64_t value);

// Val-like reading of an integer: blanks before, a sign, decimal or $/0x hexadecimal digits,
// nothing after. A value too wide keeps its low 64 bits, or with `strict` is no number
// (hexadecimal may spell the full 64-bit pattern).
std::optional<int64_t> parseInteger(std::string_view text, bool strict = false);

// Reads a number as variants and StrToFloat do; nothing when the text is no number.
std::optional<Real> parseFloat(const std::string& text, const Locale& locale);

// Text of any basic value (a variant's content): numbers, booleans ("True"), dates.
AnsiText textOf(const Value& value, const Locale& locale);

} // namespace pascalscript
