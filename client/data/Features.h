#pragma once

#include <QString>

// "OrvelDesktop.ini" in the program's folder.
QString DesktopIniPath();

// A switch of section "Features" of "OrvelDesktop.ini": on for a non-zero integer, off for 0;
// a missing file or key, or a value that is no integer, gives the default.
bool ReadFeatureSwitch(const QString& key, bool defaultValue);
