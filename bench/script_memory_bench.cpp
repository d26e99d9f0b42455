// Runs each greedy server page kept under tests/fixtures/htmlforms/memory, and the capacity
// form's own template, through the script module with its default memory budget, and prints
// for each the message, what the engine counted at most, and the process's resident memory
// before the run and at its peak. The peak stays within the budget however the script grows.

#include "BenchFigures.h"
#include "Dodovozor/DmScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

QString fixtureFolder()
{
    return QStringLiteral(ORVEL_SOURCE_DIR "/tests/fixtures/htmlforms/");
}

QString readText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void runPage(TScriptModule& module, const QString& name, const QString& pageTemplate)
{
    malloc_trim(0);
    const double before = statusMegabytes("VmRSS");
    resetPeakMemory();
    const Seconds taken = timeOf([&] { module.RunServerPage(pageTemplate); });
    const double peak = statusMegabytes("VmHWM");
    std::printf("%-28s %8.1f MB %8.1f MB %8.1f MB %6.2f s  %s\n", qPrintable(name),
                module.RunMemoryPeak() / 1048576.0, before, peak, taken.wall, qPrintable(module.OutputText().value(module.OutputText().size() - 1)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TScriptModule module;
    std::printf("budget %zu MB; columns: page, held at most as the engine counts, resident memory before the run "
                "and at its peak, time, last message\n",
                TScriptModule::DefaultRunMemoryLimit >> 20);
    runPage(module, QStringLiteral("consistenza.tpl"), readText(fixtureFolder() + QStringLiteral("consistenza.tpl")));
    const QDir folder(fixtureFolder() + QStringLiteral("memory"));
    for (const QString& name : folder.entryList({QStringLiteral("*.tpl")}, QDir::Files))
        runPage(module, name, readText(folder.filePath(name)));
    return 0;
}
