#pragma once

#include "db/DeclaredType.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
class Statement;
}

// The columns of a table of the target database with their declared types, so that an old
// value is converted to its column's type before it is stored, as the previous version's
// engine did, and a value that the column cannot hold is refused instead of being stored in a
// form that the client cannot read back.
class TargetColumns {
public:
    TargetColumns(db::Connection& connection, const QString& table);

    // The declared type of the column (letter case aside); unknown for a name the table lacks.
    db::DeclaredFieldType typeOf(const QString& column) const;

private:
    QHash<QString, db::DeclaredFieldType> types_;
};

// The value in the form a column of that type keeps; raises sysutils::ConvertError, whose
// message says why the column cannot hold it. A null value stays null.
QVariant convertImported(const QVariant& value, db::DeclaredFieldType column);

// Binds the value of the old statement's column, converted as convertImported does, to the
// target statement's parameter slot. The common cases go from one engine value to the other
// without a QVariant in between.
void bindImported(const db::Statement& old, int column, db::DeclaredFieldType type, const db::Statement& target,
                  int slot);
