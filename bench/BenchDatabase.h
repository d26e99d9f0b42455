#pragma once

#include "dbcreate/CreateDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
