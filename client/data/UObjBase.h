#pragma once

#include "sysutils/DateTime.h"

#include <QString>
#include <QVariant>

namespace rpc {
class Record;
}

// Values of a table column that may be empty. A null value carries 0; a value never assigned
// is not null and 0.
struct TNullInt {
    bool isNull = false;
    qint32 Value = 0;
};

struct TNullDouble {
    bool isNull = false;
    double Value = 0;
};

struct TNullDate {
    bool isNull = false;
    sysutils::DateTime Value;
};

// Conversions from a field's value read without a type (an invalid QVariant when empty).
// A value that cannot be converted raises sysutils::ConvertError.

// Null gives false, a Boolean itself; any other value is read as an integer and gives true
// only when it is 1.
bool VariantToBoolean(const QVariant& value);
TNullInt VariantToNullInt(const QVariant& value);
TNullDouble VariantToNullDouble(const QVariant& value);
TNullDate VariantToNullDate(const QVariant& value);

// Null gives an invalid QVariant; otherwise an int, a double or a sysutils::DateTime.
QVariant NullIntToVariant(const TNullInt& value);
QVariant NullDoubleToVariant(const TNullDouble& value);
QVariant NullDateToVariant(const TNullDate& value);

// One item of a wire record; a null value leaves the key unset.
void SaveItem(rpc::Record& aData, const QString& key, const QString& value);
void SaveItem(rpc::Record& aData, const QString& key, qint32 value);
void SaveItem(rpc::Record& aData, const QString& key, bool value);
void SaveItem(rpc::Record& aData, const QString& key, const TNullInt& value);
void SaveItem(rpc::Record& aData, const QString& key, const TNullDouble& value);
void SaveItem(rpc::Record& aData, const QString& key, const TNullDate& value);

// Saves a member of the object under its own name.
#define SAVE_ITEM(aData, member) SaveItem(aData, QStringLiteral(#member), member)
