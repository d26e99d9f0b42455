/*
 * Builds a new SQLite database file. createDatabase refuses an existing path, makes the folder and
 * an empty database file, then works inside one transaction. There it runs the schema statements,
 * adds the base rows, loads reference files when a folder is given, adds the required reference
 * rows and the requested number of synthetic guests. Any exception removes the file before it is
 * rethrown, so a failed run leaves nothing behind. ensureBaseRows inserts fixed lists only where
 * their key is absent, so it can run on a database that already holds some of them.
 */
#include "dbcreate/CreateDatabase.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "dbcreate/ReferenceTables.h"
#include "dbcreate/Schema.h"
#include "dbcreate/SyntheticGuests.h"
#include "sysutils/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace dbcreate {

namespace {

void createEmptyFile(const QString& path)
{
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr);
    // An empty SQLite file is only written on the first change; make it a database now.
    const int written =
        rc == SQLITE_OK ? sqlite3_exec(handle, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) : rc;
    // The message is read before sqlite3_close frees the handle; when open gave no handle,
    // sqlite3_errstr turns the code into text.
    const QString message = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    // sqlite3_close accepts a null handle, so it runs on every path.
    sqlite3_close(handle);
    if (written != SQLITE_OK)
        throw sysutils::Exception(QStringLiteral("Impossibile creare il file \"%1\": controllare che la cartella sia "
                                                 "scrivibile. Dettaglio tecnico: %2")
                                      .arg(path, message));
}

// Each entry is ID|Tipo|CHECK_CAMERE_OCC, in the column order of its insert in ensureBaseRows.
const QStringList tipoStruttura = {
    QStringLiteral("1|ALBERGO|0"),        QStringLiteral("2|RESIDENZA TURISTICO ALBERGHIERA|0"),
    QStringLiteral("3|AFFITTACAMERE|1"),  QStringLiteral("4|BED AND BREAKFAST|1"),
    QStringLiteral("5|CASA PER FERIE|0"), QStringLiteral("6|OSTELLO|0"),
    QStringLiteral("7|AGRITURISMO|1"),    QStringLiteral("8|CASA E APPARTAMENTO PER VACANZE|1"),
};

// Each entry is TipologiaID|TIPO, and the pair is the key, so SINGOLA can appear under several
// types.
const QStringList tipoCamera = {
    QStringLiteral("1|SINGOLA"),    QStringLiteral("1|DOPPIA"),       QStringLiteral("1|TRIPLA"),
    QStringLiteral("1|QUADRUPLA"),  QStringLiteral("1|SUITE"),        QStringLiteral("1|JUNIOR SUITE"),
    QStringLiteral("2|MONOLOCALE"), QStringLiteral("2|BILOCALE"),     QStringLiteral("2|TRILOCALE"),
    QStringLiteral("3|SINGOLA"),    QStringLiteral("3|DOPPIA"),       QStringLiteral("4|SINGOLA"),
    QStringLiteral("4|DOPPIA"),     QStringLiteral("5|CAMERA"),       QStringLiteral("6|CAMERATA"),
    QStringLiteral("7|CAMERA"),     QStringLiteral("7|APPARTAMENTO"), QStringLiteral("8|APPARTAMENTO"),
};

const QStringList tipoEnte = {
    QStringLiteral("COMUNE"),
    QStringLiteral("MOTORIZZAZIONE"),
    QStringLiteral("PREFETTURA"),
    QStringLiteral("QUESTURA"),
    QStringLiteral("CONSOLATO"),
    QStringLiteral("AMBASCIATA"),
    QStringLiteral("MINISTERO DEGLI AFFARI ESTERI"),
};

// Each row as the parameters P0, P1, ... of the statement, unless the key query finds it.
void insertMissingRows(db::Connection& connection, const QString& insert, const QString& keyCondition,
                       const QStringList& rows)
{
    for (const QString& row : rows) {
        // The row 0|1 gives P0 = 0 and P1 = 1 as strings, bound to the named parameters of both
        // the insert and the key query.
        const QStringList fields = row.split(u'|');
        QVariantMap parameters;
        for (qsizetype i = 0; i < fields.size(); ++i)
            parameters.insert(QStringLiteral("P%1").arg(i), fields[i]);
        // The text becomes INSERT ... SELECT :P0, :P1 WHERE NOT EXISTS (key query), so a row whose
        // key is already present adds nothing, and repeating the call adds nothing.
        connection.execute(QStringLiteral("%1 WHERE NOT EXISTS (%2)").arg(insert, keyCondition), parameters);
    }
}

} // namespace

QString builtInReferenceFolder()
{
    // A Qt resource path, which the tests pass as the reference folder.
    return QStringLiteral(":/reference");
}

// Works on the caller's connection and transaction, adding one Struttura row with FID 0, the
// report counter and the three fixed lists.
void ensureBaseRows(db::Connection& connection)
{
    insertMissingRows(connection, QStringLiteral("INSERT INTO Struttura (FID, TipologiaID) SELECT :P0, :P1"),
                      QStringLiteral("SELECT 1 FROM Struttura WHERE FID = :P0"), {QStringLiteral("0|1")});
    insertMissingRows(connection, QStringLiteral("INSERT INTO Contatore (Nome, Valore) SELECT :P0, :P1"),
                      QStringLiteral("SELECT 1 FROM Contatore WHERE Nome = :P0"), {QStringLiteral("ReportC59Num|0")});
    insertMissingRows(connection,
                      QStringLiteral("INSERT INTO TipoStruttura (ID, Tipo, CHECK_CAMERE_OCC) SELECT :P0, :P1, :P2"),
                      QStringLiteral("SELECT 1 FROM TipoStruttura WHERE ID = :P0"), tipoStruttura);
    insertMissingRows(connection, QStringLiteral("INSERT INTO TIPO_CAMERA (TipologiaID, TIPO) SELECT :P0, :P1"),
                      QStringLiteral("SELECT 1 FROM TIPO_CAMERA WHERE TipologiaID = :P0 AND TIPO = :P1"), tipoCamera);
    insertMissingRows(connection, QStringLiteral("INSERT INTO TipoEnte (Tipo) SELECT :P0"),
                      QStringLiteral("SELECT 1 FROM TipoEnte WHERE Tipo = :P0"), tipoEnte);
}

void createDatabase(const QString& path, const CreateOptions& options)
{
    // Checked first, so an existing file is never opened, or removed by the cleanup below.
    if (QFileInfo::exists(path))
        throw sysutils::Exception(
            QStringLiteral("Il file \"%1\" esiste già: un nuovo database non viene mai scritto sopra un "
                           "file. Indicare un altro nome.")
                .arg(path));
    // mkpath creates any missing parent folders; its result is not checked, so a failure shows up
    // when the file is created.
    QDir().mkpath(QFileInfo(path).absolutePath());
    createEmptyFile(path);
    try {
        // The connection and transaction live inside the try block, so they are destroyed before
        // the catch removes the file.
        db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
        connection.open();
        db::Transaction transaction(connection);
        for (const SchemaStatement& statement : schemaStatements())
            connection.execute(statement.sql);
        ensureBaseRows(connection);
        // An empty folder skips loading, as the tests do by passing a null string.
        if (!options.referenceFolder.isEmpty())
            loadReferenceTables(connection, options.referenceFolder);
        ensureRequiredReferenceRows(connection);
        addSyntheticGuests(connection, options.guests);
        // Nothing is committed until every step has succeeded.
        transaction.commit();
    } catch (...) {
        // Removes the partly built file, and the exception then reaches the caller unchanged.
        QFile::remove(path);
        throw;
    }
}

} // namespace dbcreate
