/*
 * Gives script Variants their behaviour. toVariant shapes a value before it goes into a variant,
 * the variantTo functions convert a variant to a declared type, and variantArith, variantNegate,
 * variantNot and variantCompare operate on variants. Most numeric paths go through numberOf, which
 * reads integers exactly and text as a float. Integer results go back through integerVariant to
 * choose Integer or Int64. Failures raise script exceptions with fixed messages through the three
 * helpers near the top, none of which return.
 */
#include "pascalscript/runtime/VariantOps.h"

#include "pascalscript/runtime/Convert.h"

#include <cmath>

namespace pascalscript {

namespace {

// Variant type names for conversion messages: Extended reports as Double, both wide kinds as
// OleStr, and unlisted kinds as Unknown.
const char* variantTypeName(const Value& v)
{
    switch (v.type) {
    case BaseType::Empty:
        return "Empty";
    case BaseType::Null:
        return "Null";
    case BaseType::S16:
        return "Smallint";
    case BaseType::S32:
        return "Integer";
    case BaseType::Single:
        return "Single";
    case BaseType::Double:
    case BaseType::Extended:
        return "Double";
    case BaseType::Currency:
        return "Currency";
    case BaseType::DateTime:
        return "Date";
    case BaseType::WideString:
    case BaseType::UnicodeString:
        return "OleStr";
    case BaseType::Bool:
        return "Boolean";
    case BaseType::S8:
        return "ShortInt";
    case BaseType::U8:
        return "Byte";
    case BaseType::U16:
        return "Word";
    case BaseType::U32:
        return "LongWord";
    case BaseType::S64:
        return "Int64";
    case BaseType::AnsiString:
        return "String";
    default:
        return "Unknown";
    }
}

// Example: reading a Null as an integer raises "Could not convert variant of type (Null) into type
// (Int64)".
[[noreturn]] void cannotConvert(const Value& v, const char* into)
{
    raiseException(std::string("Could not convert variant of type (") + variantTypeName(v) + ") into type (" + into
                   + ")");
}

[[noreturn]] void invalidCast()
{
    raiseException("Invalid variant type cast");
}

[[noreturn]] void typeMismatch()
{
    raiseException("Type Mismatch");
}

// Only strings count as text; a Char or WideChar is an ordinal here.
bool isTextContent(const Value& v)
{
    return isString(v.type);
}

// A number read from a string variant; integers stay exact.
struct Number {
    // Set when d holds the number; otherwise i does.
    bool isFloat = false;
    int64_t i = 0;
    double d = 0;
    double asFloat() const { return isFloat ? d : static_cast<double>(i); }
};

// Booleans read as -1 and 0, Empty as 0, and text always as a float even when it spells an
// integer. Null, structured and other kinds raise Invalid variant type cast.
Number numberOf(const Value& v, const Locale& locale)
{
    Number n;
    if (isInteger(v.type) || v.type == BaseType::Enum || v.type == BaseType::Char || v.type == BaseType::WChar) {
        n.i = v.i;
    } else if (v.type == BaseType::Bool) {
        n.i = v.i ? -1 : 0;
    } else if (isFloat(v.type)) {
        n.isFloat = true;
        n.d = static_cast<double>(v.d);
    } else if (v.type == BaseType::Currency) {
        n.isFloat = true;
        n.d = static_cast<double>(currencyToFloat(v.i));
    } else if (v.type == BaseType::Empty) {
        n.i = 0;
    } else if (isTextContent(v)) {
        const std::string text(textOf(v, locale).view());
        // Thousand separators are dropped before parsing: with ',' as separator and '.' as decimal
        // point, "1,234.5" reads as 1234.5.
        std::string digits;
        for (char c : text)
            if (c != locale.thousandSeparator)
                digits += c;
        const std::optional<Real> parsed = parseFloat(digits, locale);
        if (!parsed)
            invalidCast();
        n.isFloat = true;
        n.d = static_cast<double>(*parsed);
    } else {
        invalidCast();
    }
    return n;
}

// Kinds whose integer results stay an Integer where they fit; Bool and Empty are among them, U32
// and S64 are not.
bool isSmallInteger(BaseType t)
{
    return t == BaseType::U8 || t == BaseType::S8 || t == BaseType::U16 || t == BaseType::S16 || t == BaseType::S32
           || t == BaseType::Bool || t == BaseType::Empty;
}

Value integerVariant(int64_t value, bool small)
{
    // Example: with small set, 5 gives an Integer, but 3000000000 does not fit in 32 bits and
    // gives an Int64.
    if (small && value >= INT32_MIN && value <= INT32_MAX)
        return Value::ordinal(BaseType::S32, value);
    return Value::ordinal(BaseType::S64, value);
}

} // namespace

// Chars become one-unit strings, Single and Extended become Double, enumerations become Byte, and
// a var parameter is read through. Every other kind is kept as it is.
Value toVariant(const Value& value)
{
    switch (value.type) {
    case BaseType::Char:
        return Value::ansiString(AnsiText::filled(1, static_cast<char>(value.i)));
    case BaseType::WChar:
        return Value::wideString(WideText::filled(1, static_cast<char16_t>(value.i)));
    case BaseType::Single:
    case BaseType::Extended:
        // Variants hold floats as Double.
        return Value::floating(BaseType::Double, roundTo(BaseType::Double, value.d, value.type == BaseType::Extended));
    case BaseType::Enum:
        return Value::ordinal(BaseType::U8, value.i);
    case BaseType::Ref:
        return toVariant(*value.ref);
    default:
        return value;
    }
}

int64_t variantToInt(const Value& v, const Locale& locale)
{
    switch (v.type) {
    // cannotConvert never returns, so Null does not fall through into the Empty case.
    case BaseType::Null:
        cannotConvert(v, "Int64");
    case BaseType::Empty:
        return 0;
    case BaseType::Bool:
        return v.i ? -1 : 0;
    default:
        break;
    }
    // Bool was handled above, so this covers integers, chars and enumerations, whose ordinal is
    // already in i.
    if (isOrdinal(v.type))
        return v.i;
    // Floats go through roundToInt; currency is first turned into a float and then does the same.
    if (isFloat(v.type))
        return roundToInt(v.d);
    if (v.type == BaseType::Currency)
        return roundToInt(currencyToFloat(v.i));
    // Text must spell an integer: "2.5" is no Integer.
    if (isTextContent(v))
        if (const std::optional<int64_t> n = parseInteger(textOf(v, locale).view()))
            return *n;
    // Non-numeric kinds, and text that does not spell an integer, end here.
    invalidCast();
}

double variantToFloat(const Value& v, const Locale& locale)
{
    if (v.type == BaseType::Null)
        cannotConvert(v, "Double");
    return numberOf(v, locale).asFloat();
}

int64_t variantToCurrency(const Value& v, const Locale& locale)
{
    if (v.type == BaseType::Null)
        cannotConvert(v, "Currency");
    if (v.type == BaseType::Currency)
        return v.i;
    const Number n = numberOf(v, locale);
    // An integer scales exactly by 10000: 3 becomes 30000 ten-thousandths.
    if (!n.isFloat)
        return n.i * 10000;
    // A float past the range of Currency is refused as a cast; text as a float operation.
    const Real scaled = scaledToCurrency(n.d, BaseType::Double);
    // The bounds are those of a 64-bit integer, and a NaN from a non-text source fails the test as
    // well.
    if (!isTextContent(v) && !(scaled >= -9223372036854775808.0L && scaled < 9223372036854775808.0L))
        invalidCast();
    return currencyFromScaled(scaled);
}

int64_t variantToBool(const Value& v, const Locale& locale)
{
    if (v.type == BaseType::Null)
        cannotConvert(v, "Int64");
    // Text is refused before any conversion, so even "True" gives Type Mismatch.
    if (isTextContent(v))
        typeMismatch();
    return wrapTo(BaseType::Bool, variantToInt(v, locale));
}

AnsiText variantToAnsi(const Value& v, const Locale& locale)
{
    if (v.type == BaseType::Null)
        cannotConvert(v, "String");
    // Objects, records and arrays have no text form.
    if (v.type == BaseType::Class || v.type == BaseType::Record || v.type == BaseType::StaticArray
        || v.type == BaseType::DynArray)
        invalidCast();
    return textOf(v, locale);
}

WideText variantToWide(const Value& v, const Locale& locale)
{
    // A wide variant's text is returned sharing its block, with no conversion.
    if (v.type == BaseType::WideString || v.type == BaseType::UnicodeString)
        return v.w;
    if (v.type == BaseType::Null)
        cannotConvert(v, "OleStr");
    // Every other kind becomes ansi text first and is then widened.
    return wideFromAnsi(variantToAnsi(v, locale));
}

int64_t variantToChar(const Value& v, const Locale& locale)
{
    // Only text of exactly one unit converts; "" or "ab" gives Type Mismatch.
    if (isTextContent(v)) {
        if (v.type == BaseType::AnsiString) {
            if (v.a.size() != 1)
                typeMismatch();
            // Read as unsigned, so the byte 0xE9 gives 233 rather than a negative ordinal.
            return static_cast<unsigned char>(v.a[0]);
        }
        if (v.w.size() != 1)
            typeMismatch();
        return v.w[0];
    }
    // Non-text kinds go through the integer reading and then wrapTo for Char.
    return wrapTo(BaseType::Char, variantToInt(v, locale));
}

Value variantTo(const Value& v, const Type* type, const Locale& locale)
{
    const BaseType t = type->base;
    // A Variant target takes the value unchanged.
    if (t == BaseType::Variant)
        return v;
    // A Byte or a Word reads text as a Char or a WideChar does: "7" is 55.
    if (t == BaseType::Char || t == BaseType::WChar
        || ((t == BaseType::U8 || t == BaseType::U16) && isTextContent(v)))
        return Value::ordinal(t, wrapTo(t, variantToChar(v, locale)));
    // Bool is tested before the general ordinal case, which would otherwise take it.
    if (t == BaseType::Bool)
        return Value::ordinal(t, variantToBool(v, locale));
    // Remaining ordinals, enumerations included, read as integers and wrap to the target, so any
    // text must spell an integer.
    if (isOrdinal(t))
        return Value::ordinal(t, wrapTo(t, variantToInt(v, locale)));
    if (isFloat(t))
        return Value::floating(t, roundTo(t, variantToFloat(v, locale)));
    if (t == BaseType::Currency)
        return Value::currency(variantToCurrency(v, locale));
    if (t == BaseType::AnsiString)
        return Value::ansiString(variantToAnsi(v, locale));
    if (t == BaseType::WideString || t == BaseType::UnicodeString)
        return Value::wideString(variantToWide(v, locale), t);
    // A class target accepts only a class variant; sets, records, arrays and everything else give
    // Type Mismatch.
    if (t == BaseType::Class && v.type == BaseType::Class)
        return v;
    typeMismatch();
}

Value variantArith(ArithOp op, const Value& a, const Value& b, const Locale& locale)
{
    // An unassigned operand makes the result unassigned, before a Null does; dividing by one
    // still fails as a division by zero.
    const bool divides = op == ArithOp::Div || op == ArithOp::IntDiv || op == ArithOp::Mod;
    if (a.type == BaseType::Empty)
        return a;
    // An Empty divisor goes on and is read as 0.
    if (b.type == BaseType::Empty && !divides)
        return b;
    if (a.type == BaseType::Null || b.type == BaseType::Null)
        return Value::null();
    // Two texts are joined, and an ansi text with a wide one joins as wide. Text beside a number
    // is instead read as a number further down, so '1' + 2 gives the Double 3.
    if (op == ArithOp::Add && isTextContent(a) && isTextContent(b)) {
        if (a.type == BaseType::AnsiString && b.type == BaseType::AnsiString) {
            AnsiText joined = a.a;
            joined.append(b.a);
            return Value::ansiString(std::move(joined));
        }
        WideText joined = variantToWide(a, locale);
        joined.append(variantToWide(b, locale));
        // The result is a WideString even when both operands were UnicodeString.
        return Value::wideString(std::move(joined));
    }
    // An integer result is an Int64 where both operands are integers and one is wide, else an
    // Integer where it fits.
    const bool small = !(isOrdinal(a.type) && isOrdinal(b.type)) || (isSmallInteger(a.type) && isSmallInteger(b.type));
    switch (op) {
    case ArithOp::Div:
    case ArithOp::IntDiv:
        // The left operand decides: a Currency divides as Currency, a float as a float, anything
        // else as div.
        if (a.type == BaseType::Currency)
            return Value::currency(currencyOp(ArithOp::Div, a.i, variantToCurrency(b, locale)));
        // The result is always a Double. With a Currency divisor, the float dividend goes through
        // variantToCurrency and back before dividing.
        if (isFloat(a.type)) {
            // Beside a Currency the float is a Currency first.
            const Real dividend = b.type == BaseType::Currency ? currencyToFloat(variantToCurrency(a, locale))
                                                               : numberOf(a, locale).asFloat();
            return Value::floating(BaseType::Double, floatOp(ArithOp::Div, false, dividend, variantToFloat(b, locale)));
        }
        // Ordinals and text divide as integers for / as well as div, so 7 / 2 is taken as 7 div 2.
        // Text that is not an integer raises Invalid variant type cast.
        return integerVariant(integerOp(ArithOp::IntDiv, variantToInt(a, locale), variantToInt(b, locale)), small);
    case ArithOp::Mod:
    case ArithOp::And:
    case ArithOp::Or:
    case ArithOp::Xor:
    case ArithOp::Shl:
    case ArithOp::Shr: {
        // Two Booleans under and, or or xor give a Boolean; any other mix reads both as integers,
        // with True as -1.
        if (a.type == BaseType::Bool && b.type == BaseType::Bool
            && (op == ArithOp::And || op == ArithOp::Or || op == ArithOp::Xor))
            return Value::boolean(integerOp(op, a.i, b.i) != 0);
        return integerVariant(integerOp(op, variantToInt(a, locale), variantToInt(b, locale)), small);
    }
    default:
        break;
    }
    // The remaining operators read both sides through numberOf, so text operands are parsed as
    // floats.
    const Number x = numberOf(a, locale);
    const Number y = numberOf(b, locale);
    if (x.isFloat || y.isFloat) {
        // A float beside a Currency works in Currency, with both sides scaled by
        // variantToCurrency.
        if (a.type == BaseType::Currency || b.type == BaseType::Currency)
            return Value::currency(currencyOp(op, variantToCurrency(a, locale), variantToCurrency(b, locale)));
        return Value::floating(BaseType::Double, floatOp(op, false, x.asFloat(), y.asFloat()));
    }
    // Integer width is judged by isSmallInteger alone here, so an S32 with a U32 gives an Int64.
    return integerVariant(integerOp(op, x.i, y.i), isSmallInteger(a.type) && isSmallInteger(b.type));
}

Value variantNegate(const Value& v, const Locale& locale)
{
    if (v.type == BaseType::Null || v.type == BaseType::Empty)
        return v;
    const Number n = numberOf(v, locale);
    // Currency negates its ten-thousandths directly and stays Currency.
    if (v.type == BaseType::Currency)
        return Value::currency(-v.i);
    if (n.isFloat)
        return Value::floating(BaseType::Double, -n.d);
    // Negation goes through unsigned arithmetic and wraps instead of overflowing. The Integer
    // -2147483648 becomes 2147483648, which no longer fits and comes back as an Int64.
    return integerVariant(static_cast<int64_t>(0 - static_cast<uint64_t>(n.i)), isSmallInteger(v.type));
}

Value variantNot(const Value& v, const Locale& locale)
{
    if (v.type == BaseType::Null || v.type == BaseType::Empty)
        return v;
    if (v.type == BaseType::Bool)
        return Value::boolean(!v.i);
    // Any other kind is complemented bit by bit as an integer, so 0 gives -1; text must spell an
    // integer.
    return integerVariant(~variantToInt(v, locale), isSmallInteger(v.type));
}

int variantCompare(const Value& a, const Value& b, const Locale& locale)
{
    const bool aNull = a.type == BaseType::Null;
    const bool bNull = b.type == BaseType::Null;
    // Null sorts before everything and equals only Null; Empty then sorts before every other value
    // and equals only Empty.
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    const bool aEmpty = a.type == BaseType::Empty;
    const bool bEmpty = b.type == BaseType::Empty;
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty ? 0 : (aEmpty ? -1 : 1);
    if (isTextContent(a) && isTextContent(b)) {
        // Two ansi texts compare by raw bytes; a wide text on either side makes both wide.
        if (a.type == BaseType::AnsiString && b.type == BaseType::AnsiString)
            return a.a.compare(b.a);
        return variantToWide(a, locale).compare(variantToWide(b, locale));
    }
    // A Boolean meets text as its name ("True"); a Boolean after a Boolean or an integer makes
    // them Booleans, False first; otherwise True is the number -1.
    if (a.type == BaseType::Bool || b.type == BaseType::Bool) {
        // Beside text, both sides become wide text, the Boolean through its ansi text form.
        if (isTextContent(a) || isTextContent(b))
            return variantToWide(a, locale).compare(variantToWide(b, locale));
        // Only a Boolean on the right with an ordinal on the left compares as Booleans through
        // variantToBool, with False first. A Boolean on the left beside an integer falls to
        // numbers, where True (-1) sorts below 0.
        if (b.type == BaseType::Bool && isOrdinal(a.type))
            return static_cast<int>(variantToBool(a, locale) != 0) - static_cast<int>(variantToBool(b, locale) != 0);
    }
    const Number x = numberOf(a, locale);
    const Number y = numberOf(b, locale);
    // Two exact integers compare without going through double; otherwise both compare as doubles,
    // so "10" equals 10.
    if (!x.isFloat && !y.isFloat)
        return x.i < y.i ? -1 : (x.i > y.i ? 1 : 0);
    const double p = x.asFloat();
    const double q = y.asFloat();
    return p < q ? -1 : (p > q ? 1 : 0);
}

bool variantEquals(const Value& a, const Value& b, const Locale& locale)
{
    // Equality is a comparison result of 0, so Null equals Null and '1' equals 1.
    return variantCompare(a, b, locale) == 0;
}

// A numeric code per kind. Extended shares Double's code, WChar shares the wide strings', Char
// shares AnsiString's and Enum shares Byte's. Any kind not listed gives 12.
int variantTypeCode(const Value& v)
{
    switch (v.type) {
    case BaseType::Empty:
        return 0;
    case BaseType::Null:
        return 1;
    case BaseType::S16:
        return 2;
    case BaseType::S32:
        return 3;
    case BaseType::Single:
        return 4;
    case BaseType::Double:
    case BaseType::Extended:
        return 5;
    case BaseType::Currency:
        return 6;
    case BaseType::DateTime:
        return 7;
    case BaseType::WideString:
    case BaseType::UnicodeString:
    case BaseType::WChar:
        return 8;
    case BaseType::Bool:
        return 11;
    case BaseType::S8:
        return 16;
    case BaseType::U8:
    case BaseType::Enum:
        return 17;
    case BaseType::U16:
        return 18;
    case BaseType::U32:
        return 19;
    case BaseType::S64:
        return 20;
    case BaseType::AnsiString:
    case BaseType::Char:
        return 256;
    case BaseType::Class:
        return 9;
    default:
        return 12;
    }
}

} // namespace pascalscript
