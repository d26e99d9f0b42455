/*
 * Holds the developer-mode flag, off at start, and its command-line test.
 */
#include "data/DeveloperMode.h"

bool DeveloperMode = false;

bool IsDeveloperModeCommandLine(const QStringList& arguments)
{
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("dev");
}
