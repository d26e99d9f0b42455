#include "dbcreate/CreateDatabase.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "dbcreate/ReferenceTables.h"
#include "dbcreate/SyntheticGuests.h"
#include "sysutils/Exception.h"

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
    const QString message = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    sqlite3_close(handle);
    if (written != SQLITE_OK)
        throw sysutils::Exception(QStringLiteral("Cannot create %1: %2").arg(path, message));
}

const QStringList tipoStruttura = {
    QStringLiteral("1|ALBERGO|0"),        QStringLiteral("2|RESIDENZA TURISTICO ALBERGHIERA|0"),
    QStringLiteral("3|AFFITTACAMERE|1"),  QStringLiteral("4|BED AND BREAKFAST|1"),
    QStringLiteral("5|CASA PER FERIE|0"), QStringLiteral("6|OSTELLO|0"),
    QStringLiteral("7|AGRITURISMO|1"),    QStringLiteral("8|CASA E APPARTAMENTO PER VACANZE|1"),
};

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

void insertRows(db::Connection& connection, const QString& sql, const QStringList& rows)
{
    for (const QString& row : rows) {
        const QStringList fields = row.split(u'|');
        QVariantMap parameters;
        for (qsizetype i = 0; i < fields.size(); ++i)
            parameters.insert(QStringLiteral("P%1").arg(i), fields[i]);
        connection.execute(sql, parameters);
    }
}

QString readSchema()
{
    QFile file(QStringLiteral(":/dbcreate/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw sysutils::Exception(QStringLiteral("The database schema is missing from the program."));
    return QString::fromUtf8(file.readAll());
}

} // namespace

void writeSchemaAndBaseRows(db::Connection& connection)
{
    const QString schema = readSchema();
    for (const QString& statement : schema.split(u';')) {
        QString sql;
        for (const QString& line : statement.split(u'\n'))
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                sql += line + u'\n';
        if (!sql.trimmed().isEmpty())
            connection.execute(sql);
    }
    connection.execute(QStringLiteral("INSERT INTO Struttura (FID, TipologiaID) VALUES (0, 1)"));
    connection.execute(QStringLiteral("INSERT INTO Contatore (Nome, Valore) VALUES ('ReportC59Num', 0)"));
    insertRows(connection,
               QStringLiteral("INSERT INTO TipoStruttura (ID, Tipo, CHECK_CAMERE_OCC) VALUES (:P0, :P1, :P2)"),
               tipoStruttura);
    insertRows(connection, QStringLiteral("INSERT INTO TIPO_CAMERA (TipologiaID, TIPO) VALUES (:P0, :P1)"), tipoCamera);
    insertRows(connection, QStringLiteral("INSERT INTO TipoEnte (Tipo) VALUES (:P0)"), tipoEnte);
}

void createDatabase(const QString& path, const CreateOptions& options)
{
    if (QFileInfo::exists(path))
        throw sysutils::Exception(
            QStringLiteral("%1 exists already: a new database is never written over a file.").arg(path));
    createEmptyFile(path);
    try {
        db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
        connection.open();
        db::Transaction transaction(connection);
        writeSchemaAndBaseRows(connection);
        if (!options.referenceFolder.isEmpty())
            loadReferenceTables(connection, options.referenceFolder);
        ensureRequiredReferenceRows(connection);
        addSyntheticGuests(connection, options.guests);
        transaction.commit();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

} // namespace dbcreate
