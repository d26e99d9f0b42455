/*
 * Turns the schema text stored in the program's resources into a list of statements. For each
 * CREATE TABLE it also records the table name and column definitions, which the upgrade step uses
 * to create missing tables and add missing columns.
 */
#include "dbcreate/Schema.h"

#include "sysutils/Exception.h"

#include <QFile>
#include <QRegularExpression>

namespace dbcreate {

namespace {

QString readSchema()
{
    QFile file(QStringLiteral(":/dbcreate/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw sysutils::Exception(QStringLiteral("Lo schema del database manca dal programma."));
    return QString::fromUtf8(file.readAll());
}

} // namespace

std::vector<SchemaStatement> schemaStatements()
{
    // The pattern is anchored to the whole statement and lets dots match newlines, so the greedy
    // body runs from the first opening parenthesis to the last closing one.
    static const QRegularExpression createTable(QStringLiteral(R"(^\s*CREATE TABLE (\w+) \((.*)\)\s*$)"),
                                                QRegularExpression::DotMatchesEverythingOption);
    std::vector<SchemaStatement> statements;
    // Statements are cut at every semicolon. Lines starting with -- are dropped, and fragments
    // left empty, such as the one after the final semicolon, are skipped.
    for (const QString& text : readSchema().split(u';')) {
        QString sql;
        for (const QString& line : text.split(u'\n'))
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                sql += line + u'\n';
        if (sql.trimmed().isEmpty())
            continue;
        SchemaStatement statement{sql, {}, {}};
        if (const QRegularExpressionMatch match = createTable.match(sql); match.hasMatch()) {
            statement.table = match.captured(1);
            // No type of the schema holds a comma of its own.
            for (const QString& column : match.captured(2).split(u','))
                statement.columns << column.simplified();
        }
        statements.push_back(statement);
    }
    return statements;
}

} // namespace dbcreate
