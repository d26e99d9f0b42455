#pragma once

#include "dbcreate/CreateDatabase.h"

#include <QDir>
#include <QString>
#include <QFile>
#include <QTemporaryDir>

// How many made-up guests a benchmark works on: the ORVEL_BENCH_GUESTS environment variable
// (such as 1000000 for the measures at a million), else the usual count.
inline int benchGuestCount(int usual = 100000)
{
    bool ok = false;
    const int guests = qEnvironmentVariableIntValue("ORVEL_BENCH_GUESTS", &ok);
    return ok && guests > 0 ? guests : usual;
}

// The goal that holds at the count: the one for a million guests from a million up.
inline double goalAt(int guests, double usualGoal, double millionGoal)
{
    return guests >= 1000000 ? millionGoal : usualGoal;
}

// A database of made-up guests where the staff program looks first (the application-data
// folder, here inside folder), with the police portal's code tables.
inline void createBenchDatabase(const QTemporaryDir& folder, int guests)
{
    qputenv("ORVEL_COMMON_APPDATA", folder.path().toUtf8());
    QDir().mkpath(folder.filePath(QStringLiteral("Orvel")));
    dbcreate::createDatabase(folder.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb")),
                             {dbcreate::builtInReferenceFolder(), guests});
}

// The database a benchmark runs on: a copy of the file its first argument names, or else a new
// one of made-up guests.
inline void prepareBenchDatabase(const QTemporaryDir& folder, int argc, char** argv, int guests)
{
    if (argc < 2) {
        createBenchDatabase(folder, guests);
        return;
    }
    qputenv("ORVEL_COMMON_APPDATA", folder.path().toUtf8());
    QDir().mkpath(folder.filePath(QStringLiteral("Orvel")));
    QFile::copy(QString::fromLocal8Bit(argv[1]), folder.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb")));
}
