#pragma once

#include "db/FieldType.h"
#include "sysutils/DateTime.h"

#include <QVariant>

namespace db {

// Conversions between the values written into fields and the form in which a field of a
// given type holds them (see ValueKind). A null or invalid value, and an empty text, are
// null in every type. A text longer than a sized text field is cut to the size. Values that
// cannot be read as the type raise sysutils::ConvertError.
QVariant toStoredValue(const QVariant& value, FieldType type, int size);

// Reads of a stored value (or null) in each kind; null reads as empty text, 0, false or day 0.
QString storedToText(const QVariant& stored, FieldType type);
qint64 storedToInt64(const QVariant& stored);
int storedToInt(const QVariant& stored);
double storedToDouble(const QVariant& stored);
bool storedToBool(const QVariant& stored);
sysutils::DateTime storedToDateTime(const QVariant& stored);

// Whether a cell holds no value.
inline bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

} // namespace db
