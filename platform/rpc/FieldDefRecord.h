#pragma once

#include "rpc/DataSet.h"
#include "rpc/Record.h"

#include <optional>

namespace rpc {

// A field definition as it travels: a record of "name", "type" (the type's code), "size"
// (only when not 0) and "req" (only when required, and then true).
Record fieldDefRecord(const FieldDef& field);

// Nothing when the value is no such record; a type code outside the list raises
// "Unknown or unsupported Field Type".
std::optional<FieldDef> fieldDefOfRecord(const Value& value);

} // namespace rpc
