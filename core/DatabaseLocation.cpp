/*
 * Finds the database: DatabaseFileName takes the name from "DB.ini" beside the program, or the
 * default. GetConnectionString then tries three folders in order. DatabaseNotFoundMessage lists
 * the same three places. The two special folders come from environment variables, with fixed
 * fallbacks.
 */
#include "core/DatabaseLocation.h"

#include "core/PathJoin.h"
#include "core/ProgramFolder.h"
#include "ini/IniFile.h"
#include "sysutils/Exception.h"

#include <QFileInfo>

namespace core {

namespace {

const QString defaultDatabaseName = QStringLiteral("OrvelDesktop.mdb");

// A special folder: the environment override when set (empty means the machine cannot
// give the folder), else the standard Linux place.
QString specialFolder(const char* variable, const QString& fallback)
{
    // An unset variable gives the fallback; one set to blank trims to empty and throws.
    const QString folder = qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : fallback;
    const QString trimmed = folder.trimmed();
    if (trimmed.isEmpty())
        throw sysutils::Exception(QStringLiteral("Impossibile ottenere il percorso contenente il database"));
    return trimmed;
}

bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace

QString CommonAppDataGetPath()
{
    // The fallback is "/var/lib".
    return PathJoin(specialFolder("ORVEL_COMMON_APPDATA", QStringLiteral("/var/lib")), QStringLiteral("Orvel"));
}

QString CommonDataGetPath()
{
    return PathJoin(specialFolder("ORVEL_COMMON_DOCUMENTS", QStringLiteral("/srv")),
                    QStringLiteral("Tressalvio/Orvel"));
}

QString DatabaseFileName()
{
    const QString iniPath = PathJoin(ProgramFolder(), QStringLiteral("DB.ini"));
    // With no ini file, or with no key in it, the default name is used.
    if (!isFile(iniPath))
        return defaultDatabaseName;
    return ini::IniFile(iniPath).readString(QStringLiteral("Database"), QStringLiteral("Name"), defaultDatabaseName);
}

QString ConnectionStringFor(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True;Password=\"\";")
        .arg(path);
}

QString GetConnectionString(const QString& dbFileName)
{
    // If the file is in none of the three folders, the last path is used anyway, the one the
    // not-found message proposes to create.
    QString path = PathJoin(CommonAppDataGetPath(), dbFileName);
    if (!isFile(path)) {
        // ProgramFolder has no trailing separator; the added '/' makes PathJoin concatenate
        // without inserting another.
        path = PathJoin(ProgramFolder() + u'/', dbFileName);
        if (!isFile(path))
            path = PathJoin(CommonDataGetPath(), dbFileName);
    }
    return ConnectionStringFor(path);
}

QString DatabaseNotFoundMessage(const QString& dbFileName)
{
    const QString programFolder = ProgramFolder();
    // The third place searched, and the target given to the create command.
    const QString created = PathJoin(CommonDataGetPath(), dbFileName);
    return QStringLiteral("Il database \"%1\" non è stato trovato. È stato cercato in:\n- %2\n- %3\n- %4\n"
                          "Per creare un nuovo database eseguire:\n%5 \"%4\"\n"
                          "oppure ripristinare un backup con il programma di amministrazione OrvelDesktopDBA.")
        .arg(dbFileName, PathJoin(CommonAppDataGetPath(), dbFileName), PathJoin(programFolder, dbFileName), created,
             PathJoin(programFolder, QStringLiteral("orvel-createdb")));
}

} // namespace core
