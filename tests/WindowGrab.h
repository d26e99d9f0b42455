#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>

// Saves what the window shows beside the test program, for a person to look at.
inline void SaveWindowGrab(QWidget* window, const QString& name)
{
    window->grab().save(QCoreApplication::applicationDirPath() + u'/' + name + QStringLiteral(".png"));
}
