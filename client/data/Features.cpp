/*
 * Builds the path of the desktop ini file in the program's folder and reads one Features switch
 * from it, opening the file anew on each call.
 */
#include "data/Features.h"

#include "core/PathJoin.h"
#include "core/ProgramFolder.h"
#include "ini/IniFile.h"

QString DesktopIniPath()
{
    return core::PathJoin(core::ProgramFolder(), QStringLiteral("OrvelDesktop.ini"));
}

bool ReadFeatureSwitch(const QString& key, bool defaultValue)
{
    return ini::IniFile(DesktopIniPath()).readBool(QStringLiteral("Features"), key, defaultValue);
}
