// orvel-psrun [--rowcol] [--call PROCNAME] SCRIPTFILE
//
// Compiles a script and runs its main block (or calls one procedure without arguments),
// with the set-up of the reference engine's runner: no main begin and no final end needed,
// the define DESKTOP, the class library and date plug-ins, and three host additions:
// Print (kept, written at the end with CR LF), ShowMessage ("MSG:" on standard error) and
// the variable CodStruttura (empty at every run).
//
// Exit codes: 0 success, 1 bad usage or unreadable file, 2 compile failure (every compiler
// message as "Compiler: " + text), 3 run error (its text, " at " procedure "." position,
// with --rowcol also " (row:col)") or unknown procedure.

#include "ScriptRunner.h"

#include <QFile>
#include <cstdio>

namespace {

void write(FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

int usage()
{
    write(stderr, "usage: orvel-psrun [--rowcol] [--call PROCNAME] SCRIPTFILE\n");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    RunnerOptions options;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rowcol") {
            options.rowCol = true;
        } else if (arg == "--call") {
            if (++i >= argc)
                return usage();
            options.procedure = argv[i];
        } else if (arg.rfind("--", 0) == 0 || !path.empty()) {
            return usage();
        } else {
            path = arg;
        }
    }
    if (path.empty())
        return usage();
    QFile file(QString::fromLocal8Bit(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        write(stderr, "orvel-psrun: cannot open " + path + "\n");
        return 1;
    }
    const RunnerOutput output = runScript(file.readAll(), options);
    write(stderr, output.err);
    write(stdout, output.out);
    return output.exitCode;
}
