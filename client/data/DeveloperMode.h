#pragma once

#include <QStringList>

// Developer mode: prints open the report designer instead of the preview, and the guest-card
// print also runs the second report engine. Set when the main window is created.
extern bool DeveloperMode;

// True exactly when the first argument after the program is "dev" (letter case included).
bool IsDeveloperModeCommandLine(const QStringList& arguments);
