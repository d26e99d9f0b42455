/*
 * Registers the built-in routines every script sees: string conversion and handling, maths,
 * variant helpers and exception access, plus base types, interface classes and TObject.
 * registerStandardLibrary is the single entry point and calls each group's register function in
 * turn. The helpers above the groups do the byte-level work, and string positions exchanged with
 * scripts count from 1. Errors leave through raiseException, raiseError or a thrown RunError.
 * RaiseLastException and the Exception* functions read the exec's try frames and its current
 * exception.
 */
#include "pascalscript/Engine.h"
#include "pascalscript/runtime/Arithmetic.h"
#include "pascalscript/runtime/Convert.h"
#include "pascalscript/runtime/VariantOps.h"

#include <cmath>
#include <cstring>

namespace pascalscript {

// Registers TObject with Create and Free; registerStandardLibrary calls it after the interface
// classes.
void registerObjectClasses(Registrar& r);

namespace {

// Every byte up to and including space counts as blank, so Trim also strips tabs, line breaks and
// other control bytes. Bytes from 0x80 up are not blank because of the unsigned cast.
bool isBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// UpperCase and LowerCase change ASCII letters only; the Ansi versions also the letters of
// the single-byte code page (Latin-1), byte by byte, as the reference does.
AnsiText mapCase(const AnsiText& text, bool toUpper, bool latin1)
{
    // Works on a copy. Upper and lower forms in these ranges differ by exactly 32, so a single
    // subtraction or addition converts them. With latin1 set, 0xE9 becomes 0xC9 and 0xC9 becomes
    // 0xE9.
    AnsiText result = text;
    char* bytes = result.mutableData();
    for (size_t k = 0; k < result.size(); ++k) {
        const auto c = static_cast<unsigned char>(bytes[k]);
        const bool lower = (c >= 'a' && c <= 'z') || (latin1 && c >= 0xE0 && c != 0xF7 && c != 0xFF);
        const bool upper = (c >= 'A' && c <= 'Z') || (latin1 && c >= 0xC0 && c <= 0xDE && c != 0xD7);
        if (toUpper && lower)
            bytes[k] = static_cast<char>(c - 32);
        else if (!toUpper && upper)
            bytes[k] = static_cast<char>(c + 32);
    }
    return result;
}

// Val-like reading of a float: blanks before, nothing after.
std::optional<Real> readFloat(std::string_view text, const Locale& locale)
{
    // Only spaces are skipped in front. An empty rest, or any trailing space, fails, so "1.5 "
    // gives no value.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string rest(text.substr(i));
    if (rest.empty() || rest.back() == ' ')
        return std::nullopt;
    std::string lower;
    for (char c : rest)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The special words are compared against the whole lower-cased rest, so "NaN" and "-INF" are
    // accepted in any case.
    if (lower == "nan")
        return std::nan("");
    if (lower == "inf" || lower == "+inf")
        return HUGE_VALL;
    if (lower == "-inf")
        return -HUGE_VALL;
    // Under a locale whose separator is not '.', any dot rejects the text before parseFloat sees
    // it.
    if (locale.decimalSeparator != '.' && rest.find('.') != std::string::npos)
        return std::nullopt;
    return parseFloat(rest, locale);
}

// Pads to the given width with the fill character, on the left or right. A width at or below the
// length returns the text unchanged. For example, Padl('42', 5) gives '   42', PadZ('42', 5) gives
// '00042', and Padl('hello', 3) gives 'hello'.
AnsiText padded(const AnsiText& text, int64_t width, char fill, bool left)
{
    if (width <= static_cast<int64_t>(text.size()))
        return text;
    AnsiText pad = AnsiText::filled(static_cast<size_t>(width) - text.size(), fill);
    if (!left) {
        AnsiText result = text;
        result.append(pad);
        return result;
    }
    pad.append(text);
    return pad;
}

// Where `sub` first starts in `text`, or npos. A long text is searched in linear time, so that
// no pair of texts makes the search long beyond their size; a short one directly, which is quicker.
size_t findText(std::string_view text, std::string_view sub)
{
    if (text.size() <= 1024)
        return text.find(sub);
    // Charges the run limit in proportion to both sizes before the memmem search.
    RunLimit::spend(RunLimit::stepsFor(text.size() + sub.size()));
    const void* at = memmem(text.data(), text.size(), sub.data(), sub.size());
    return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
}

void registerStrings(Registrar& r)
{
    r.addFunction("function IntToStr(i: Int64): string;",
                  [](CallContext& c) { c.returnAnsi(ansi(integerText(c.intArg(0)))); });
    r.addFunction("function Int64ToStr(i: Int64): string;",
                  [](CallContext& c) { c.returnAnsi(ansi(integerText(c.intArg(0)))); });
    r.addFunction("function StrToInt(s: string): Integer;", [](CallContext& c) {
        c.returnInt(parseInteger(c.ansiArg(0).view()).value_or(-1));
    });
    // The default replaces any text that parseInteger rejects.
    r.addFunction("function StrToIntDef(s: string; def: Integer): Integer;", [](CallContext& c) {
        const auto v = parseInteger(c.ansiArg(0).view());
        c.returnInt(v ? *v : c.intArg(1));
    });
    // Unlike StrToInt64Def, a rejected text raises an exception that quotes the text.
    r.addFunction("function StrToInt64(s: string): Int64;", [](CallContext& c) {
        const auto v = parseInteger(c.ansiArg(0).view(), true);
        if (!v)
            raiseException("\"" + std::string(c.ansiArg(0).view()) + "\" is an invalid integer");
        c.returnInt(*v);
    });
    r.addFunction("function StrToInt64Def(s: string; def: Int64): Int64;", [](CallContext& c) {
        const auto v = parseInteger(c.ansiArg(0).view(), true);
        c.returnInt(v ? *v : c.intArg(1));
    });
    r.addFunction("function FloatToStr(e: Extended): string;", [](CallContext& c) {
        c.returnAnsi(ansi(fixedFloatText(c.floatArg(0), c.exec().program.locale)));
    });
    // readFloat fails on blanks after the number and, under a locale with a separator other than
    // '.', on a dot.
    r.addFunction("function StrToFloat(s: string): Extended;", [](CallContext& c) {
        const auto v = readFloat(c.ansiArg(0).view(), c.exec().program.locale);
        if (!v)
            raiseException("Invalid float");
        // A number past the range of Extended ("1e5000") is no infinity.
        if (std::isinf(*v) && c.ansiArg(0).view().find_first_of("eE") != std::string_view::npos)
            raiseError(ErrorKind::MathError, invalidFloatOperation);
        c.returnFloat(*v);
    });
    // An empty SubStr gives 0 without searching. The result counts from 1: Pos('lo', 'hello')
    // finds offset 3 and returns 4, and no match gives 0.
    r.addFunction("function Pos(SubStr, S: AnyString): Integer;", [](CallContext& c) {
        const std::string_view sub = c.ansiArg(0).view();
        const std::string_view text = c.ansiArg(1).view();
        if (sub.empty()) {
            c.returnInt(0);
            return;
        }
        const size_t at = findText(text, sub);
        c.returnInt(at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1);
    });
    r.addFunction("function UpperCase(s: AnyString): string;",
                  [](CallContext& c) { c.returnAnsi(mapCase(c.ansiArg(0), true, false)); });
    r.addFunction("function LowerCase(s: AnyString): string;",
                  [](CallContext& c) { c.returnAnsi(mapCase(c.ansiArg(0), false, false)); });
    r.addFunction("function AnsiUpperCase(s: string): string;",
                  [](CallContext& c) { c.returnAnsi(mapCase(c.ansiArg(0), true, true)); });
    r.addFunction("function AnsiLowerCase(s: string): string;",
                  [](CallContext& c) { c.returnAnsi(mapCase(c.ansiArg(0), false, true)); });
    // Strips blanks, as isBlankByte defines them, from both ends. An all-blank text gives an empty
    // string because from meets to.
    r.addCharacterKeepingFunction("function Trim(s: AnyString): string;", [](CallContext& c) {
        const AnsiText& s = c.ansiArg(0);
        size_t from = 0;
        size_t to = s.size();
        while (from < to && isBlankByte(s[from]))
            ++from;
        while (to > from && isBlankByte(s[to - 1]))
            --to;
        c.returnAnsi(s.mid(from, to - from));
    });
    // A count of zero or less gives an empty string; the character is taken as the low byte of
    // argument 0.
    r.addFunction("function StringOfChar(c: Char; I: Integer): string;", [](CallContext& c) {
        const int64_t n = c.intArg(1);
        c.returnAnsi(n > 0 ? AnsiText::filled(static_cast<size_t>(n), static_cast<char>(c.intArg(0))) : AnsiText());
    });
    // Behaves the same as StringOfChar.
    r.addFunction("function Replicate(c: Char; I: Integer): string;", [](CallContext& c) {
        const int64_t n = c.intArg(1);
        c.returnAnsi(n > 0 ? AnsiText::filled(static_cast<size_t>(n), static_cast<char>(c.intArg(0))) : AnsiText());
    });
    r.addCharacterKeepingFunction("function Padl(s: AnyString; I: Integer): string;",
                                  [](CallContext& c) { c.returnAnsi(padded(c.ansiArg(0), c.intArg(1), ' ', true)); });
    r.addCharacterKeepingFunction("function Padr(s: AnyString; I: Integer): string;",
                                  [](CallContext& c) { c.returnAnsi(padded(c.ansiArg(0), c.intArg(1), ' ', false)); });
    r.addCharacterKeepingFunction("function PadZ(s: AnyString; I: Integer): string;",
                                  [](CallContext& c) { c.returnAnsi(padded(c.ansiArg(0), c.intArg(1), '0', true)); });
    r.addFunction("function StrGet(var S: String; I: Integer): Char;", [](CallContext& c) {
        const AnsiText& s = c.ansiArg(0);
        const int64_t i = c.intArg(1);
        if (i < 1 || i > static_cast<int64_t>(s.size()))
            raiseError(ErrorKind::CustomError, "Out of string range");
        c.returnInt(static_cast<unsigned char>(s[static_cast<size_t>(i - 1)]));
    });
    r.addUnimportableFunction("function StrGet2(S: String; I: Integer): Char;");
    // Writes the byte in place into the var string in argument 2, after the same one-based range
    // check.
    r.addFunction("procedure StrSet(c: Char; I: Integer; var s: String);", [](CallContext& c) {
        AnsiText& s = c.arg(2).a;
        const int64_t i = c.intArg(1);
        if (i < 1 || i > static_cast<int64_t>(s.size()))
            raiseError(ErrorKind::CustomError, "Out of string range");
        s.mutableData()[i - 1] = static_cast<char>(c.intArg(0));
    });
    // Works on UTF-16 code units, with the same one-based range check as StrGet.
    r.addFunction("function WStrGet(var S: WideString; I: Integer): WideChar;", [](CallContext& c) {
        const WideText& s = c.arg(0).w;
        const int64_t i = c.intArg(1);
        if (i < 1 || i > static_cast<int64_t>(s.size()))
            raiseError(ErrorKind::CustomError, "Out of string range");
        c.returnInt(s[static_cast<size_t>(i - 1)]);
    });
    r.addFunction("procedure WStrSet(c: WideChar; I: Integer; var s: WideString);", [](CallContext& c) {
        WideText& s = c.arg(2).w;
        const int64_t i = c.intArg(1);
        if (i < 1 || i > static_cast<int64_t>(s.size()))
            raiseError(ErrorKind::CustomError, "Out of string range");
        s.mutableData()[i - 1] = static_cast<char16_t>(c.intArg(0));
    });
}

void registerMath(Registrar& r)
{
    r.addFunction("function Sin(e: Extended): Extended;", [](CallContext& c) { c.returnFloat(std::sin(c.floatArg(0))); });
    r.addFunction("function Cos(e: Extended): Extended;", [](CallContext& c) { c.returnFloat(std::cos(c.floatArg(0))); });
    // A negative argument raises a math error. NaN is not below zero, so it reaches std::sqrt.
    r.addFunction("function Sqrt(e: Extended): Extended;", [](CallContext& c) {
        const Real v = c.floatArg(0);
        if (v < 0)
            raiseError(ErrorKind::MathError, invalidFloatOperation);
        c.returnFloat(std::sqrt(v));
    });
    r.addFunction("function Abs(e: Extended): Extended;", [](CallContext& c) { c.returnFloat(std::fabs(c.floatArg(0))); });
    r.addFunction("function Int(e: Extended): Extended;", [](CallContext& c) { c.returnFloat(std::trunc(c.floatArg(0))); });
    r.addFunction("function Pi: Extended;", [](CallContext& c) { c.returnFloat(3.14159265358979323846264338327950288L); });
    // Round and Trunc convert to an integer through roundToInt and truncToInt.
    r.addFunction("function Round(e: Extended): LongInt;", [](CallContext& c) { c.returnInt(roundToInt(c.floatArg(0))); });
    r.addFunction("function Trunc(e: Extended): LongInt;", [](CallContext& c) { c.returnInt(truncToInt(c.floatArg(0))); });
}

// The runtime library's name of a variant's type, as its errors print it.
std::string variantTypeName(const Value& v)
{
    // Codes with no case of their own, such as 256 for varString, fall to "String". An Int64
    // variant, code 20, prints "Int64".
    switch (variantTypeCode(v)) {
    case 0: return "Empty";
    case 1: return "Null";
    case 2: return "Smallint";
    case 3: return "Integer";
    case 4: return "Single";
    case 5: return "Double";
    case 6: return "Currency";
    case 7: return "Date";
    case 8: return "OleStr";
    case 11: return "Boolean";
    case 16: return "ShortInt";
    case 17: return "Byte";
    case 18: return "Word";
    case 19: return "DWord";
    case 20: return "Int64";
    default: return "String";
    }
}

void registerVariants(Registrar& r)
{
    // Scripts cannot make variant arrays, so every variant they hold is no array.
    r.addFunction("function VarArrayGet(var S: Variant; I: Integer): Variant;", [](CallContext& c) {
        // Always raises, naming the argument's variant type; an Integer variant gives "Invalid
        // argument: Integer".
        raiseException("Invalid argument: " + variantTypeName(c.arg(0)));
    });
    r.addFunction("procedure VarArraySet(c: Variant; I: Integer; var s: Variant);", [](CallContext& c) {
        raiseException("Invalid argument: " + variantTypeName(c.arg(2)));
    });
    // Null returns Value::null(), which VarIsNull recognises by its Null base type; Unassigned
    // returns a default-constructed Value.
    r.addFunction("function Null: Variant;", [](CallContext& c) { c.returnValue(Value::null()); });
    r.addFunction("function Unassigned: Variant;", [](CallContext& c) { c.returnValue(Value()); });
    r.addFunction("function VarIsNull(const V: Variant): Boolean;",
                  [](CallContext& c) { c.returnBool(c.arg(0).type == BaseType::Null); });
    r.addFunction("function VarIsEmpty(const V: Variant): Boolean;",
                  [](CallContext& c) { c.returnBool(c.arg(0).type == BaseType::Empty); });
    r.addFunction("function VarType(const V: Variant): TVarType;",
                  [](CallContext& c) { c.returnInt(variantTypeCode(c.arg(0))); });
    // These are registered as Word constants matching the codes that VarType returns and
    // variantTypeName reads.
    const std::pair<const char*, int> codes[] = {
        {"varEmpty", 0},     {"varNull", 1},     {"varSmallInt", 2},  {"varInteger", 3}, {"varSingle", 4},
        {"varDouble", 5},    {"varCurrency", 6}, {"varDate", 7},      {"varOleStr", 8},  {"varDispatch", 9},
        {"varError", 10},    {"varBoolean", 11}, {"varVariant", 12},  {"varUnknown", 13}, {"varShortInt", 16},
        {"varByte", 17},     {"varWord", 18},    {"varLongWord", 19}, {"varInt64", 20},  {"varString", 256},
        {"varTypeMask", 4095}, {"varArray", 8192}, {"varByRef", 16384},
    };
    for (const auto& [name, code] : codes)
        r.addConstant(name, "Word", Value::ordinal(BaseType::U16, code));
}

void registerErrors(Registrar& r)
{
    // The script's integer is cast to ErrorKind as is, and Param becomes the error's message.
    r.addFunction("procedure RaiseException(Ex: TIFException; Param: string);", [](CallContext& c) {
        throw RunError(static_cast<ErrorKind>(c.intArg(0)), std::string(c.ansiArg(1).view()));
    });
    // Does nothing outside a try frame, or when the innermost frame holds no handled error (kind
    // NoError). Otherwise it rethrows a copy of that error.
    r.addFunction("procedure RaiseLastException;", [](CallContext& c) {
        const Exec& x = c.exec();
        if (x.tryFrames.empty() || x.tryFrames.back().handled.kind == ErrorKind::NoError)
            return;
        ScriptError again = x.tryFrames.back().handled;
        // Raised again, the exception keeps the routine that raised it first, and is placed
        // at that routine's end, as the reference engine does.
        again.position = -2;
        if (again.routine)
            again.sourceOffset = again.routine->endOffset;
        throw RunError(std::move(again));
    });
    r.addFunction("function ExceptionType: TIFException;",
                  [](CallContext& c) { c.returnInt(static_cast<int64_t>(c.exec().currentException().kind)); });
    r.addFunction("function ExceptionParam: string;",
                  [](CallContext& c) { c.returnAnsi(ansi(c.exec().currentException().param)); });
    // -1 (read as a Cardinal) before any exception.
    r.addFunction("function ExceptionProc: Cardinal;",
                  [](CallContext& c) { c.returnInt(c.exec().currentException().procedureNumber); });
    r.addFunction("function ExceptionPos: Cardinal;",
                  [](CallContext& c) { c.returnInt(c.exec().currentException().position); });
    // The kind is clamped into the ErrorKind range before formatting, so a large value such as 999
    // reads as the last kind and -1 reads as kind 0.
    r.addFunction("function ExceptionToString(er: TIFException; Param: string): string;", [](CallContext& c) {
        const auto kind = static_cast<ErrorKind>(std::clamp<int64_t>(c.intArg(0), 0, errorKindCount - 1));
        c.returnAnsi(ansi(errorText(kind, std::string(c.ansiArg(1).view()))));
    });
}

} // namespace

// Registers the base types and interface classes first, then TObject, then the routine groups in
// turn.
void registerStandardLibrary(Registrar& r)
{
    r.addType("AnyString", "string");
    r.addType("TVariantArray", "array of Variant");
    r.addType("AnyMethod", "procedure");
    // Interfaces: scripts can hold nil in them and compare them, nothing more.
    r.addClass("IUnknown", QString()).setInterface();
    r.addClass("IInterface", QString()).setInterface();
    registerObjectClasses(r);
    registerStrings(r);
    registerMath(r);
    registerVariants(r);
    registerErrors(r);
}

} // namespace pascalscript
