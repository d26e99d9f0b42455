#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pascalscript {

struct ClassInfo;
struct Signature;

// What a value is made of. Variables of type Variant hold any of the first rows; the others
// are the storage of the structured types.
enum class BaseType : uint8_t {
    Empty, // unassigned variant
    Null,
    U8,
    S8,
    U16,
    S16,
    U32,
    S32,
    S64,
    Bool,
    Char,
    WChar,
    Enum,
    Single,
    Double,
    Extended,
    Currency,
    DateTime, // a Double that variants know as a date
    AnsiString,
    WideString,
    UnicodeString,
    Variant,
    Set,
    Record,
    StaticArray,
    DynArray,
    Class,
    Procedure,
    Ref, // a var parameter: the address of the variable
    Nil, // the type of the constant nil
};

bool isInteger(BaseType t);
bool isOrdinal(BaseType t);
bool isFloat(BaseType t);
bool isNumeric(BaseType t); // integers, floats, currency
bool isString(BaseType t);  // ansi, wide, unicode
bool isWide(BaseType t);    // wide or unicode string, wide char
bool isCharacter(BaseType t); // Char or WideChar

struct Type;

struct RecordField {
    std::string name; // as declared
    std::string key;  // upper case
    const Type* type = nullptr;
};

// One type of a compiled script or of the host. Types never change once made and live as
// long as the program that declared them.
struct Type {
    BaseType base = BaseType::Empty;
    std::string name; // as declared, empty for anonymous types

    // Enum: the names of its values; Bool has FALSE, TRUE.
    std::vector<std::string> enumNames;
    // Set: element type; arrays: element type.
    const Type* element = nullptr;
    // Static arrays: bounds.
    int64_t low = 0;
    int64_t high = -1;
    // Record.
    std::vector<RecordField> fields;
    // Class.
    ClassInfo* classInfo = nullptr;
    // Procedural type.
    std::shared_ptr<Signature> signature;
    // A type alias made with "type X = type Y" or a simple rename keeps the name of X but
    // behaves as the original.
    const Type* original = nullptr;

    int64_t count() const { return high - low + 1; }
    int fieldIndex(const std::string& key) const;
    // Lowest and highest ordinal value (integers, chars, booleans, enumerations).
    int64_t ordinalLow() const;
    int64_t ordinalHigh() const;
};

// The name of a type as messages and completion show it.
std::string typeName(const Type* type);

} // namespace pascalscript
