/*
 * Keeps a table's field definitions beside a name list used for lookup by name. Rows are kept as
 * vectors of values that may be shorter than the field list. Reads out of range give a shared
 * null. Writes go to the current row and grow it to the field count, and setting an unknown name
 * first defines a field from the value's kind.
 */
#include "rpc/DataSet.h"

#include "rpc/Error.h"

namespace rpc {

namespace {
const Value nullValue;
}

void DataSet::defineField(const FieldDef& definition)
{
    // Redefining an existing name keeps its position and its stored name and changes only the
    // type, size and required flag, so values already in the rows still line up.
    const int index = fieldIndex(definition.name);
    if (index >= 0) {
        FieldDef& field = fields_[static_cast<std::size_t>(index)];
        field.type = definition.type;
        field.size = definition.size;
        field.required = definition.required;
        return;
    }
    // The name list and the definitions grow together, so an index into one is an index into the
    // other.
    names_.append(definition.name);
    fields_.push_back(definition);
}

void DataSet::clear()
{
    fields_.clear();
    names_.clear();
    rows_.clear();
    // With no rows, row 0 is already past the last, so eof holds.
    row_ = 0;
}

void DataSet::setRow(int row)
{
    // rowCount() itself is allowed: it is the position past the last row, where eof holds.
    if (row < 0 || row > rowCount())
        throw Error(QStringLiteral("La riga %1 è fuori dai limiti della tabella di dati.").arg(row));
    row_ = row;
}

void DataSet::appendRow()
{
    rows_.emplace_back();
    row_ = rowCount() - 1;
}

const Value& DataSet::value(const QString& name) const
{
    const int field = fieldIndex(name);
    return field < 0 ? nullValue : value(row_, field);
}

const Value& DataSet::value(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0)
        return nullValue;
    const std::vector<Value>& values = rows_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(field) < values.size() ? values[static_cast<std::size_t>(field)] : nullValue;
}

void DataSet::setValue(const QString& name, Value value)
{
    int field = fieldIndex(name);
    if (field < 0) {
        if (value.isNull())
            return;
        defineField({name, fieldTypeOfKind(value.kind())});
        field = fieldCount() - 1;
    }
    setValue(field, std::move(value));
}

void DataSet::setValue(int field, Value value)
{
    if (eof())
        throw Error(QStringLiteral("La tabella di dati non ha una riga corrente."));
    if (field < 0 || field >= fieldCount())
        throw Error(QStringLiteral("Il campo %1 è fuori dai limiti della tabella di dati.").arg(field));
    std::vector<Value>& values = rows_[static_cast<std::size_t>(row_)];
    // Rows made before a field was defined are shorter. Growing one to the full field count fills
    // the gap with null.
    if (static_cast<std::size_t>(field) >= values.size())
        values.resize(static_cast<std::size_t>(fieldCount()));
    values[static_cast<std::size_t>(field)] = std::move(value);
}

FieldType fieldTypeOfKind(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Boolean:
        return FieldType::ft_Boolean;
    case ValueKind::Integer:
        return FieldType::ft_Integer;
    case ValueKind::LargeInt:
        return FieldType::ft_Largeint;
    case ValueKind::Float:
        return FieldType::ft_Float;
    case ValueKind::Currency:
        return FieldType::ft_Currency;
    case ValueKind::String:
        return FieldType::ft_WideString;
    case ValueKind::DateTime:
        return FieldType::ft_DateTime;
    case ValueKind::Record:
        return FieldType::ft_ADT;
    case ValueKind::Array:
        return FieldType::ft_Array;
    case ValueKind::DataSet:
        return FieldType::ft_DataSet;
    case ValueKind::Null:
    case ValueKind::Exception:
        break;
    }
    // Null and exception values have no field type of their own and get ft_Variant.
    return FieldType::ft_Variant;
}

} // namespace rpc
