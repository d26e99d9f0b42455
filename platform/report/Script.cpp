/*
 * Keeps one process-wide script engine, which setScriptEngine replaces and scriptEngine returns.
 */
#include "report/Script.h"

namespace report {

namespace {
ScriptEngine* currentEngine = nullptr;
}

void setScriptEngine(ScriptEngine* engine)
{
    currentEngine = engine;
}

ScriptEngine* scriptEngine()
{
    return currentEngine;
}

} // namespace report
