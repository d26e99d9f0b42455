// Times the import of the previous version's guests into a new client database with the full
// reference tables, several times, against a peer: one INSERT...SELECT doing the same lookups in
// SQL alone. Usage: bench_dataimport [guests] (default ORVEL_BENCH_GUESTS, else 100000).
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

// Both ways of importing are timed this many times, and the median of the runs is printed.
constexpr int runs = 5;
// Only printed next to the ratio as the target; nothing in the bench checks it or fails on it.
constexpr double goalRatio = 1.5;

// The same copy in SQL alone: each reference table keyed once by its text, first row kept, then
// one INSERT...SELECT from the attached old file.
void importBySql(const QString& source, const QString& target)
{
    // Opens the target that newTarget has just rebuilt, so the SQL copy writes into the same fresh
    // reference tables as the program's import.
    db::Connection connection(QStringLiteral("Data Source=%1;").arg(target));
    connection.open();
    // Each temp table keys its text with NOCASE, so INSERT OR IGNORE in rowid order keeps the
    // first ID for a text in any case: rows 'Padova' (rowid 3) and 'PADOVA' (rowid 9) leave one
    // key with the ID of rowid 3. A lookup with no match gives NULL. A null Doc_Num becomes '?',
    // and a null DATA_INSERIMENTO falls back to julianday('now') shifted by the fixed offset.
    const QByteArray sql = QStringLiteral(
                               "ATTACH DATABASE '%1' AS old;"
                               "BEGIN;"
                               "CREATE TEMP TABLE kComune (k TEXT PRIMARY KEY COLLATE NOCASE, ID);"
                               "INSERT OR IGNORE INTO kComune SELECT Comune, ID FROM Comune WHERE Comune IS NOT NULL "
                               "ORDER BY rowid;"
                               "CREATE TEMP TABLE kNazione (k TEXT PRIMARY KEY COLLATE NOCASE, ID);"
                               "INSERT OR IGNORE INTO kNazione SELECT Codice, ID FROM Nazione WHERE Codice IS NOT NULL "
                               "ORDER BY rowid;"
                               "CREATE TEMP TABLE kTipoDoc (k TEXT PRIMARY KEY COLLATE NOCASE, ID);"
                               "INSERT OR IGNORE INTO kTipoDoc SELECT Codice, ID FROM TipoDocumento "
                               "WHERE Codice IS NOT NULL ORDER BY rowid;"
                               "CREATE TEMP TABLE kTipoEnte (k TEXT PRIMARY KEY COLLATE NOCASE, ID);"
                               "INSERT OR IGNORE INTO kTipoEnte SELECT Tipo, ID FROM TipoEnte WHERE Tipo IS NOT NULL "
                               "ORDER BY rowid;"
                               "INSERT INTO Ospite (NumeroScheda, ProgressivoScheda, TipoAlloggiamentoID, Cognome, "
                               "Nome, Sesso, DataArrivo, DataPartenza, NascitaData, NascitaComuneID, NascitaNazioneID, "
                               "CittadinanzaNazioneID, ResidenzaComuneID, ResidenzaRegioneID, ResidenzaNazioneID, "
                               "DocumentoTipoID, DocumentoNumero, DocumentoData, DocumentoComuneID, "
                               "DocumentoNazioneID, DocumentoTipoEnteID, Motivo, Mezzo, Firma, TSInserimento, "
                               "TSInvioQuestura, TSInvioProvincia, Commenti) "
                               "SELECT Nu_Scheda, Pr_Scheda, TipoAlloggiamento, Cognome, Nome, Sesso, Data_Arrivo, "
                               "X_DataPartenza, Data_Na, (SELECT ID FROM kComune WHERE k = Luogo_Na), "
                               "(SELECT ID FROM kNazione WHERE k = Stato_Na), "
                               "(SELECT ID FROM kNazione WHERE k = Cittadinanza), "
                               "(SELECT ID FROM kComune WHERE k = LuogoResidenza), NULL, "
                               "(SELECT ID FROM kNazione WHERE k = StatoResidenza), "
                               "(SELECT ID FROM kTipoDoc WHERE k = Doc_Id), coalesce(Doc_Num, '?'), X_DocData, "
                               "(SELECT ID FROM kComune WHERE k = Doc_Luogo), "
                               "(SELECT ID FROM kNazione WHERE k = Doc_Stato), "
                               "(SELECT ID FROM kTipoEnte WHERE k = X_DocEnte), '', '', Firma, "
                               "coalesce(DATA_INSERIMENTO, julianday('now') - 2415018.5), DataInvioQuestura, "
                               "DataInvioProvincia, 'Migrato' FROM old.Ospiti;"
                               "COMMIT;")
                               .arg(source)
                               .toUtf8();
    // sqlite3_exec runs the statements in order and stops at the first one that fails. qFatal then
    // ends the bench, so a failed copy is never reported as a time.
    char* error = nullptr;
    if (sqlite3_exec(connection.handle(), sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("%s", error);
}

// Answers true for any path, whatever the import module asks of it.
bool anyFile(const QString&)
{
    return true;
}

// Builds the old-format file. A raw SQLite handle creates the schema and a single Struttura row,
// and it is closed before the program's own connection inserts the guests.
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
    // :N is the guest index, and integer division by 20 puts twenty guests on each arrival day: N
    // = 45 gives arrival 45002 and departure 45005. Every guest has the same lookup texts, so each
    // lookup table is hit the same way for every row.
    db::Statement insert(connection,
                         QStringLiteral("INSERT INTO Ospiti VALUES (:N, 1, 16, 'ROSSI', 'MARIO', 1, 45000 + "
                                        ":N / 20, 45003 + :N / 20, 28000, "
                                        "'Padova', 'abano terme', 'VENEZIA', '100000100', '100000100', "
                                        "'100000100', '100000100', 'IDENT', "
                                        "'AB123', 44000, 'QUESTURA', NULL, 45000, 45000.5, NULL)"));
    // One bind and execute per guest, all inside the single transaction that is committed
    // afterwards.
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
    // A count that is not a number reads as 0, which leaves the old table empty. The per-guest
    // figure below then prints 0.0 instead of dividing by zero.
    const int guests = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : benchGuestCount();
    // Both files live in the temporary folder, which is removed when the program exits.
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createOldDatabase(source, guests);

    // Deletes the target and recreates it with the built-in reference tables, so every run starts
    // with no guests. This happens outside timeOf, so it is never part of a measured time.
    const auto newTarget = [&] {
        QFile::remove(target);
        dbcreate::createDatabase(target, {dbcreate::builtInReferenceFolder(), 0});
    };
    // Alternate the two so that a busy machine weighs on both alike.
    int imported = 0;
    std::vector<Seconds> importTimes;
    std::vector<Seconds> peerTimes;
    for (int run = 0; run < runs; ++run) {
        newTarget();
        // imported keeps the count from the last run only.
        importTimes.push_back(timeOf([&] { imported = TDataImportModule(anyFile).Import(source, target); }));
        newTarget();
        peerTimes.push_back(timeOf([&] { importBySql(source, target); }));
    }
    // With five runs, the median is the third-fastest time.
    const Seconds import = medianOf(importTimes);
    const Seconds peer = medianOf(peerTimes);
    // A ratio above 1 means the program is slower than the SQL copy: 600 ms against 400 ms prints
    // 1.50x. The processor ratio is computed the same way from processor time.
    QTextStream(stdout) << "imported " << imported << " guests in " << qRound(import.wall * 1000) << " ms (median of "
                        << runs << "; " << (imported > 0 ? import.wall * 1e6 / imported : 0.0)
                        << " us a guest); INSERT...SELECT with the same lookups: " << qRound(peer.wall * 1000)
                        << " ms\n  ratio to the peer: " << QString::number(import.wall / peer.wall, 'f', 2)
                        << "x wall, " << QString::number(import.processor / peer.processor, 'f', 2)
                        << "x processor (goal: at most " << goalRatio << "x)\n";
    // Exits with 0 whatever the ratio, since the goal is only reported.
    return 0;
}
