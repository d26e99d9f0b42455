/*
 * Keeps names in a NameList and values in a vector at the same indices. Every change goes through
 * place, which replaces the value of a known name or appends the name and value together.
 */
#include "rpc/Record.h"

#include "rpc/Array.h"
#include "rpc/DataSet.h"

#include <utility>

namespace rpc {

namespace {
// A shared null that value() returns by reference for absent names.
const Value nullValue;
}

const Value& Record::value(const QString& name) const
{
    const int index = indexOf(name);
    return index < 0 ? nullValue : values_[static_cast<std::size_t>(index)];
}

Value Record::take(const QString& name)
{
    const int index = indexOf(name);
    return index < 0 ? Value() : std::exchange(values_[static_cast<std::size_t>(index)], Value());
}

Value& Record::place(const QString& name, Value value)
{
    const int index = indexOf(name);
    // An existing name keeps its first spelling; only its value changes.
    if (index >= 0)
        return values_[static_cast<std::size_t>(index)] = std::move(value);
    names_.append(name);
    return values_.emplace_back(std::move(value));
}

void Record::set(const QString& name, Value value)
{
    // A null for a name that is already set still overwrites its value.
    if (value.isNull() && !contains(name))
        return;
    place(name, std::move(value));
}

Record& Record::newRecord(const QString& name)
{
    return place(name, Record()).record();
}

Array& Record::newArray(const QString& name)
{
    return place(name, Array()).array();
}

DataSet& Record::newDataSet(const QString& name)
{
    return place(name, DataSet()).dataSet();
}

} // namespace rpc
