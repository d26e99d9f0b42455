#pragma once

#include "db/Statement.h"

#include <QStringList>

// One pass, in table order, over the named columns of a table of the previous version's
// database, read by column name.
class OldTableScan {
public:
    OldTableScan(const db::Connection& connection, const QString& table, const QStringList& columns);

    bool next() { return statement_.next(); }
    QVariant value(QStringView column) const;

private:
    QStringList columns_;
    db::Statement statement_;
};
