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
    parser.setApplicationDescription(QStringLiteral("Crea un nuovo file di database di ZOVAR Desktop."));
    parser.addHelpOption();
    // The default is the folder of the built-in copies, so parser.value(reference) always yields a
    // folder, whether or not --reference was given.
    const QCommandLineOption reference(QStringLiteral("reference"),
                                       QStringLiteral("Cartella delle tabelle dei codici del portale (comuni.csv, "
                                                      "stati.csv, documenti.csv, tipo_alloggiato.csv); se non "
                                                      "indicata, le copie contenute nel programma."),
                                       QStringLiteral("cartella"), dbcreate::builtInReferenceFolder());
    // The default "0" means an absent --guests still parses as a valid count and adds no guests.
    const QCommandLineOption guests(QStringLiteral("guests"),
                                    QStringLiteral("Numero di ospiti inventati da aggiungere."),
                                    QStringLiteral("numero"), QStringLiteral("0"));
    parser.addOption(reference);
    parser.addOption(guests);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Il file di database da creare."));
    parser.process(app);

    // Exactly one file name is required; none, or two or more, prints the help text to standard
    // error and gives exit code 2, the same code as a bad --guests value.
    if (parser.positionalArguments().size() != 1) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    bool validCount = false;
    dbcreate::CreateOptions options;
    options.referenceFolder = parser.value(reference);
    // toInt clears validCount for text that is not an integer, such as "3x" or "". A value like
    // "-1" parses but is rejected by the check below.
    options.guests = parser.value(guests).toInt(&validCount);
    if (!validCount || options.guests < 0) {
        std::fprintf(stderr, "L'opzione --guests vuole un numero intero da 0 in su.\n");
        return 2;
    }
    // Any std::exception from creation becomes its message on standard error and exit code 1; only
    // a completed creation returns 0.
    try {
        dbcreate::createDatabase(parser.positionalArguments().first(), options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(sysutils::messageOf(error)));
        return 1;
    }
    return 0;
}
