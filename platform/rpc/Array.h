#pragma once

#include "rpc/Value.h"

#include <vector>

namespace rpc {

// Values by index from 0. Setting past the end fills the slots between with null.
class Array {
public:
    int count() const { return static_cast<int>(values_.size()); }
    // Null outside the array.
    const Value& value(int index) const;

    void set(int index, Value value);
    void append(Value value);
    // Room for this many values, so that filling it takes no more memory than they need.
    void reserve(int count) { values_.reserve(static_cast<std::size_t>(count)); }
    // Sets the slot to a new empty record and returns it.
    Record& newRecord(int index);

private:
    Value& place(int index, Value value);

    std::vector<Value> values_;
};

} // namespace rpc
