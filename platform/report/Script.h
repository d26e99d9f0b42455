#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <memory>

namespace report {

// What a layout's script reaches while the report is prepared.
class ScriptContext {
public:
    virtual ~ScriptContext() = default;
    // The value of an expression of the layouts' language (fields, variables, operators).
    virtual QVariant evaluate(const QString& expression) = 0;
    virtual QVariant variable(const QString& name) = 0;
    virtual void setVariable(const QString& name, const QVariant& value) = 0;
    // The names of the layout's bands and objects, as the template spells them.
    virtual QStringList objectNames() const = 0;
    // Whether the band or object of that name prints; an unknown name raises.
    virtual bool isVisible(const QString& name) const = 0;
    virtual void setVisible(const QString& name, bool visible) = 0;
};

// A layout's script, compiled for one preparation of the report.
class ReportScript {
public:
    virtual ~ReportScript() = default;
    // Runs the procedure that a band or object names as its before-print handler; sender is
    // the name of that band or object.
    virtual void call(const QString& procedure, const QString& sender) = 0;
};

// The engine that runs layout scripts.
class ScriptEngine {
public:
    virtual ~ScriptEngine() = default;
    // Compiles the script (and runs its main block); a fault raises. A run of the main block
    // or of a procedure that lasts longer than timeLimit is stopped and raises; zero: no limit.
    virtual std::unique_ptr<ReportScript> compile(const QString& language, const QString& script,
                                                  ScriptContext& context, std::chrono::milliseconds timeLimit) = 0;
};

// The engine every report uses; without one, layout scripts are kept and not run.
void setScriptEngine(ScriptEngine* engine);
ScriptEngine* scriptEngine();

} // namespace report
