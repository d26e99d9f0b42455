#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace dbcreate {

// One statement of the client database's schema.
struct SchemaStatement {
    QString sql;
    // The table a CREATE TABLE statement makes; empty for other statements.
    QString table;
    // The column definitions of a CREATE TABLE statement ("Cognome VARCHAR(50) COLLATE NOCASE").
    QStringList columns;
};

// The statements of the schema, in order.
std::vector<SchemaStatement> schemaStatements();

} // namespace dbcreate
