// Exports and stamps 100 000 guests not yet sent to the police, and prints the time of the
// whole call (selection, text, file and stamps).

#include "BenchDatabase.h"
#include "data/DMSQL.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    createBenchDatabase(folder, 100000);

    TDesktopSQLModule module;
    const QString path = folder.filePath(QStringLiteral("export.txt"));
    QElapsedTimer timer;
    timer.start();
    const int exported = module.OspitiSaveQuestura(path);
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("%d guests exported and stamped in %.3f s (target: under 1 s); file of %.1f MB\n", exported, seconds,
                QFileInfo(path).size() / 1e6);
    return 0;
}
