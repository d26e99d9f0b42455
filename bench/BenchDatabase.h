#pragma once

#include "dbcreate/CreateDatabase.h"

#include <QDir>
#include <QTemporaryDir>

// A database of made-up guests where the staff program looks first (the application-data
// folder, here inside folder), with the police portal's code tables when they are at hand.
inline void createBenchDatabase(const QTemporaryDir& folder, int guests)
{
    qputenv("ORVEL_COMMON_APPDATA", folder.path().toUtf8());
    QDir().mkpath(folder.filePath(QStringLiteral("Orvel")));
    QString reference = QStringLiteral(ORVEL_SOURCE_DIR "/../shared/reference");
    if (!QDir(reference).exists())
        reference.clear();
    dbcreate::createDatabase(folder.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb")), {reference, guests});
}
