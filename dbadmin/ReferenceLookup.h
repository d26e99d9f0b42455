#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// The IDs of a reference table of the client database by one text column: a value finds the
// first row in table order whose column equals it, letter case aside.
class ReferenceLookup {
public:
    ReferenceLookup(const db::Connection& connection, const QString& table, const QString& column);

    // The row's ID, or null when no row matches (a null value matches none).
    QVariant find(const QVariant& value) const;

private:
    QHash<QString, QVariant> ids_;
};
