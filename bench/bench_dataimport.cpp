// Times the import of the previous version's guests into a new client database with the full
// reference tables, several times. Usage: bench_dataimport [guests] (default 20000).
#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "dbadmin/DataImportModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

namespace {

constexpr int runs = 5;

void createOldDatabase(const QString& path, int guests)
{
    sqlite3* handle = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(handle,
                 "CREATE TABLE Struttura (RagioneSociale TEXT, Indirizzo TEXT, LuogoDislocazione TEXT, "
                 "CodiceComune TEXT, Telefono TEXT, Fax TEXT, Email TEXT, Password TEXT);"
                 "INSERT INTO Struttura VALUES ('HOTEL', 'VIA ROMA 1', 'CENTRO', '405028001', '1', '2', 'a@b.it', "
                 "NULL);"
                 "CREATE TABLE Ospiti (Nu_Scheda INTEGER, Pr_Scheda INTEGER, TipoAlloggiamento INTEGER, Cognome TEXT, "
                 "Nome TEXT, Sesso INTEGER, Data_Arrivo REAL, X_DataPartenza REAL, Data_Na REAL, Luogo_Na TEXT, "
                 "LuogoResidenza TEXT, Doc_Luogo TEXT, Stato_Na TEXT, Cittadinanza TEXT, StatoResidenza TEXT, "
                 "Doc_Stato TEXT, Doc_Id TEXT, Doc_Num TEXT, X_DocData REAL, X_DocEnte TEXT, Firma TEXT, "
                 "DATA_INSERIMENTO REAL, DataInvioQuestura REAL, DataInvioProvincia REAL);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(handle);

    db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
    connection.open();
    db::Transaction transaction(connection);
    db::Statement insert(connection,
                         QStringLiteral("INSERT INTO Ospiti VALUES (:N, 1, 16, 'ROSSI', 'MARIO', 1, 45000 + "
                                        ":N / 20, 45003 + :N / 20, 28000, "
                                        "'Padova', 'abano terme', 'VENEZIA', '100000100', '100000100', "
                                        "'100000100', '100000100', 'IDENT', "
                                        "'AB123', 44000, 'QUESTURA', NULL, 45000, 45000.5, NULL)"));
    for (int i = 0; i < guests; ++i) {
        insert.bind(QStringLiteral("N"), i);
        insert.execute();
    }
    transaction.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int guests = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createOldDatabase(source, guests);

    int imported = 0;
    const double seconds = medianSeconds(
        runs,
        [&] {
            QFile::remove(target);
            dbcreate::createDatabase(target, {dbcreate::builtInReferenceFolder(), 0});
        },
        [&] { imported = TDataImportModule().Import(source, target); });
    QTextStream(stdout) << "imported " << imported << " guests in " << qRound(seconds * 1000) << " ms (median of "
                        << runs << "; " << (imported > 0 ? seconds * 1e6 / imported : 0.0) << " us a guest)\n";
    return 0;
}
