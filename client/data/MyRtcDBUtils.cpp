/*
 * Copies field definitions and rows between local db data sets and rpc data sets. Types map by
 * ordinal in both directions. Each value is converted through the value kind of the field's remote
 * type: remoteValueOf handles outgoing values, localValueOf incoming ones. DataSetToRemote walks
 * the source cursor and refills the target. The reverse direction has two parts:
 * RemoteFieldDefsToDataSet closes a table and replaces its definitions, and RemoteRowsToDataSet
 * opens the table when needed and appends rows.
 */
#include "data/MyRtcDBUtils.h"

#include "db/DataSet.h"
#include "db/MemTable.h"
#include "db/ValueConversion.h"
#include "rpc/DataSet.h"
#include "sysutils/Exception.h"

#include <vector>

namespace {

// The local value as a remote value of the kind its field type travels as.
rpc::Value remoteValueOf(const QVariant& stored, db::FieldType localType, rpc::FieldType remoteType)
{
    // A remote type with no value kind keeps the stored variant as it is, and so does any kind not
    // listed below.
    const auto kind = rpc::valueKindOfFieldType(remoteType);
    if (!kind)
        return rpc::Value::fromVariant(stored);
    switch (*kind) {
    case rpc::ValueKind::String:
        // Text is produced by storedToText with the local type, so the local type decides how the
        // stored value is written out.
        return rpc::Value(db::storedToText(stored, localType));
    case rpc::ValueKind::Integer:
        return rpc::Value(db::storedToInt(stored));
    case rpc::ValueKind::LargeInt:
        return rpc::Value(db::storedToInt64(stored));
    case rpc::ValueKind::Boolean:
        return rpc::Value(db::storedToBool(stored));
    case rpc::ValueKind::Float:
        return rpc::Value(db::storedToDouble(stored));
    case rpc::ValueKind::Currency:
        return rpc::Value(rpc::Currency::fromDouble(db::storedToDouble(stored)));
    case rpc::ValueKind::DateTime:
        return rpc::Value(db::storedToDateTime(stored));
    default:
        return rpc::Value::fromVariant(stored);
    }
}

// The remote value as the local field of the type takes it.
QVariant localValueOf(const rpc::Value& value, db::FieldType localType)
{
    // The target kind comes from the local type mapped to its remote counterpart, so an incoming
    // value takes the form the local field's type travels as.
    const auto kind = rpc::valueKindOfFieldType(LocalToRemoteFieldType(localType));
    return kind ? value.converted(*kind).toVariant() : value.toVariant();
}

} // namespace

rpc::FieldType LocalToRemoteFieldType(db::FieldType type)
{
    // The ordinal is passed on as is; fieldTypeFromOrdinal decides what it maps to.
    return rpc::fieldTypeFromOrdinal(static_cast<int>(type));
}

db::FieldType RemoteToLocalFieldType(rpc::FieldType type)
{
    const int ordinal = static_cast<int>(type);
    // A remote ordinal must lie within the local list: with 52 types, 52 or -1 throws instead of
    // becoming an enum value outside the list.
    if (ordinal < 0 || ordinal >= db::fieldTypeCount)
        throw sysutils::Exception(QStringLiteral("Unknown or unsupported Field Type"));
    return static_cast<db::FieldType>(ordinal);
}

void DataSetToRemote(db::DataSet& source, rpc::DataSet& target, const QStringList& fieldNames)
{
    // Clearing first means the target's fields and rows are replaced, not merged.
    target.clear();
    std::vector<const db::Field*> fields;
    if (fieldNames.isEmpty()) {
        for (const db::Field* field : source.fields())
            fields.push_back(field);
    } else {
        for (const QString& name : fieldNames) {
            if (const db::Field* field = source.findField(name))
                fields.push_back(field);
        }
    }
    std::vector<rpc::FieldType> remoteTypes;
    for (const db::Field* field : fields) {
        remoteTypes.push_back(LocalToRemoteFieldType(field->type()));
        target.defineField({field->name(), remoteTypes.back(), field->size(), field->isRequired()});
    }
    // A name listed twice defines its field once.
    std::vector<int> columns;
    // Indexes are looked up after all definitions, so each entry of fields, a repeated one
    // included, points at the column the target really holds.
    for (const db::Field* field : fields)
        columns.push_back(target.fieldIndex(field->name()));

    // The loop leaves the source cursor past its last row; the caller's position is not restored.
    for (source.first(); !source.isEof(); source.next()) {
        target.appendRow();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const QVariant stored = fields[i]->value();
            if (!db::isNullValue(stored))
                target.setValue(columns[i], remoteValueOf(stored, fields[i]->type(), remoteTypes[i]));
        }
    }
}

void RemoteFieldDefsToDataSet(const rpc::DataSet& source, db::MemTable& target)
{
    target.close();
    target.clearFieldDefs();
    for (int i = 0; i < source.fieldCount(); ++i) {
        const rpc::FieldDef& field = source.field(i);
        target.addFieldDef(field.name, RemoteToLocalFieldType(field.type), field.size, field.required);
    }
}

void RemoteRowsToDataSet(const rpc::DataSet& source, db::DataSet& target)
{
    // An active table keeps its existing rows, so the source rows are added after them.
    if (!target.isActive())
        target.open();
    // Calculated and lookup fields take no values from outside.
    std::vector<db::Field*> targets;
    for (int i = 0; i < source.fieldCount(); ++i) {
        db::Field* field = target.findField(source.field(i).name);
        // targets is indexed like the source fields; a null entry marks a column whose values are
        // skipped.
        targets.push_back(field && field->kind() == db::FieldKind::Data ? field : nullptr);
    }

    for (int row = 0; row < source.rowCount(); ++row) {
        target.append();
        try {
            for (int i = 0; i < source.fieldCount(); ++i) {
                db::Field* field = targets[static_cast<std::size_t>(i)];
                const rpc::Value& value = source.value(row, i);
                if (field && !value.isNull())
                    field->setValue(localValueOf(value, field->type()));
            }
            // Each row is posted on its own, so a failure touches only the current row.
            target.post();
        } catch (...) {
            // Cancelling drops the unposted row so the table is not left mid-append when the
            // exception reaches the caller.
            target.cancel();
            throw;
        }
    }
}
