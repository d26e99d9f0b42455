#pragma once

#include <QVariant>

namespace db {
class Field;
class MemTable;
} // namespace db

// Defines the 27 columns of the Province guest table on a closed in-memory table.
void DefineProvinceGuestTable(db::MemTable& table);

// Writes a value into a column of that table. Texts keep only what the Province's
// single-byte code page (Windows-1252) can hold; the column's size cuts them.
void SetProvinceGuestValue(db::Field& field, const QVariant& value);
