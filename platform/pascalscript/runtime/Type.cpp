/*
 * Sorts the base kinds into the families the runtime tests for, such as integers, ordinals,
 * floats, numbers, strings, characters and wide kinds. It also answers per-type questions: record
 * field lookup, the ordinal range and a display name.
 */
#include "pascalscript/runtime/Type.h"

#include "pascalscript/runtime/Object.h"

namespace pascalscript {

// Seven integer kinds; Currency, Bool, chars and enumerations are not integers here.
bool isInteger(BaseType t)
{
    switch (t) {
    case BaseType::U8:
    case BaseType::S8:
    case BaseType::U16:
    case BaseType::S16:
    case BaseType::U32:
    case BaseType::S32:
    case BaseType::S64:
        return true;
    default:
        return false;
    }
}

bool isOrdinal(BaseType t)
{
    return isInteger(t) || t == BaseType::Bool || t == BaseType::Char || t == BaseType::WChar || t == BaseType::Enum;
}

// DateTime counts as a float, being a Double that variants know as a date.
bool isFloat(BaseType t)
{
    return t == BaseType::Single || t == BaseType::Double || t == BaseType::Extended || t == BaseType::DateTime;
}

bool isNumeric(BaseType t)
{
    return isInteger(t) || isFloat(t) || t == BaseType::Currency;
}

bool isString(BaseType t)
{
    return t == BaseType::AnsiString || t == BaseType::WideString || t == BaseType::UnicodeString;
}

bool isCharacter(BaseType t)
{
    return t == BaseType::Char || t == BaseType::WChar;
}

bool isWide(BaseType t)
{
    return t == BaseType::WideString || t == BaseType::UnicodeString || t == BaseType::WChar;
}

// Exact comparison against the upper-case key, so callers must upper-case the name first. The
// first matching field wins, and -1 means there is no such field.
int Type::fieldIndex(const std::string& key) const
{
    for (size_t k = 0; k < fields.size(); ++k)
        if (fields[k].key == key)
            return static_cast<int>(k);
    return -1;
}

// Unsigned kinds, chars, Bool, enumerations and any non-ordinal base start at 0.
int64_t Type::ordinalLow() const
{
    switch (base) {
    case BaseType::S8:
        return INT8_MIN;
    case BaseType::S16:
        return INT16_MIN;
    case BaseType::S32:
        return INT32_MIN;
    case BaseType::S64:
        return INT64_MIN;
    default:
        return 0;
    }
}

int64_t Type::ordinalHigh() const
{
    switch (base) {
    case BaseType::U8:
    case BaseType::Char:
        return UINT8_MAX;
    case BaseType::S8:
        return INT8_MAX;
    case BaseType::U16:
    case BaseType::WChar:
        return UINT16_MAX;
    case BaseType::S16:
        return INT16_MAX;
    case BaseType::U32:
        return UINT32_MAX;
    case BaseType::S32:
        return INT32_MAX;
    case BaseType::S64:
        return INT64_MAX;
    case BaseType::Bool:
        return 1;
    case BaseType::Enum:
        // An enumeration of three names spans 0 to 2; one with no names gives -1, below its low of
        // 0.
        return static_cast<int64_t>(enumNames.size()) - 1;
    default:
        return 0;
    }
}

std::string typeName(const Type* type)
{
    if (!type)
        return "untyped";
    if (!type->name.empty())
        return type->name;
    switch (type->base) {
    case BaseType::StaticArray:
    case BaseType::DynArray:
        // Anonymous arrays and sets are named from their element, recursively, as "array of set of
        // X" where X is the element's name. A missing element reads as "untyped".
        return "array of " + typeName(type->element);
    case BaseType::Set:
        return "set of " + typeName(type->element);
    case BaseType::Record:
        return "record";
    case BaseType::Enum:
        return "enumeration";
    case BaseType::Procedure:
        return "procedure";
    case BaseType::Nil:
        return "nil";
    // Other anonymous types have no name to show and give an empty string.
    default:
        return "";
    }
}

} // namespace pascalscript
