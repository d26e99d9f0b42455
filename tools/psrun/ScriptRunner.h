#pragma once

#include <QByteArray>
#include <string>

// Runs a script with the set-up of the reference engine's command-line runner and gives
// what that runner writes: standard output, standard error and the exit code.
struct RunnerOptions {
    bool rowCol = false;     // run errors end with " (row:col)"
    std::string procedure;   // call this procedure instead of the main block
};

struct RunnerOutput {
    std::string out;
    std::string err;
    int exitCode = 0;
};

RunnerOutput runScript(const QByteArray& script, const RunnerOptions& options);
