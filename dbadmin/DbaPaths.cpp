/*
 * Builds the file paths the dialogs propose inside the tool folder; the backup name carries the
 * given time to the minute.
 */
#include "dbadmin/DbaPaths.h"

#include "core/PathJoin.h"

QString DefaultDatabase(const QString& toolFolder)
{
    return core::PathJoin(toolFolder, QStringLiteral("OrvelDesktop.mdb"));
}

QString DefaultBackupFile(const QString& toolFolder, const QDateTime& now)
{
    return core::PathJoin(
        toolFolder, QStringLiteral("OrvelDesktopBackup_%1.mdb").arg(now.toString(QStringLiteral("yyyyMMdd_HHmm"))));
}
