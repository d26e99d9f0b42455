// Writes a new client database: the schema, the rows the programs rely on, the police
// portal's code tables (the project's own copies unless a folder is named) and optionally a
// number of made-up guests.

#include "dbcreate/CreateDatabase.h"
#include "sysutils/Exception.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates a new OrvelDesktop database file."));
    parser.addHelpOption();
    const QCommandLineOption reference(QStringLiteral("reference"),
                                       QStringLiteral("Folder of the portal's code tables (comuni.csv, stati.csv, "
                                                      "documenti.csv, tipo_alloggiato.csv); by default the "
                                                      "copies built into this program."),
                                       QStringLiteral("folder"), dbcreate::builtInReferenceFolder());
    const QCommandLineOption guests(QStringLiteral("guests"), QStringLiteral("Number of made-up guests to add."),
                                    QStringLiteral("count"), QStringLiteral("0"));
    parser.addOption(reference);
    parser.addOption(guests);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The database file to write."));
    parser.process(app);

    if (parser.positionalArguments().size() != 1) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    bool validCount = false;
    dbcreate::CreateOptions options;
    options.referenceFolder = parser.value(reference);
    options.guests = parser.value(guests).toInt(&validCount);
    if (!validCount || options.guests < 0) {
        std::fprintf(stderr, "--guests needs a whole number of 0 or more\n");
        return 2;
    }
    try {
        dbcreate::createDatabase(parser.positionalArguments().first(), options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(sysutils::messageOf(error)));
        return 1;
    }
    return 0;
}
