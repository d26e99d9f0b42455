// libFuzzer target: any bytes as an ini file, every setting the programs read looked up.

#include "FuzzInput.h"
#include "ini/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFile file(fuzzBytes(data, size));
    const ini::IniFile settings(file.path());
    settings.readString(QStringLiteral("Database"), QStringLiteral("Name"), QString());
    settings.readInteger(QStringLiteral("Features"), QStringLiteral("PREZZI"), 0);
    settings.readBool(QStringLiteral("Orvel"), QStringLiteral("ServerPort"), false);
    settings.hasKey(QStringLiteral("Orvel"), QStringLiteral("ServerAddr"));
    return 0;
}
