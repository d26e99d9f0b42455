#pragma once

#include "db/FieldType.h"

#include <QString>

namespace db {

struct DeclaredFieldType {
    FieldType type = FieldType::ftUnknown;
    int size = 0;
};

// The field type of a column by its declared SQL type: INTEGER (ftAutoInc when the key
// counts up by itself), DOUBLE, DATETIME, VARCHAR(n) as text of size n, LONGTEXT as memo;
// other names by the engine's rules of affinity.
DeclaredFieldType fieldTypeOfDeclared(const QString& declaredType, bool autoIncrement);

} // namespace db
