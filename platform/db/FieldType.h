#pragma once

#include <QString>

namespace db {

// The field types of the data-set model, in their fixed order (ordinals 0 to 51).
enum class FieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftOraTimeStamp,
    ftOraInterval,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftConnection,
    ftParams,
    ftStream,
    ftTimeStampOffset,
    ftObject,
    ftSingle,
};

constexpr int fieldTypeCount = static_cast<int>(FieldType::ftSingle) + 1;

// How a field of a type holds its value.
enum class ValueKind {
    Text,     // QString
    Int32,    // int
    Int64,    // qlonglong
    Boolean,  // bool
    Float,    // double
    DateTime, // sysutils::DateTime
    Bytes,    // QByteArray
    Generic,  // any QVariant, kept as given
};

ValueKind valueKindOf(FieldType type);
// The member name, such as "ftWideString".
QString fieldTypeName(FieldType type);
// Text types whose size limits the length of a value (memos have no limit).
bool isSizedText(FieldType type);

} // namespace db
