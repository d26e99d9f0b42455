#pragma once

#include "db/FieldType.h"
#include "db/Row.h"

#include <QString>
#include <vector>

namespace db {

class Connection;

// Writes the rows of a data set back to one table, finding each row by its primary key.
class TableWriter {
public:
    struct Column {
        int cell;
        QString name;
        FieldType type;
    };

    // keyColumns: the primary key; assignedKey: a key column that the database fills in
    // when it is left empty (an integer primary key), or -1.
    TableWriter(Connection& connection, const QString& table, std::vector<Column> columns,
                std::vector<Column> keyColumns, int assignedKey);

    const QString& table() const { return table_; }
    const std::vector<Column>& keyColumns() const { return keyColumns_; }
    // The written column of that name (without regard to case), or null.
    const Column* column(const QString& name) const;

    // Sets the assigned key of the row when the database gave one.
    void insert(Row& row);
    // Writes the columns that differ between the two versions of the row.
    void update(const Row& before, const Row& after);
    void remove(const Row& row);

private:
    QString keyCondition() const;
    void bindKey(class Statement& statement, const Row& row) const;

    Connection& connection_;
    QString table_;
    std::vector<Column> columns_;
    std::vector<Column> keyColumns_;
    int assignedKey_;
};

// A name quoted for the SQL text.
QString quotedName(const QString& name);

} // namespace db
