#pragma once

#include <QString>

namespace core {

// The machine's common application-data folder joined with "Orvel".
QString CommonAppDataGetPath();
// The machine's common documents folder joined with "Tressalvio/Orvel".
QString CommonDataGetPath();
// "OrvelDesktop.mdb", or the name that "DB.ini" beside the program gives.
QString DatabaseFileName();
// The four connection items for a database path, exactly as given.
QString ConnectionStringFor(const QString& path);
// Looks the database file up in the application-data folder, the program folder and the
// shared-documents folder, and returns the connection string for the path chosen.
QString GetConnectionString(const QString& dbFileName);
// What to tell the user when the database is in none of the three folders: the places looked
// at and how to make a database.
QString DatabaseNotFoundMessage(const QString& dbFileName);

} // namespace core
