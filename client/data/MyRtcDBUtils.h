#pragma once

#include "db/FieldType.h"
#include "rpc/FieldType.h"

#include <QStringList>

namespace db {
class DataSet;
class MemTable;
} // namespace db

namespace rpc {
class DataSet;
}

// Copies between the local data sets and the data sets that remote calls carry. Both sides
// list the same 52 field types in the same order, so a type maps by its ordinal.

// The type of the same ordinal; an ordinal outside the list raises
// "Unknown or unsupported Field Type".
rpc::FieldType LocalToRemoteFieldType(db::FieldType type);
db::FieldType RemoteToLocalFieldType(rpc::FieldType type);

// Replaces the target's fields and rows: every source field in field order, or the source
// fields named in fieldNames in list order (a name that matches no field is skipped), and
// every source row from the first, a null value left unset. The source ends past its last row.
void DataSetToRemote(db::DataSet& source, rpc::DataSet& target, const QStringList& fieldNames = {});

// Closes the target and gives it the source's field definitions in place of its own.
void RemoteFieldDefsToDataSet(const rpc::DataSet& source, db::MemTable& target);

// Opens the target when closed and appends the source's rows in order, each value into the
// target's data field of the same name (found without regard to case) in that field's type;
// source fields the target lacks and null values are skipped. A failing row is cancelled;
// the rows appended before it stay.
void RemoteRowsToDataSet(const rpc::DataSet& source, db::DataSet& target);
