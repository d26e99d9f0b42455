/*
 * Converts nullable column values to and from an untyped QVariant and writes values into an RPC
 * record. Every read first tests db::isNullValue; a null becomes the flag set with a zero or
 * default value. Every write turns a null into an invalid QVariant before rpc::Value::fromVariant.
 */
#include "data/UObjBase.h"

#include "db/ValueConversion.h"
#include "rpc/Record.h"

bool VariantToBoolean(const QVariant& value)
{
    if (db::isNullValue(value))
        return false;
    // A stored Boolean is returned as it is; any other value goes through the integer conversion,
    // so 1 gives true while 0 and 2 both give false.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    return db::storedToInt(value) == 1;
}

TNullInt VariantToNullInt(const QVariant& value)
{
    // A null carries 0, so a caller must test isNull before it trusts Value.
    if (db::isNullValue(value))
        return {true, 0};
    return {false, db::storedToInt(value)};
}

TNullDouble VariantToNullDouble(const QVariant& value)
{
    if (db::isNullValue(value))
        return {true, 0};
    return {false, db::storedToDouble(value)};
}

TNullDate VariantToNullDate(const QVariant& value)
{
    if (db::isNullValue(value))
        return {true, sysutils::DateTime()};
    return {false, db::storedToDateTime(value)};
}

QVariant NullIntToVariant(const TNullInt& value)
{
    return value.isNull ? QVariant() : QVariant(value.Value);
}

QVariant NullDoubleToVariant(const TNullDouble& value)
{
    return value.isNull ? QVariant() : QVariant(value.Value);
}

QVariant NullDateToVariant(const TNullDate& value)
{
    // The date is stored as a custom sysutils::DateTime type, not as a QDateTime.
    return value.isNull ? QVariant() : QVariant::fromValue(value.Value);
}

void SaveItem(rpc::Record& aData, const QString& key, const QString& value)
{
    aData.set(key, rpc::Value(value));
}

void SaveItem(rpc::Record& aData, const QString& key, qint32 value)
{
    aData.set(key, rpc::Value(value));
}

void SaveItem(rpc::Record& aData, const QString& key, bool value)
{
    aData.set(key, rpc::Value(value));
}

// The nullable overloads route through the NullXToVariant conversions above, so a null reaches the
// record as an invalid QVariant.
void SaveItem(rpc::Record& aData, const QString& key, const TNullInt& value)
{
    aData.set(key, rpc::Value::fromVariant(NullIntToVariant(value)));
}

void SaveItem(rpc::Record& aData, const QString& key, const TNullDouble& value)
{
    aData.set(key, rpc::Value::fromVariant(NullDoubleToVariant(value)));
}

void SaveItem(rpc::Record& aData, const QString& key, const TNullDate& value)
{
    aData.set(key, rpc::Value::fromVariant(NullDateToVariant(value)));
}
