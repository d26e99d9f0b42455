/*
 * Converts between script values and text: strings between byte and UTF-16 widths, floats to fixed
 * and general text, integers and floats back from text, and any basic value to its text. Floats
 * are written in two steps. decimalDigits asks printf for correctly rounded scientific digits,
 * then roundHalfUp rounds that digit string again, half up, to the count wanted, so rounding
 * happens on decimal text. The locale's decimal separator is put in last by withSeparator, and
 * parseFloat turns it back into '.' before strtold reads the text.
 */
#include "pascalscript/runtime/Convert.h"

#include "pascalscript/runtime/Arithmetic.h"
#include "pascalscript/runtime/DateText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pascalscript {

namespace {

// Longest text the runtime library writes a fixed-point number into.
constexpr size_t fixedLimit = 255;

std::string withSeparator(std::string text, const Locale& locale)
{
    if (locale.decimalSeparator != '.')
        for (char& c : text)
            if (c == '.')
                c = locale.decimalSeparator;
    return text;
}

// A finite value as `count` significant decimal digits, correctly rounded: value =
// 0.d1d2... * 10^(exponent + 1).
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

// "%.*Le" with precision count-1 prints exactly count digits. With count 3, 1234.5 prints
// "1.23e+03", giving digits "123" and exponent 3, so the value is 0.123 * 10^4. The sign and the
// point are skipped by the digit filter, and atoi reads the signed exponent.
DecimalDigits decimalDigits(Real value, int count)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, static_cast<long double>(value));
    DecimalDigits d;
    d.negative = buffer[0] == '-';
    const char* e = std::strchr(buffer, 'e');
    for (const char* c = buffer; c != e; ++c)
        if (std::isdigit(static_cast<unsigned char>(*c)))
            d.digits += *c;
    d.exponent = std::atoi(e + 1);
    return d;
}

// Cuts the digits to `kept`, rounding half up on the decimal text as the reference does.
// True when the rounding carried into a new leading digit.
bool roundHalfUp(std::string& digits, size_t kept)
{
    // "1995" kept to 3 sees '5', keeps "199" and carries to "200" (returns false). "999" kept to 2
    // carries through both nines to "00" and becomes "100" (returns true), one digit longer than
    // kept, which the caller must allow for.
    if (digits.size() <= kept)
        return false;
    const bool up = digits[kept] >= '5';
    digits.resize(kept);
    if (!up)
        return false;
    for (size_t k = kept; k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return false;
        }
        digits[k] = '0';
    }
    digits.insert(0, 1, '1');
    return true;
}

} // namespace

WideText wideFromAnsi(const AnsiText& text)
{
    // Each byte goes through unsigned char, so byte 0xE9 becomes unit 233 and not a negative
    // number.
    WideText wide = WideText::filled(text.size(), 0);
    char16_t* units = wide.mutableData();
    for (size_t k = 0; k < text.size(); ++k)
        units[k] = static_cast<unsigned char>(text[k]);
    return wide;
}

AnsiText ansiFromWide(const WideText& text)
{
    AnsiText ansi = AnsiText::filled(text.size(), 0);
    char* bytes = ansi.mutableData();
    for (size_t k = 0; k < text.size(); ++k)
        bytes[k] = text[k] > 255 ? '?' : static_cast<char>(text[k]);
    return ansi;
}

std::string fixedFloatText(Real value, const Locale& locale)
{
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    // Twelve decimals, rounded half up from the value's first 21 significant digits (19 below
    // 100000: measured against the reference, whose rounding there sees no further).
    DecimalDigits d = decimalDigits(value, std::fabs(value) < 100000 ? 19 : 21);
    // whole is the count of digits before the point. For 0.05 the exponent is -2, so whole is -1:
    // two zeros are put in front and whole becomes 1, giving "0.050000000000".
    int whole = d.exponent + 1;
    if (whole < 1) {
        d.digits.insert(0, static_cast<size_t>(1 - whole), '0');
        whole = 1;
    }
    const size_t kept = static_cast<size_t>(whole) + 12;
    // A carry adds a digit before the point: 9.9999999999999 rounds to "10.000000000000".
    if (roundHalfUp(d.digits, kept))
        ++whole;
    // Zeros fill the digits when the value has more integer digits than were asked for, as with
    // 1e30 read to 21 digits.
    d.digits.resize(static_cast<size_t>(whole) + 12, '0');
    std::string text = (d.negative ? "-" : "") + d.digits.substr(0, static_cast<size_t>(whole)) + "."
                       + d.digits.substr(static_cast<size_t>(whole));
    // Only values with more than about 240 integer digits pass 255 characters and fall through to
    // the exponent form.
    if (text.size() <= fixedLimit)
        return withSeparator(text, locale);
    // " 1.4E+0300": sign or blank, two significant digits of the first 19, a four-digit exponent.
    d = decimalDigits(value, 19);
    if (roundHalfUp(d.digits, 2))
        ++d.exponent;
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    // A positive value starts with a blank, not "+". The exponent has a sign and at least four
    // digits, as in " 1.4E+0300".
    return withSeparator((d.negative ? "-" : " ") + d.digits.substr(0, 1) + "." + d.digits.substr(1, 1) + tail,
                         locale);
}

std::string generalFloatText(Real value, int digits, const Locale& locale)
{
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    // Zero is handled up front and prints as "0" with no sign, even for -0.
    if (value == 0)
        return "0";
    // Seventeen significant digits, then rounded half up to those asked for, as the reference
    // does: 979612029843162.5 shows as 979612029843163.
    DecimalDigits d = decimalDigits(value, 17);
    if (roundHalfUp(d.digits, static_cast<size_t>(digits)))
        ++d.exponent;
    const int exponent = d.exponent;
    const bool negative = d.negative;
    std::string significant = d.digits;
    while (significant.size() > 1 && significant.back() == '0')
        significant.pop_back();
    std::string out = negative ? "-" : "";
    // Here 1e20 has exponent 20 >= 15, so it is written "1E20", and 0.000001 has exponent -6 < -5,
    // so "1E-6". 0.0001 has exponent -4 and takes the next branch: "0." then three zeros then "1".
    if (exponent >= digits || exponent < -5) {
        out += significant.substr(0, 1);
        if (significant.size() > 1)
            out += "." + significant.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + significant;
    } else {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (significant.size() <= intDigits) {
            out += significant + std::string(intDigits - significant.size(), '0');
        } else {
            out += significant.substr(0, intDigits) + "." + significant.substr(intDigits);
        }
    }
    return withSeparator(out, locale);
}

std::string integerText(int64_t value)
{
    return std::to_string(value);
}

// Val-like reading of an integer: blanks before, a sign, decimal or $/0x hexadecimal digits,
// nothing after. A value too wide keeps its low 64 bits, or with `strict` is no number
// (hexadecimal may spell the full 64-bit pattern).
std::optional<int64_t> parseInteger(std::string_view text, bool strict)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Text that stops after its sign or prefix, such as "-" or "$", is no number.
    if (i == text.size())
        return std::nullopt;
    uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // value*base+digit passes UINT64_MAX exactly when value > (UINT64_MAX-digit)/base. The
        // product is still computed and wraps modulo 2^64, which leaves the low 64 bits for the
        // non-strict result.
        if (value > (UINT64_MAX - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base))
            overflow = true;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    // 9223372036854775808 is accepted in strict mode only with a minus sign. Strict hexadecimal
    // skips this limit, so $FFFFFFFFFFFFFFFF gives -1.
    const uint64_t limit = uint64_t(INT64_MAX) + (negative ? 1 : 0);
    if (strict && (overflow || (base == 10 && value > limit)))
        return std::nullopt;
    // The negation is done on the unsigned value before the cast, so "-0" gives 0 and
    // "-9223372036854775808" gives INT64_MIN.
    return static_cast<int64_t>(negative ? 0 - value : value);
}

std::optional<Real> parseFloat(const std::string& text, const Locale& locale)
{
    std::string clean;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    size_t end = text.size();
    while (end > i && text[end - 1] == ' ')
        --end;
    for (; i < end; ++i) {
        char c = text[i];
        // Only the locale's separator counts as a decimal point. Under a ',' locale "1,5" reads as
        // 1.5, and "1.5" is no number.
        if (c == locale.decimalSeparator)
            c = '.';
        else if (c == '.')
            return std::nullopt;
        clean += c;
    }
    if (clean.empty())
        return std::nullopt;
    // The character filter leaves out forms strtold would take, such as "inf", "nan" and
    // hexadecimal floats, so they are no number.
    for (char c : clean)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    char* stop = nullptr;
    const Real value = std::strtold(clean.c_str(), &stop);
    // The whole text must be read: for "1e" strtold stops after "1", so the text is refused.
    if (stop != clean.c_str() + clean.size())
        return std::nullopt;
    return value;
}

AnsiText textOf(const Value& value, const Locale& locale)
{
    // Single is written to 7 significant digits, Double and Extended to 15, and Currency goes
    // through currencyToFloat first. A DateTime uses the "c" format, a WChar above 255 becomes
    // "?", other ordinals are written as decimal integers, and anything else gives empty text.
    switch (value.type) {
    case BaseType::AnsiString:
        return value.a;
    case BaseType::WideString:
    case BaseType::UnicodeString:
        return ansiFromWide(value.w);
    case BaseType::Char:
        return AnsiText::filled(1, static_cast<char>(value.i));
    case BaseType::WChar:
        return value.i > 255 ? ansi("?") : AnsiText::filled(1, static_cast<char>(value.i));
    case BaseType::Bool:
        return ansi(value.i ? "True" : "False");
    case BaseType::Single:
        return ansi(generalFloatText(static_cast<double>(value.d), 7, locale));
    case BaseType::Double:
    case BaseType::Extended:
        return ansi(generalFloatText(static_cast<double>(value.d), 15, locale));
    case BaseType::Currency:
        return ansi(generalFloatText(currencyToFloat(value.i), 15, locale));
    case BaseType::DateTime:
        return ansi(dateTimeText(static_cast<double>(value.d), locale));
    case BaseType::Empty:
        return {};
    default:
        if (isOrdinal(value.type))
            return ansi(integerText(value.i));
        return {};
    }
}

} // namespace pascalscript
