#pragma once

#include "rpc/NameList.h"
#include "rpc/Value.h"

#include <vector>

namespace rpc {

// Named values in the order in which each name was first set. Names are found without regard
// to case and keep the spelling of their first setting. A name never set is absent and reads
// as null.
class Record {
public:
    int count() const { return names_.count(); }
    const QString& name(int index) const { return names_.at(index); }
    const Value& value(int index) const { return values_[static_cast<std::size_t>(index)]; }

    // -1 when absent.
    int indexOf(const QString& name) const { return names_.indexOf(name); }
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    // Null when absent.
    const Value& value(const QString& name) const;
    // The value moved out, leaving null in its place: no copy of a large value.
    Value take(const QString& name);

    // Null given for a name not set yet adds nothing.
    void set(const QString& name, Value value);
    // Sets the name to a new empty container and returns it.
    Record& newRecord(const QString& name);
    // Room for this many names, so that filling it takes no more memory than they need.
    void reserve(int count)
    {
        names_.reserve(count);
        values_.reserve(static_cast<std::size_t>(count));
    }
    Array& newArray(const QString& name);
    DataSet& newDataSet(const QString& name);

private:
    Value& place(const QString& name, Value value);

    NameList names_;
    std::vector<Value> values_;
};

} // namespace rpc
