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

QVariant Field::value() const
{
    const Row* row = dataSet_->activeRow();
    return row ? dataSet_->valueIn(*this, *row) : QVariant();
}

bool Field::isNull() const
{
    return isNullValue(value());
}

QString Field::text() const
{
    return storedToText(value(), type_);
}

int Field::toInt() const
{
    return storedToInt(value());
}

qint64 Field::toInt64() const
{
    return storedToInt64(value());
}

double Field::toDouble() const
{
    return storedToDouble(value());
}

bool Field::toBool() const
{
    return storedToBool(value());
}

sysutils::DateTime Field::toDateTime() const
{
    return storedToDateTime(value());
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
    setValue(QVariant());
}

} // namespace db
