#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

// Saves what a window shows as screenshots/<name>.png beside the test program, for a person
// to look at.
inline void saveScreenshot(QWidget& window, const QString& name)
{
    const QDir folder(QCoreApplication::applicationDirPath());
    folder.mkpath(QStringLiteral("screenshots"));
    window.grab().save(folder.filePath(QStringLiteral("screenshots/%1.png").arg(name)));
}
