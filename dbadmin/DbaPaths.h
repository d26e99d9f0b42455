#pragma once

#include <QDateTime>
#include <QString>

// "OrvelDesktop.mdb" in the tool's folder: the database the dialogs propose.
QString DefaultDatabase(const QString& toolFolder);
// "OrvelDesktopBackup_" with the local time as yyyyMMdd_HHmm and ".mdb", in the tool's folder.
QString DefaultBackupFile(const QString& toolFolder, const QDateTime& now);
