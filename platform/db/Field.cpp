/*
 * Gives fields their reads and writes. Each getter reads the data set's active row through read
 * and converts the stored value. Each setter wraps its argument in a QVariant and passes it to
 * DataSet::writeField, which checks the state, converts to the field's type and stores the value.
 */
#include "db/Field.h"

#include "db/DataSet.h"
#include "db/ValueConversion.h"

namespace db {

Field::Field(DataSet& dataSet, const Spec& spec, int index, int cell)
    : dataSet_(&dataSet)
    , name_(spec.name)
    , type_(spec.type)
    , size_(spec.size)
    , required_(spec.required)
    , kind_(spec.kind)
    , lookup_(spec.lookup)
    , index_(index)
    , cell_(cell)
{
}

template <typename Reader> auto Field::read(Reader reader) const
{
    // A cell of the active row is read where it is: filters and calculations ask for values
    // row after row, and a copy of each would cost more than the reading.
    const RowCells row = dataSet_->activeRow();
    // Lookup fields have no cell (-1), and a row may offer no in-place pointer; both fall back to
    // value(), which asks the data set for the value.
    if (const QVariant* cell = cell_ >= 0 ? row.inPlace(cell_) : nullptr)
        return reader(*cell);
    return reader(value());
}

QVariant Field::value() const
{
    const RowCells row = dataSet_->activeRow();
    // With no active row every getter sees an invalid QVariant, so isNull is true and the
    // conversions receive a null value.
    return row ? dataSet_->valueIn(*this, row) : QVariant();
}

bool Field::isNull() const
{
    return read(isNullValue);
}

QString Field::text() const
{
    return read([this](const QVariant& value) { return storedToText(value, type_); });
}

int Field::toInt() const
{
    return read(storedToInt);
}

qint64 Field::toInt64() const
{
    return read(storedToInt64);
}

double Field::toDouble() const
{
    return read(storedToDouble);
}

bool Field::toBool() const
{
    return read(storedToBool);
}

sysutils::DateTime Field::toDateTime() const
{
    return read(storedToDateTime);
}

void Field::setValue(const QVariant& value)
{
    dataSet_->writeField(*this, value);
}

void Field::setText(const QString& text)
{
    setValue(text);
}

void Field::setInt(int value)
{
    setValue(value);
}

void Field::setInt64(qint64 value)
{
    // The cast picks QVariant's qlonglong constructor for the 64-bit value.
    setValue(static_cast<qlonglong>(value));
}

void Field::setDouble(double value)
{
    setValue(value);
}

void Field::setBool(bool value)
{
    setValue(value);
}

void Field::setDateTime(sysutils::DateTime value)
{
    setValue(QVariant::fromValue(value));
}

void Field::clear()
{
    // An invalid QVariant is the null value, so clear passes the same state checks as any other
    // write.
    setValue(QVariant());
}

} // namespace db
