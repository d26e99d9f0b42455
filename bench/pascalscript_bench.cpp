// Script engine benchmarks: each script runs through our engine and, when the reference
// engine's runner is at hand ($PSRUN, by default /tmp/psref-build/psrun), through it too.
// Targets: 10 million integer additions under 1 s and in half the reference's time or
// less; 1 million one-character appends under 0.1 s; a deeply nested page, one of long
// declarations and one of many directives compiled in under a second.

#include "ScriptRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct Case {
    const char* name;
    const char* script;
};

const Case cases[] = {
    {"10 million integer additions", "var i, s: Integer;\n"
                                     "begin\n"
                                     "  s := 0;\n"
                                     "  for i := 1 to 10000000 do s := s + i;\n"
                                     "  Print(IntToStr(s));\n"
                                     "end.\n"},
    {"1 million one-character appends", "var i: Integer; s: string;\n"
                                        "begin\n"
                                        "  for i := 1 to 1000000 do s := s + 'x';\n"
                                        "  Print(IntToStr(Length(s)));\n"
                                        "end.\n"},
    {"100 thousand string list adds and lookups",
     "var sl: TStringList; i, found: Integer;\n"
     "begin\n"
     "  sl := TStringList.Create;\n"
     "  for i := 1 to 100000 do sl.Add('item' + IntToStr(i));\n"
     "  found := 0;\n"
     "  for i := 1 to 1000 do if sl.IndexOf('item' + IntToStr(i * 100)) >= 0 then found := found + 1;\n"
     "  Print(IntToStr(found));\n"
     "end.\n"},
    {"1 million function calls", "function Add(a, b: Integer): Integer;\n"
                                 "begin\n"
                                 "  Result := a + b;\n"
                                 "end;\n"
                                 "var i, s: Integer;\n"
                                 "begin\n"
                                 "  s := 0;\n"
                                 "  for i := 1 to 1000000 do s := Add(s, i);\n"
                                 "  Print(IntToStr(s));\n"
                                 "end.\n"},
};

// A page of 200 000 statements in blocks nested 3000 deep: its compile stays linear in its size.
QByteArray deeplyNestedBlocks()
{
    const int depth = 3000;
    QByteArray script = "var x: Integer;\nbegin\n";
    script += QByteArray("begin ").repeated(depth);
    script += QByteArray("x := 1; ").repeated(200000);
    script += QByteArray("end; ").repeated(depth);
    script += "Print(IntToStr(x));\nend.\n";
    return script;
}

// 100 000 variables in one declaration, parameters of one routine and fields of one record:
// each name is checked against those before it by a lookup, not a walk.
QByteArray manyNames()
{
    const int count = 100000;
    QByteArray variables;
    QByteArray parameters;
    QByteArray fields;
    for (int k = 0; k < count; ++k) {
        const QByteArray name = "n" + QByteArray::number(k);
        variables += (k ? ", " : "") + name;
        parameters += (k ? "; " : "") + name + ": Integer";
        fields += name + ": Integer; ";
    }
    return "type TWide = record " + fields + "end;\n" + "var " + variables + ": Integer;\n" + "procedure Many(" +
           parameters + "); begin end;\n" + "var w: TWide;\n" + "begin w.n5 := n5; Print(IntToStr(w.n5)); end.\n";
}

// 100 000 conditional sections: each directive is read without reading the page again.
QByteArray manyDirectives()
{
    return QByteArray("{$IFDEF WEB}x{$ENDIF}\n").repeated(100000) + "begin Print('x'); end.\n";
}

// Seconds the reference takes, or a negative number when it is not at hand or too slow.
double referenceSeconds(const QString& psrun, const QByteArray& script, const QTemporaryDir& dir, int timeoutMs)
{
    QFile file(dir.filePath(QStringLiteral("bench.pas")));
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(script);
    file.close();
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(psrun, {file.fileName()});
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -2;
    }
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString psrun = qEnvironmentVariable("PSRUN", QStringLiteral("/tmp/psref-build/psrun"));
    const bool haveReference = QFile::exists(psrun);
    QTemporaryDir dir;
    const int timeoutMs = 30000;
    std::printf("%-45s %12s %12s\n", "script", "ours (s)", "reference (s)");
    std::vector<std::pair<const char*, QByteArray>> scripts;
    for (const Case& c : cases)
        scripts.emplace_back(c.name, QByteArray(c.script));
    scripts.emplace_back("200 thousand statements 3000 blocks deep", deeplyNestedBlocks());
    scripts.emplace_back("100 thousand names in one declaration", manyNames());
    scripts.emplace_back("100 thousand conditional sections", manyDirectives());
    for (const auto& [name, script] : scripts) {
        QElapsedTimer timer;
        timer.start();
        const RunnerOutput output = runScript(script, RunnerOptions());
        const double ours = timer.nsecsElapsed() / 1e9;
        if (output.exitCode != 0)
            std::printf("%s failed: %s\n", name, output.out.c_str());
        char reference[32] = "-";
        if (haveReference) {
            const double seconds = referenceSeconds(psrun, script, dir, timeoutMs);
            if (seconds >= 0)
                std::snprintf(reference, sizeof reference, "%.3f", seconds);
            else
                std::snprintf(reference, sizeof reference, "> %d", timeoutMs / 1000);
        }
        std::printf("%-45s %12.3f %12s\n", name, ours, reference);
    }
    return 0;
}
