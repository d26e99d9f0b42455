/*
 * Creates a new database file in the temporary folder, then opens a connection on it. execute and
 * scalar pass statements and parameters straight to that connection.
 */
#include "TestDatabase.h"

#include "dbcreate/CreateDatabase.h"

TestDatabase::TestDatabase()
{
    dbcreate::createDatabase(path());
    connection_ = std::make_unique<db::Connection>(QStringLiteral("Data Source=%1;").arg(path()));
    connection_->open();
}

QString TestDatabase::path() const
{
    return folder_.filePath(QStringLiteral("OrvelDesktop.mdb"));
}

void TestDatabase::execute(const QString& sql, const QVariantMap& parameters)
{
    connection_->execute(sql, parameters);
}

QVariant TestDatabase::scalar(const QString& sql, const QVariantMap& parameters)
{
    return connection_->scalar(sql, parameters);
}
