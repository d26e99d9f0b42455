/*
 * Maps field types to their ordinals, to the short codes they travel as, and to the value kind
 * used when copying a field's values. The code table is indexed by the enum's ordinal, so its
 * entries follow the enum's order.
 */
#include "rpc/FieldType.h"

#include "rpc/Error.h"
#include "rpc/Value.h"

#include <array>

namespace rpc {

namespace {

// Each entry is the code of the enum member with the same ordinal: "I" at index 3 is ft_Integer,
// and "WI" at index 4 is ft_Word.
constexpr std::array<const char*, fieldTypeCount> codes = {
    "U",  "S",  "SI", "I",  "WI", "B",  "F",  "C",  "BC", "DD", "T",  "D",  "BY", "VB", "AI", "O",  "M",  "G",
    "FM", "PO", "DO", "TB", "CU", "FC", "W",  "L",  "AD", "AR", "RF", "DS", "OB", "OC", "V",  "IT", "ID", "GU",
    "DT", "FB", "WC", "WM", "OT", "OI", "WL", "SH", "BB", "FE", "CO", "PA", "ST", "TO", "OJ", "SN"};

} // namespace

FieldType fieldTypeFromOrdinal(int ordinal)
{
    if (ordinal < 0 || ordinal >= fieldTypeCount)
        throw Error(QStringLiteral("Unknown or unsupported Field Type"));
    return static_cast<FieldType>(ordinal);
}

QLatin1StringView fieldTypeCode(FieldType type)
{
    // There is no range check here, so the type must be one of the enum's members.
    return QLatin1StringView(codes[static_cast<std::size_t>(type)]);
}

std::optional<FieldType> fieldTypeFromCode(QStringView code)
{
    // A linear search over the 52 codes. Matching is exact and case-sensitive, so "s" is no code.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (code == QLatin1StringView(codes[i]))
            return static_cast<FieldType>(i);
    }
    return std::nullopt;
}

std::optional<ValueKind> valueKindOfFieldType(FieldType type)
{
    switch (type) {
    case FieldType::ft_String:
    case FieldType::ft_WideString:
    case FieldType::ft_Memo:
    case FieldType::ft_FmtMemo:
    case FieldType::ft_WideMemo:
        return ValueKind::String;
    case FieldType::ft_Smallint:
    case FieldType::ft_Integer:
    case FieldType::ft_Word:
        return ValueKind::Integer;
    case FieldType::ft_AutoInc:
    case FieldType::ft_Largeint:
        return ValueKind::LargeInt;
    case FieldType::ft_Boolean:
        return ValueKind::Boolean;
    case FieldType::ft_Float:
    case FieldType::ft_BCD:
        return ValueKind::Float;
    case FieldType::ft_Currency:
        return ValueKind::Currency;
    case FieldType::ft_Date:
    case FieldType::ft_Time:
    case FieldType::ft_DateTime:
    case FieldType::ft_TimeStamp:
        return ValueKind::DateTime;
    // ft_LongWord, ft_Shortint and ft_Byte fall here too, so their values keep the kind they
    // already have.
    default:
        return std::nullopt;
    }
}

} // namespace rpc
