/*
 * Stores values by index in a vector. Reads outside the range return one shared null value. set
 * and newRecord go through place, which grows the vector with null slots up to the index before
 * assigning.
 */
#include "rpc/Array.h"

#include "rpc/Error.h"
#include "rpc/Record.h"

namespace rpc {

namespace {
const Value nullValue;
}

const Value& Array::value(int index) const
{
    return index >= 0 && index < count() ? values_[static_cast<std::size_t>(index)] : nullValue;
}

Value& Array::place(int index, Value value)
{
    if (index < 0)
        throw Error(QStringLiteral("L'indice %1 è fuori dai limiti dell'elenco di valori.").arg(index));
    if (index >= count())
        values_.resize(static_cast<std::size_t>(index) + 1);
    // Returns the stored slot itself, so newRecord can hand back the record that now lives inside
    // the array.
    return values_[static_cast<std::size_t>(index)] = std::move(value);
}

void Array::set(int index, Value value)
{
    place(index, std::move(value));
}

void Array::append(Value value)
{
    values_.push_back(std::move(value));
}

Record& Array::newRecord(int index)
{
    return place(index, Record()).record();
}

} // namespace rpc
