/*
 * Builds db::Error values from engine result codes: a fixed sentence chosen by the code's primary
 * class, followed by the engine's own text.
 */
#include "db/Error.h"

#include <sqlite3.h>

namespace db {

namespace {

QString sentenceFor(int resultCode)
{
    // Masking with 0xFF reduces an extended code to its primary one, so every SQLITE_IOERR
    // variant, for example, gets the disk sentence.
    switch (resultCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Il database è occupato da un altro programma o da un'altra operazione: riprovare tra "
                              "poco.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("Il database non può essere modificato: verificare i permessi del file e della sua "
                              "cartella.");
    case SQLITE_FULL:
        return QStringLiteral("Il disco del database è pieno: liberare spazio e riprovare.");
    case SQLITE_IOERR:
        return QStringLiteral("Il file del database non può essere letto o scritto: verificare il disco.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Il file del database è danneggiato: ripristinare un backup.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Il file del database non può essere aperto: verificare che esista e i suoi "
                              "permessi.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("I dati non rispettano un vincolo del database.");
    // Codes not listed above, such as SQLITE_ERROR, get the generic sentence.
    default:
        return QStringLiteral("L'operazione sul database non è riuscita.");
    }
}

} // namespace

Error engineError(int resultCode, const QString& engineText)
{
    return Error(QStringLiteral("%1 Dettaglio tecnico: %2").arg(sentenceFor(resultCode), engineText));
}

Error engineError(sqlite3* handle)
{
    // Reads the extended code of the connection's last call, so it must run before another call on
    // the same handle replaces it.
    return engineError(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

} // namespace db
