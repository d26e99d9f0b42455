#pragma once

#include "db/Statement.h"

#include <QStringList>

// One pass, in table order, over the named columns of a table of the previous version's
// database.
class OldTableScan {
public:
    OldTableScan(const db::Connection& connection, const QString& table, const QStringList& columns);

    bool next() { return statement_.next(); }
    // The position of a named column in the statement's row.
    int columnOf(QStringView column) const;
    const db::Statement& statement() const { return statement_; }

private:
    QStringList columns_;
    db::Statement statement_;
};
