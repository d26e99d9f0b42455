/*
 * Converts field definitions to and from the records they travel as. size and req are written only
 * when they differ from their defaults. When reading, each member's kind is checked before its
 * value is used.
 */
#include "rpc/FieldDefRecord.h"

#include "rpc/Error.h"

#include <limits>

namespace rpc {

Record fieldDefRecord(const FieldDef& field)
{
    Record record;
    record.set(QStringLiteral("name"), field.name);
    record.set(QStringLiteral("type"), QString(fieldTypeCode(field.type)));
    if (field.size != 0)
        record.set(QStringLiteral("size"), field.size);
    if (field.required)
        record.set(QStringLiteral("req"), true);
    return record;
}

std::optional<FieldDef> fieldDefOfRecord(const Value& value)
{
    if (value.kind() != ValueKind::Record)
        return std::nullopt;
    const Record& record = value.record();
    const Value& name = record.value(QStringLiteral("name"));
    const Value& type = record.value(QStringLiteral("type"));
    const Value& size = record.value(QStringLiteral("size"));
    const Value& required = record.value(QStringLiteral("req"));
    // The size may arrive in either integer kind, so both are accepted and read through
    // toLargeInt.
    const bool integralSize = size.kind() == ValueKind::Integer || size.kind() == ValueKind::LargeInt;
    if (name.kind() != ValueKind::String || name.toString().isEmpty() || type.kind() != ValueKind::String ||
        (!size.isNull() && !integralSize) || (!required.isNull() && required.kind() != ValueKind::Boolean))
        return std::nullopt;
    // Negative sizes and sizes beyond int are refused before the narrowing cast below.
    if (size.toLargeInt() < 0 || size.toLargeInt() > std::numeric_limits<int>::max())
        return std::nullopt;
    const auto fieldType = fieldTypeFromCode(type.toString());
    // Unlike the other malformed records, which give nothing, an unknown type code raises.
    if (!fieldType)
        throw Error(QStringLiteral("Unknown or unsupported Field Type"));
    return FieldDef{name.toString(), *fieldType, static_cast<int>(size.toLargeInt()), required.toBoolean()};
}

} // namespace rpc
