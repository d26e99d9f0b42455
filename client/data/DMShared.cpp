/*
 * Creates the shared module and reads three feature switches once, from section Features of the
 * desktop ini file; a missing key leaves ArrivoNoPrec2MReg on and the other two off.
 */
#include "data/DMShared.h"

#include "data/Features.h"
#include "ini/IniFile.h"

TDesktopSharedModule* DesktopSharedModule = nullptr;

TDesktopSharedModule::TDesktopSharedModule(QObject* owner)
    : QObject(owner)
{
    const ini::IniFile ini(DesktopIniPath());
    const QString features = QStringLiteral("Features");
    FConfigDisableProvincia = ini.readBool(features, QStringLiteral("DisableProvincia"), false);
    FArrivoNoSupOggi = ini.readBool(features, QStringLiteral("ArrivoNoSupOggi"), false);
    FArrivoNoPrec2MReg = ini.readBool(features, QStringLiteral("ArrivoNoPrec2MReg"), true);
}
