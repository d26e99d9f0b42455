#pragma once

#include "rpc/FieldType.h"
#include "rpc/NameList.h"
#include "rpc/Value.h"

#include <vector>

namespace rpc {

struct FieldDef {
    QString name;
    FieldType type = FieldType::ft_Unknown;
    int size = 0;
    bool required = false;

    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

// A remote table: field definitions in order and rows of values by field, one of them current.
// Field names are found without regard to case. A value never set in a row is null.
class DataSet {
public:
    int fieldCount() const { return names_.count(); }
    const FieldDef& field(int index) const { return fields_[static_cast<std::size_t>(index)]; }
    // -1 when absent.
    int fieldIndex(const QString& name) const { return names_.indexOf(name); }
    // Adds the field at the end, or gives the field of that name this definition.
    void defineField(const FieldDef& definition);
    // Removes the fields and the rows.
    void clear();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The current row; rowCount() when past the last.
    int row() const { return row_; }
    // A row outside 0..rowCount() raises an error.
    void setRow(int row);
    void first() { setRow(0); }
    void next() { setRow(row_ + 1); }
    bool eof() const { return row_ >= rowCount(); }
    // Appends an empty row and makes it current.
    void appendRow();
    // Room for this many rows in all, so that appending them takes no more memory than they need.
    void reserveRows(int count) { rows_.reserve(static_cast<std::size_t>(count)); }

    // Values of the current row: null past the last row or for a name that is no field.
    const Value& value(const QString& name) const;
    const Value& value(int field) const { return value(row_, field); }
    const Value& value(int row, int field) const;
    // Setting a value for a name that is no field defines the field, with the type that fits
    // the value's kind; null for such a name does nothing. Setting past the last row raises
    // an error.
    void setValue(const QString& name, Value value);
    void setValue(int field, Value value);

private:
    std::vector<FieldDef> fields_;
    NameList names_;
    std::vector<std::vector<Value>> rows_;
    int row_ = 0;
};

// The type a field defined by a value of this kind gets.
FieldType fieldTypeOfKind(ValueKind kind);

} // namespace rpc
