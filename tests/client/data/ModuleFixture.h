#pragma once

#include "data/DMSQL.h"
#include "data/DMShared.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

// A fresh client database in a folder of its own, found by the lookup rules through the
// application-data folder, with the database module and the feature switches on it.
class ModuleFixture {
public:
    ModuleFixture();
    virtual ~ModuleFixture();

    // Opens the module (again) on the database as it stands.
    virtual TDesktopSQLModule& open();
    TDesktopSQLModule& module() { return *module_; }
    // A second connection, for setting up rows and reading what was stored.
    db::Connection& direct() { return *direct_; }

    // Stores a guest row as SQL would; returns its ID.
    qint64 addGuest(const QVariantMap& columns);
    QVariant scalar(const QString& sql, const QVariantMap& parameters = {});

    // What a second program does to the database meanwhile: "locks" holds the write lock on
    // the direct connection (until it rolls back), "replaces" renames a copy over the file, as
    // a restore does.
    void otherProgram(const QString& action);
    // The columns "otherProgram" and "detail" (the database's message then) with a row for each
    // action above.
    static void addOtherProgramRows();

    QVariant italia;
    QVariant francia;
    QVariant padova; // a current municipality
    QVariant ident;

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Connection> direct_;
    std::unique_ptr<TDesktopSharedModule> shared_;
    std::unique_ptr<TDesktopSQLModule> module_;
};
