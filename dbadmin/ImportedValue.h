#pragma once

#include "db/DeclaredType.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// The columns of a table of the target database with their declared types, so that an old
// value is converted to its column's type before it is stored, as the previous version's
// engine did, and a value that the column cannot hold is refused instead of being stored in a
// form that the client cannot read back.
class TargetColumns {
public:
    TargetColumns(db::Connection& connection, const QString& table);

    // The value in the form the column keeps; raises sysutils::ConvertError, whose message
    // says why the column cannot hold it. A null value stays null.
    QVariant convert(const QString& column, const QVariant& value) const;

private:
    QHash<QString, db::DeclaredFieldType> types_;
};
