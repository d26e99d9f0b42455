// The upgrade program that the administration program runs on a restored copy: brings an
// older client database up to the current schema. Exit code 0 on success.

#include "dbcreate/UpgradeDatabase.h"
#include "sysutils/Exception.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("Uso: Vantrel.exe FILE_DATABASE\n", stderr);
        return 2;
    }
    try {
        dbcreate::upgradeDatabase(arguments[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(sysutils::messageOf(error)));
        return 1;
    }
    return 0;
}
