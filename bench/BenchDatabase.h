#pragma once

#include "dbcreate/CreateDatabase.h"

#include <QDir>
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
