#pragma once

#include <QLatin1StringView>
#include <QString>
#include <optional>

namespace rpc {

enum class ValueKind;

// The field types of a remote data set. The ordinals are those of the local data sets'
// field types, so a type maps to the other side by its ordinal.
enum class FieldType {
    ft_Unknown,
    ft_String,
    ft_Smallint,
    ft_Integer,
    ft_Word,
    ft_Boolean,
    ft_Float,
    ft_Currency,
    ft_BCD,
    ft_Date,
    ft_Time,
    ft_DateTime,
    ft_Bytes,
    ft_VarBytes,
    ft_AutoInc,
    ft_Blob,
    ft_Memo,
    ft_Graphic,
    ft_FmtMemo,
    ft_ParadoxOle,
    ft_DBaseOle,
    ft_TypedBinary,
    ft_Cursor,
    ft_FixedChar,
    ft_WideString,
    ft_Largeint,
    ft_ADT,
    ft_Array,
    ft_Reference,
    ft_DataSet,
    ft_OraBlob,
    ft_OraClob,
    ft_Variant,
    ft_Interface,
    ft_IDispatch,
    ft_Guid,
    ft_TimeStamp,
    ft_FMTBcd,
    ft_FixedWideChar,
    ft_WideMemo,
    ft_OraTimeStamp,
    ft_OraInterval,
    ft_LongWord,
    ft_Shortint,
    ft_Byte,
    ft_Extended,
    ft_Connection,
    ft_Params,
    ft_Stream,
    ft_TimeStampOffset,
    ft_Object,
    ft_Single,
};

inline constexpr int fieldTypeCount = static_cast<int>(FieldType::ft_Single) + 1;

// The type of the given ordinal; an ordinal outside the list raises
// "Unknown or unsupported Field Type".
FieldType fieldTypeFromOrdinal(int ordinal);

// The short code a type travels as ("S" string, "I" integer, ...), and back.
QLatin1StringView fieldTypeCode(FieldType type);
std::optional<FieldType> fieldTypeFromCode(QStringView code);

// The kind in which a value of a field of the type is copied between data sets; no kind
// for the types whose values keep the kind they already have.
std::optional<ValueKind> valueKindOfFieldType(FieldType type);

} // namespace rpc
