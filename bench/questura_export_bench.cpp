// Exports and stamps 100 000 guests not yet sent to the police, and prints the time of the
// whole call (selection, text, file and stamps).

#include "data/DMSQL.h"
#include "dbcreate/CreateDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    qputenv("ORVEL_COMMON_APPDATA", folder.path().toUtf8());
    QDir().mkpath(folder.filePath(QStringLiteral("Orvel")));
    QString reference = QStringLiteral(ORVEL_SOURCE_DIR "/../shared/reference");
    if (!QDir(reference).exists())
        reference.clear();
    dbcreate::createDatabase(folder.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb")), {reference, 100000});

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
