#pragma once

#include "db/Connection.h"

#include <QTemporaryDir>
#include <memory>

// A new client database in a temporary folder, open on a connection, for one test case.
class TestDatabase {
public:
    TestDatabase();

    db::Connection& connection() { return *connection_; }
    QString path() const;
    // Runs statements for the test's own rows.
    void execute(const QString& sql, const QVariantMap& parameters = {});
    QVariant scalar(const QString& sql, const QVariantMap& parameters = {});

private:
    QTemporaryDir folder_;
    std::unique_ptr<db::Connection> connection_;
};
