/*
 * Runs one script through the pascalscript Engine and collects, instead of printing, what a
 * command-line runner would write. The compile handler registers the host routines: Print lines
 * are captured in a list, ShowMessage text goes to err with a "MSG:" prefix. The run handler sets
 * CodStruttura to an empty string before each run. A compile failure gives every compiler message
 * and exit code 2; otherwise the printed lines come first, followed on failure by one error line
 * and exit code 3.
 */
#include "ScriptRunner.h"

#include "pascalscript/Engine.h"
#include "pascalscript/Plugins.h"

#include <cstdio>
#include <vector>

using namespace pascalscript;

RunnerOutput runScript(const QByteArray& script, const RunnerOptions& options)
{
    RunnerOutput output;
    // Print lines are held here and added to out only after the run, each ending in CR LF, so they
    // always come before a run error's line.
    std::vector<std::string> printed;
    Engine engine;
    engine.setDefines({QStringLiteral("DESKTOP")});
    engine.addPlugin(classesPlugin());
    engine.addPlugin(dateUtilsPlugin());
    engine.setCompileHandler([&printed, &output](Registrar& r) {
        r.addFunction(QStringLiteral("procedure Print(const s: string);"),
                      [&printed](CallContext& c) { printed.emplace_back(c.ansiArg(0).view()); });
        r.addFunction(QStringLiteral("procedure ShowMessage(const Msg: string);"), [&output](CallContext& c) {
            output.err += "MSG:" + std::string(c.ansiArg(0).view()) + "\n";
        });
        r.addVariable(QStringLiteral("CodStruttura"), QStringLiteral("string"));
    });
    engine.setRunHandler([](Engine& e) { e.setVariable(QStringLiteral("CodStruttura"), Value::ansiString({})); });

    if (!engine.compile(script)) {
        for (const CompilerMessage& m : engine.messages())
            output.out += "Compiler: " + m.fullText() + "\n";
        output.exitCode = 2;
        return output;
    }
    // An empty procedure name runs the main block; otherwise only the named procedure is called.
    const bool ok = options.procedure.empty() ? engine.run()
                                              : engine.callProcedure(QString::fromStdString(options.procedure));
    for (const std::string& line : printed)
        output.out += line + "\r\n";
    if (ok)
        return output;
    // This line is reached only when the run or call returned false.
    const RunFailure& failure = *engine.failure();
    std::string line = failure.text();
    // " (row:col)" is added only with rowCol set and a procedure number of 0 or more; for example,
    // row 4 and col 7 give " (4:7)".
    if (options.rowCol && failure.error.procedureNumber >= 0)
        line += " (" + std::to_string(failure.position.row) + ":" + std::to_string(failure.position.col) + ")";
    output.out += line + "\n";
    output.exitCode = 3;
    return output;
}
