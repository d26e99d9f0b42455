/*
 * Answers three questions about a field type: which value kind a field of it holds, what its
 * member name is, and whether its size limits a text value's length. Each answer comes from a
 * switch over the enum, except the name, which is read from a table indexed by the type's ordinal.
 */
#include "db/FieldType.h"

#include <array>

namespace db {

namespace {

// Entry i is the name of ordinal i, so this list must follow the enum's order exactly; the array
// is sized by fieldTypeCount.
constexpr std::array<const char*, fieldTypeCount> names = {
    "ftUnknown",    "ftString",          "ftSmallint",      "ftInteger",     "ftWord",         "ftBoolean",
    "ftFloat",      "ftCurrency",        "ftBCD",           "ftDate",        "ftTime",         "ftDateTime",
    "ftBytes",      "ftVarBytes",        "ftAutoInc",       "ftBlob",        "ftMemo",         "ftGraphic",
    "ftFmtMemo",    "ftParadoxOle",      "ftDBaseOle",      "ftTypedBinary", "ftCursor",       "ftFixedChar",
    "ftWideString", "ftLargeint",        "ftADT",           "ftArray",       "ftReference",    "ftDataSet",
    "ftOraBlob",    "ftOraClob",         "ftVariant",       "ftInterface",   "ftIDispatch",    "ftGuid",
    "ftTimeStamp",  "ftFMTBcd",          "ftFixedWideChar", "ftWideMemo",    "ftOraTimeStamp", "ftOraInterval",
    "ftLongWord",   "ftShortint",        "ftByte",          "ftExtended",    "ftConnection",   "ftParams",
    "ftStream",     "ftTimeStampOffset", "ftObject",        "ftSingle",
};

} // namespace

ValueKind valueKindOf(FieldType type)
{
    // Types with no case here, such as ftUnknown, ftCursor, ftADT, ftVariant or ftOraInterval,
    // fall to Generic and keep whatever QVariant they are given.
    switch (type) {
    case FieldType::ftString:
    case FieldType::ftWideString:
    case FieldType::ftFixedChar:
    case FieldType::ftFixedWideChar:
    // Memos and ftOraClob are Text like the strings above, but isSizedText leaves them out, so
    // their size never bounds a value.
    case FieldType::ftMemo:
    case FieldType::ftWideMemo:
    case FieldType::ftFmtMemo:
    case FieldType::ftOraClob:
    case FieldType::ftGuid:
        return ValueKind::Text;
    case FieldType::ftSmallint:
    case FieldType::ftInteger:
    case FieldType::ftWord:
    case FieldType::ftShortint:
    case FieldType::ftByte:
        return ValueKind::Int32;
    case FieldType::ftAutoInc:
    case FieldType::ftLargeint:
    case FieldType::ftLongWord:
        return ValueKind::Int64;
    case FieldType::ftBoolean:
        return ValueKind::Boolean;
    case FieldType::ftFloat:
    case FieldType::ftCurrency:
    case FieldType::ftBCD:
    case FieldType::ftFMTBcd:
    case FieldType::ftExtended:
    case FieldType::ftSingle:
        return ValueKind::Float;
    case FieldType::ftDate:
    case FieldType::ftTime:
    case FieldType::ftDateTime:
    case FieldType::ftTimeStamp:
    case FieldType::ftOraTimeStamp:
    case FieldType::ftTimeStampOffset:
        return ValueKind::DateTime;
    case FieldType::ftBytes:
    case FieldType::ftVarBytes:
    case FieldType::ftBlob:
    case FieldType::ftGraphic:
    case FieldType::ftTypedBinary:
    case FieldType::ftOraBlob:
    case FieldType::ftParadoxOle:
    case FieldType::ftDBaseOle:
    case FieldType::ftStream:
        return ValueKind::Bytes;
    default:
        return ValueKind::Generic;
    }
}

QString fieldTypeName(FieldType type)
{
    // An ordinal at or past the table's end gives an empty string instead of reading out of range;
    // for example, ftWideString is ordinal 24 and gives "ftWideString".
    const auto ordinal = static_cast<std::size_t>(type);
    return ordinal < names.size() ? QString::fromLatin1(names[ordinal]) : QString();
}

bool isSizedText(FieldType type)
{
    // Only these four Text types are sized; ftMemo, ftWideMemo, ftFmtMemo, ftOraClob and ftGuid
    // are Text but return false.
    switch (type) {
    case FieldType::ftString:
    case FieldType::ftWideString:
    case FieldType::ftFixedChar:
    case FieldType::ftFixedWideChar:
        return true;
    default:
        return false;
    }
}

} // namespace db
