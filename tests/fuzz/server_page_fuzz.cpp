// libFuzzer target: any bytes as a server-page template, converted to a script and compiled.
// A faulty template must end as compile messages, never as a crash.

#include "Dodovozor/DmScript.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TScriptModule module;
    const QString pageTemplate = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    module.Compile(TScriptModule::ServerPageToScript(pageTemplate), nullptr);
    return 0;
}
