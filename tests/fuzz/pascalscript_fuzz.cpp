// libFuzzer target: any bytes as a script, preprocessed and compiled with the libraries and
// the host additions of the runner. Every input must end as a successful compile or as
// compiler messages, never as a crash, a hang or runaway memory. Scripts are not run: a
// script may loop on purpose.

#include "pascalscript/Engine.h"
#include "pascalscript/Plugins.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pascalscript;
    Engine engine;
    engine.setDefines({QStringLiteral("DESKTOP")});
    engine.setIncludeHandler([](const std::string& name, const std::string&) -> std::optional<std::string> {
        // An include of itself, to exercise the nesting limit.
        if (name == "self.inc")
            return std::string("{$I self.inc}");
        return std::nullopt;
    });
    engine.addPlugin(classesPlugin());
    engine.addPlugin(dateUtilsPlugin());
    engine.setCompileHandler([](Registrar& r) {
        r.addFunction(QStringLiteral("procedure Print(const s: string);"), [](CallContext&) {});
        r.addVariable(QStringLiteral("CodStruttura"), QStringLiteral("string"));
    });
    engine.compile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const CompilerMessage& message : engine.messages())
        (void)message.fullText();
    if (engine.isCompiled())
        (void)engine.visibleNames(1, QString());
    return 0;
}
