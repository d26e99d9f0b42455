/*
 * Qt Test suite for TDataImportModule::Import and TDataImportForm, run on files in temporary
 * folders. Most tests build a source with the previous version's tables (createOldDatabase) and a
 * target with createClientDatabase. They run the import and read the target back through
 * db::Connection or scalarIn. Passing cases check how columns are mapped, how lookups resolve, how
 * nulls are handled and what column types result. Failing cases catch the std::exception and
 * compare sysutils::messageOf with the exact message, and fileHash taken before and after shows
 * the target was not written. Only the dialog test on the fixture file uses the real Jet format
 * check; the rest accept any path, so SQLite files pass.
 */
#include "DbaTestSupport.h"
#include "JetFixture.h"
#include "ModalWindows.h"
#include "WindowGrab.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "dbadmin/DataImportForm.h"
#include "dbadmin/DataImportModule.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An Access file of the previous version's format without its tables.
QString accessFile(const QTemporaryDir& folder)
{
    // Writes the fixture bytes to access.mdb and returns the path writeJetFile reports. The tests
    // use it both as a source that lacks the Struttura table and as a target the import cannot
    // write.
    return writeJetFile(folder.path(), QStringLiteral("access.mdb"), jetFixtureBytes(QStringLiteral("date-1e300.mdb")));
}

// One facility row in the old layout. importsFacilityAndGuests expects each value under a renamed
// column of the target's Struttura row with FID = 0, for example RagioneSociale to Denominazione,
// CodiceComune to Comune and Password to Pwd.
QVariantMap oldFacility()
{
    return {{"RagioneSociale", "HOTEL BELVEDERE"}, {"Indirizzo", "VIA ROMA 1"}, {"LuogoDislocazione", "CENTRO"},
            {"CodiceComune", "405028001"},         {"Telefono", "049 111"},     {"Fax", "049 222"},
            {"Email", "info@belvedere.it"},        {"Password", "segreta"}};
}

// A guest with every old column set; the lookups find rows added by addReferenceRows().
QVariantMap oldGuest(const QString& cognome)
{
    // Lookup keys are in mixed or lower case ("roma", "Milano", "ident", "questura"), so a match
    // must ignore case. Date columns carry fractional parts (.5, .25, .75) that must come through
    // unchanged, and Firma holds a CRLF that must be kept.
    return {{"Nu_Scheda", 12},
            {"Pr_Scheda", 1},
            {"TipoAlloggiamento", 16},
            {"Cognome", cognome},
            {"Nome", "MARIO"},
            {"Sesso", 1},
            {"Data_Arrivo", 45000.0},
            {"X_DataPartenza", 45003.0},
            {"Data_Na", 28000.5},
            {"Luogo_Na", "roma"},
            {"LuogoResidenza", "Milano"},
            {"Doc_Luogo", "ROMA"},
            {"Stato_Na", "100000100"},
            {"Cittadinanza", "100000100"},
            {"StatoResidenza", "100000215"},
            {"Doc_Stato", "100000100"},
            {"Doc_Id", "ident"},
            {"Doc_Num", "AB123"},
            {"X_DocData", 44000.0},
            {"X_DocEnte", "questura"},
            {"Firma", "Mario Rossi\r\nfirmato"},
            {"DATA_INSERIMENTO", 45000.25},
            {"DataInvioQuestura", 45000.75},
            {"DataInvioProvincia", 45001.0}};
}

// Two municipalities match "roma" without regard to case: the first in table order counts.
void addReferenceRows(const QString& target)
{
    // Row 3 has a DataScadenza, yet the birth and document town still resolve to ID 3. A set
    // expiry therefore does not keep a row out of the match.
    executeIn(target, "INSERT INTO Comune (ID, Comune, Provincia, DataScadenza) VALUES (3, 'Roma', 'RM', 10000)");
    executeIn(target, "INSERT INTO Comune (ID, Comune, Provincia) VALUES (9, 'ROMA', 'RM')");
    executeIn(target, "INSERT INTO Comune (ID, Comune, Provincia) VALUES (5, 'MILANO', 'MI')");
    // Nazione rows are matched by Codice, not Nome. Stato_Na, Cittadinanza and Doc_Stato
    // '100000100' resolve to 40, and StatoResidenza '100000215' resolves to 41.
    executeIn(target, "INSERT INTO Nazione (ID, Nome, Codice) VALUES (40, 'ITALIA', '100000100')");
    executeIn(target, "INSERT INTO Nazione (ID, Nome, Codice) VALUES (41, 'GERMANIA', '100000215')");
}

// Reads the first Ospite row with the given surname over its own connection, keyed by column name.
// If there is no such row the map is empty, so every value() the caller asks for is null.
QVariantMap guestRow(const QString& target, const QString& cognome)
{
    db::Connection connection(QStringLiteral("Data Source=%1;").arg(target));
    connection.open();
    db::Statement select(connection, QStringLiteral("SELECT * FROM Ospite WHERE Cognome = :C"));
    select.bind(QStringLiteral("C"), cognome);
    QVariantMap row;
    if (select.next())
        for (int i = 0; i < select.columnCount(); ++i)
            row.insert(select.columnName(i), select.value(i));
    return row;
}

// The tests stand SQLite files of the previous version's tables in for its Access files.
bool anyFile(const QString&)
{
    // Format check that accepts every path, so SQLite files made by createOldDatabase reach the
    // import as if they were Access files.
    return true;
}

TDataImportModule standInModule()
{
    // A fresh module per call; no test shares one module between imports.
    return TDataImportModule(anyFile);
}

QString hostileFixture()
{
    // Fixture path under the source tree named by the environment variable. If the variable is
    // unset, the path starts at /tests.
    return qEnvironmentVariable("ORVEL_SOURCE_DIR") +
           QStringLiteral("/tests/fixtures/dbadmin/previous_version_hostile_values.sqlite");
}

// Builds the message expected when one field is refused. %1 is the field, %2 the 1-based row and
// %3/%4 the table and reason. The two-argument arg() fills %3 and %4 in one pass, so the inserted
// text is not scanned again for markers.
QString refusal(const QString& table, int row, const QString& field, const QString& reason)
{
    return QStringLiteral("Impossibile importare il campo %1 della riga %2 della tabella %3: %4.\n\nL'importazione è "
                          "stata annullata: il database di destinazione non è stato modificato.")
        .arg(field)
        .arg(row)
        .arg(table, reason);
}

// Suffix used after the quoted value in every date refusal reason in
// valueTheTargetCannotHold_data.
const QString dateRange = QStringLiteral(" non è una data valida (sono ammesse le date dal 01/01/0100 al 31/12/9999)");

// Expected IDs for TipoDocumento and TipoEnte come from the target itself, since addReferenceRows
// adds no rows to those tables.
QVariant idOf(const QString& target, const QString& sql)
{
    return scalarIn(target, sql);
}

} // namespace

// Each *_data slot fills the rows that QTest feeds, one at a time, to the slot of the same name
// without the suffix.
class TestDataImport : public QObject {
    Q_OBJECT

private slots:
    void connectionStringNamesExactlyThePath();
    void importsFacilityAndGuests();
    void nullOldValues_data();
    void nullOldValues();
    void lookupsThatFindNothingWriteNull();
    void importingTwiceAddsTheGuestsAgain();
    void targetWithoutFacilityRowStillGetsTheGuests();
    void failureLeavesTheTargetUnchanged_data();
    void failureLeavesTheTargetUnchanged();
    void lockedTargetIsUnchanged();
    void dialogRunsTheImport();
    void valuesTakeTheColumnTypes();
    void valueTheTargetCannotHold_data();
    void valueTheTargetCannotHold();
    void hostileFileThroughTheDialog_data();
    void hostileFileThroughTheDialog();
};

void TestDataImport::connectionStringNamesExactlyThePath()
{
    // The path goes in exactly as passed: a relative path stays relative and is not quoted, and
    // the password is always the empty quoted string.
    QCOMPARE(TDataImportModule::GetConnectionString(QStringLiteral("old/Zovar.mdb")),
             QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=old/Zovar.mdb;Persist Security Info=True;"
                            "Password=\"\";"));
}

void TestDataImport::importsFacilityAndGuests()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    // The second old facility row differs in RagioneSociale. Only the first row's values reaching
    // the target proves the rest are ignored.
    createOldDatabase(source, {oldFacility(), {{"RagioneSociale", "SECOND ROW IGNORED"}}},
                      {oldGuest("ROSSI"), oldGuest("BIANCHI")});
    createClientDatabase(target);
    addReferenceRows(target);
    // Hash taken before the import, so the comparison afterwards shows the import only reads the
    // source.
    const QByteArray sourceBefore = fileHash(source);

    // Import returns the number of guests it wrote; here two.
    QCOMPARE(standInModule().Import(source, target), 2);

    QCOMPARE(fileHash(source), sourceBefore);
    db::Connection connection(QStringLiteral("Data Source=%1;").arg(target));
    connection.open();
    db::Statement facility(connection, QStringLiteral("SELECT Codice, Denominazione, Indirizzo, Luogo, Comune, "
                                                      "Circoscrizione, Telefono, Fax, Email, TipologiaID, "
                                                      "Pwd, Commenti FROM Struttura WHERE FID = 0"));
    QVERIFY(facility.next());
    // Codice, Circoscrizione "----", TipologiaID 0 and Commenti are fixed values, not taken from
    // the source. The other entries follow oldFacility.
    const QVariantList expected = {"ZOVAR",   "HOTEL BELVEDERE", "VIA ROMA 1",
                                   "CENTRO",  "405028001",       "----",
                                   "049 111", "049 222",         "info@belvedere.it",
                                   0,         "segreta",         "Migrato da versione precedente di ZOVAR"};
    for (int i = 0; i < facility.columnCount(); ++i)
        QCOMPARE(facility.value(i).toString(), expected[i].toString());
    QCOMPARE(connection.scalar(QStringLiteral("SELECT count(*) FROM Ospite")).toInt(), 2);

    const QVariantMap guest = guestRow(target, QStringLiteral("ROSSI"));
    // ResidenzaRegioneID and Camera have no old column and stay null, while Motivo and Mezzo
    // become empty but non-null strings. LuogoResidenza "Milano" resolves to MILANO, ID 5.
    const QVariantMap want = {{"NumeroScheda", 12},
                              {"ProgressivoScheda", 1},
                              {"TipoAlloggiamentoID", 16},
                              {"Cognome", "ROSSI"},
                              {"Nome", "MARIO"},
                              {"Sesso", 1},
                              {"DataArrivo", 45000.0},
                              {"DataPartenza", 45003.0},
                              {"NascitaData", 28000.5},
                              {"NascitaComuneID", 3},
                              {"NascitaNazioneID", 40},
                              {"CittadinanzaNazioneID", 40},
                              {"ResidenzaComuneID", 5},
                              {"ResidenzaRegioneID", QVariant()},
                              {"ResidenzaNazioneID", 41},
                              {"DocumentoTipoID", idOf(target, "SELECT ID FROM TipoDocumento WHERE Codice = 'IDENT'")},
                              {"DocumentoNumero", "AB123"},
                              {"DocumentoData", 44000.0},
                              {"DocumentoComuneID", 3},
                              {"DocumentoNazioneID", 40},
                              {"DocumentoTipoEnteID", idOf(target, "SELECT ID FROM TipoEnte WHERE Tipo = 'QUESTURA'")},
                              {"Motivo", ""},
                              {"Mezzo", ""},
                              {"Firma", "Mario Rossi\r\nfirmato"},
                              {"TSInserimento", 45000.25},
                              {"TSInvioQuestura", 45000.75},
                              {"TSInvioProvincia", 45001.0},
                              {"Commenti", "Migrato da versione precedente di ZOVAR"},
                              {"Camera", QVariant()}};
    for (auto it = want.cbegin(); it != want.cend(); ++it) {
        const QVariant actual = guest.value(it.key());
        // Nullness is checked on its own because toString() gives "" for both null and empty.
        // Without it, Motivo could be null and still pass.
        QVERIFY2(actual.isNull() == it.value().isNull(), qPrintable(it.key()));
        QVERIFY2(actual.toString() == it.value().toString(), qPrintable(it.key() + ": " + actual.toString()));
    }
}

// Each row nulls one old column and names where it lands. A null password becomes the fixed
// "tepul" and a null Doc_Num becomes "?", while Firma and the send date stay null.
void TestDataImport::nullOldValues_data()
{
    QTest::addColumn<QString>("oldColumn");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("newColumn");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("NULL password") << "Password"
                                   << "Struttura"
                                   << "Pwd" << QVariant("tepul");
    QTest::newRow("NULL Doc_Num") << "Doc_Num"
                                  << "Ospiti"
                                  << "DocumentoNumero" << QVariant("?");
    QTest::newRow("NULL Firma") << "Firma"
                                << "Ospiti"
                                << "Firma" << QVariant();
    QTest::newRow("NULL send date") << "DataInvioQuestura"
                                    << "Ospiti"
                                    << "TSInvioQuestura" << QVariant();
}

void TestDataImport::nullOldValues()
{
    QFETCH(QString, oldColumn);
    QFETCH(QString, table);
    QFETCH(QString, newColumn);
    QFETCH(QVariant, expected);

    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    QVariantMap facility = oldFacility();
    QVariantMap guest = oldGuest(QStringLiteral("ROSSI"));
    (table == u"Struttura" ? facility : guest).insert(oldColumn, QVariant());
    createOldDatabase(source, {facility}, {guest});
    createClientDatabase(target);

    // The count is not checked here; only the one mapped value matters.
    standInModule().Import(source, target);

    const QString where = table == u"Struttura" ? QStringLiteral("FID = 0") : QStringLiteral("Cognome = 'ROSSI'");
    const QVariant actual = scalarIn(
        target,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(newColumn, table == u"Struttura" ? table : "Ospite", where));
    QCOMPARE(actual.isNull(), expected.isNull());
    QCOMPARE(actual.toString(), expected.toString());
}

void TestDataImport::lookupsThatFindNothingWriteNull()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    QVariantMap guest = oldGuest(QStringLiteral("ROSSI"));
    // No municipality is named ATLANTIDE. A null residence, an empty country code and unknown
    // document and authority values must each give NULL rather than fail the import.
    guest.insert("Luogo_Na", "ATLANTIDE");
    guest.insert("LuogoResidenza", QVariant());
    guest.insert("Stato_Na", "");
    guest.insert("Doc_Id", "XXXXX");
    guest.insert("X_DocEnte", "UFFICIO SCONOSCIUTO");
    QVariantMap facility = oldFacility();
    facility.insert("Password", "");
    createOldDatabase(source, {facility}, {guest});
    createClientDatabase(target);
    addReferenceRows(target);

    standInModule().Import(source, target);

    const QVariantMap row = guestRow(target, QStringLiteral("ROSSI"));
    for (const char* column :
         {"NascitaComuneID", "ResidenzaComuneID", "NascitaNazioneID", "DocumentoTipoID", "DocumentoTipoEnteID"})
        QVERIFY2(row.value(QLatin1String(column)).isNull(), column);
    // Doc_Luogo is still "ROMA", so the document town resolves to 3. One lookup finding nothing
    // leaves the others working.
    QCOMPARE(row.value("DocumentoComuneID").toInt(), 3);
    // An empty password is a password: copied as it is.
    const QVariant pwd = scalarIn(target, QStringLiteral("SELECT Pwd FROM Struttura WHERE FID = 0"));
    // Unlike a null password, which becomes the fixed default, the empty string stays non-null.
    QVERIFY(!pwd.isNull());
    QCOMPARE(pwd.toString(), QString());
}

void TestDataImport::importingTwiceAddsTheGuestsAgain()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    QVariantMap guest = oldGuest(QStringLiteral("ROSSI"));
    // A null entry time, to check that the import fills it with the current time.
    guest.insert("DATA_INSERIMENTO", QVariant());
    createOldDatabase(source, {oldFacility()}, {guest, oldGuest(QStringLiteral("VERDI"))});
    createClientDatabase(target);

    // Bracketing the first import with the current time, in the same day units that TSInserimento
    // is stored in.
    const double before = sysutils::DateTime::fromDateTime(QDateTime::currentDateTime()).days();
    QCOMPARE(standInModule().Import(source, target), 2);
    const double after = sysutils::DateTime::fromDateTime(QDateTime::currentDateTime()).days();
    // Changed between imports, so the second import must write the facility name over it again.
    executeIn(target, QStringLiteral("UPDATE Struttura SET Denominazione = 'CHANGED'"));
    QCOMPARE(standInModule().Import(source, target), 2);

    // Guests are not deduplicated: two imports of two guests leave four rows.
    QCOMPARE(scalarIn(target, QStringLiteral("SELECT count(*) FROM Ospite")).toInt(), 4);
    QCOMPARE(scalarIn(target, QStringLiteral("SELECT Denominazione FROM Struttura")).toString(),
             QStringLiteral("HOTEL BELVEDERE"));
    // A card without its entry time gets the time of the import.
    const double entered =
        scalarIn(target, QStringLiteral("SELECT min(TSInserimento) FROM Ospite WHERE Cognome = 'ROSSI'")).toDouble();
    QVERIFY(entered >= before && entered <= after);
}

void TestDataImport::targetWithoutFacilityRowStillGetsTheGuests()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createOldDatabase(source, {oldFacility()}, {oldGuest(QStringLiteral("ROSSI"))});
    createClientDatabase(target);
    // With no facility row in the target, the import adds none and does not fail, and it still
    // writes the guest.
    executeIn(target, QStringLiteral("DELETE FROM Struttura"));

    QCOMPARE(standInModule().Import(source, target), 1);
    QCOMPARE(scalarIn(target, QStringLiteral("SELECT count(*) FROM Struttura")).toInt(), 0);
}

// sourceKind and targetKind pick how the files are built. "%source" in the message is replaced by
// the source path actually used.
void TestDataImport::failureLeavesTheTargetUnchanged_data()
{
    QTest::addColumn<QString>("sourceKind");
    QTest::addColumn<QString>("targetKind");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty Struttura") << "no facility"
                                     << "client"
                                     << "Non è presente alcuna struttura nel file da "
                                        "importare";
    // A trigger refuses the fifth guest after four inserts. The unchanged hash then shows those
    // four were undone.
    QTest::newRow("fifth guest fails")
        << "old"
        << "fails on fifth guest"
        << "I dati non rispettano un vincolo del database. Dettaglio tecnico: the fifth guest is refused";
    QTest::newRow("source not a database") << "text"
                                           << "client"
                                           << "Il file \"%source\" non è un database di ZOVAR Desktop o è danneggiato.";
    QTest::newRow("source missing") << "missing"
                                    << "client"
                                    << "Il file di database \"%source\" non esiste.";
    QTest::newRow("damaged Access file") << "damaged access"
                                         << "client"
                                         << "Il file è danneggiato o non è un database della versione "
                                            "precedente.\n%source";
    QTest::newRow("Access file without the tables")
        << "access"
        << "client"
        << "L'operazione sul database non è riuscita. Dettaglio tecnico: no such table: Struttura";
    QTest::newRow("old file without Ospiti")
        << "no guests table"
        << "client"
        << "L'operazione sul database non è riuscita. Dettaglio tecnico: no such table: Ospiti";
    // The same path for both files is refused before anything is written.
    QTest::newRow("target is the source") << "old"
                                          << "source"
                                          << "Il database di destinazione deve essere diverso "
                                             "dal database di origine";
    QTest::newRow("target is a read-only Access file")
        << "old"
        << "access"
        << "Il database non può essere modificato: verificare i permessi del file e della sua cartella. "
           "Dettaglio tecnico: attempt to write a readonly database";
    // A target with the old layout fails on the first new column it lacks.
    QTest::newRow("target not a client database")
        << "old"
        << "old copy"
        << "L'operazione sul database non è riuscita. Dettaglio tecnico: no such column: Codice";
}

void TestDataImport::failureLeavesTheTargetUnchanged()
{
    QFETCH(QString, sourceKind);
    QFETCH(QString, targetKind);
    QFETCH(QString, message);

    QTemporaryDir folder;
    QString source = folder.filePath(QStringLiteral("old.mdb"));
    QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    QList<QVariantMap> guests;
    // Six guests, so the trigger case fails partway through rather than at the first insert.
    for (const char* cognome : {"UNO", "DUE", "TRE", "QUATTRO", "CINQUE", "SEI"})
        guests << oldGuest(QLatin1String(cognome));
    if (sourceKind == u"old" || sourceKind == u"no guests table")
        createOldDatabase(source, {oldFacility()}, guests);
    else if (sourceKind == u"no facility")
        createOldDatabase(source, {}, guests);
    else if (sourceKind == u"text")
        writeFile(source, QByteArray("Cognome;Nome\r\nROSSI;MARIO\r\n").repeated(100));
    else if (sourceKind == u"access")
        source = accessFile(folder);
    else if (sourceKind == u"damaged access")
        source = writeJetFile(folder.path(), QStringLiteral("old.mdb"),
                              jetFixtureBytes(QStringLiteral("date-1e300.mdb")), {{73783, char(0x93)}});
    if (sourceKind == u"no guests table")
        executeIn(source, QStringLiteral("DROP TABLE Ospiti"));

    if (targetKind == u"source") {
        // Target and source are the same path, so the hash below covers the source as well.
        target = source;
    } else if (targetKind == u"access") {
        target = accessFile(folder);
    } else if (targetKind == u"old copy") {
        createOldDatabase(target, {oldFacility()}, {});
    } else {
        createClientDatabase(target);
        if (targetKind == u"fails on fifth guest")
            executeIn(target, QStringLiteral("CREATE TRIGGER RefuseFifth BEFORE INSERT ON Ospite "
                                             "WHEN NEW.Cognome = 'CINQUE' "
                                             "BEGIN SELECT RAISE(ABORT, 'the fifth guest is refused'); END"));
    }
    // Taken after the trigger is created, so only the import's own writes would change it.
    const QByteArray before = fileHash(target);

    try {
        standInModule().Import(source, target);
        // Reached only if Import returns; every row of this table expects a throw.
        QFAIL("the import succeeded");
    } catch (const std::exception& error) {
        // The access kinds replace source with the path the helper returned, so that is the path
        // the message must contain.
        QCOMPARE(sysutils::messageOf(error), QString(message).replace(QStringLiteral("%source"), source));
    }
    QCOMPARE(fileHash(target), before);
}

void TestDataImport::lockedTargetIsUnchanged()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createOldDatabase(source, {oldFacility()}, {oldGuest(QStringLiteral("ROSSI"))});
    createClientDatabase(target);

    // The client writing at the same moment holds the lock past the engine's wait.
    db::Connection client(QStringLiteral("Data Source=%1;").arg(target));
    client.open();
    // An open transaction with a pending write holds the target's write lock until rollback.
    client.beginTransaction();
    client.execute(QStringLiteral("UPDATE Struttura SET Denominazione = 'CLIENT'"));
    try {
        standInModule().Import(source, target);
        QFAIL("the import succeeded");
    } catch (const std::exception& error) {
        // A lock held for longer than the engine waits is reported as busy, not as a generic
        // failure.
        QCOMPARE(sysutils::messageOf(error),
                 QStringLiteral("Il database è occupato da un altro programma o da un'altra operazione: "
                                "riprovare tra poco. Dettaglio tecnico: database is locked"));
    }
    // The rollback undoes 'CLIENT', so the name read next is the one createClientDatabase wrote,
    // and no guest was added.
    client.rollback();
    QCOMPARE(scalarIn(target, QStringLiteral("SELECT count(*) FROM Ospite")).toInt(), 0);
    QCOMPARE(scalarIn(target, QStringLiteral("SELECT Denominazione FROM Struttura")).toString(),
             QStringLiteral("CURRENT"));
}

void TestDataImport::dialogRunsTheImport()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createOldDatabase(source, {oldFacility()}, {oldGuest(QStringLiteral("ROSSI"))});
    createClientDatabase(target);

    // Records every message box the form shows, with its text, icon and title.
    MessageBoxCatcher catcher;
    // The form takes the format check and passes it to the module it runs.
    TDataImportForm form(nullptr, anyFile);
    form.show();
    auto* edSource = form.findChild<QLineEdit*>(QStringLiteral("edSource"));
    auto* edTarget = form.findChild<QLineEdit*>(QStringLiteral("edTarget"));
    auto* run = form.findChild<QPushButton*>(QStringLiteral("btnRun"));

    // Blanks alone count as a path here; the import then names no file.
    edSource->setText(QStringLiteral("   "));
    edTarget->setText(target);
    // Blanks are enough to enable the button.
    QVERIFY(run->isEnabled());
    run->click();
    // After an error the dialog stays open with the entry as typed (untrimmed), and the target
    // gets no guest.
    QVERIFY(form.isVisible());
    QCOMPARE(edSource->text(), QStringLiteral("   "));
    QCOMPARE(scalarIn(target, QStringLiteral("SELECT count(*) FROM Ospite")).toInt(), 0);

    edSource->setText(source);
    run->click();
    // On success the dialog closes as Accepted.
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(scalarIn(target, QStringLiteral("SELECT count(*) FROM Ospite")).toInt(), 1);

    // Exactly two boxes: the empty Data Source error from the first click and the success notice
    // from the second.
    QCOMPARE(catcher.boxes().size(), 2);
    QCOMPARE(catcher.boxes()[0].text,
             QStringLiteral("La stringa di connessione non indica alcun file di database (Data Source vuoto)."));
    QCOMPARE(catcher.boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(catcher.boxes()[1].text, QStringLiteral("Importazione effettuata con successo."));
    QCOMPARE(catcher.boxes()[1].icon, QMessageBox::Information);
    QCOMPARE(catcher.boxes()[1].title, QStringLiteral("ZOVAR Desktop - Amministrazione DB"));
}

void TestDataImport::valuesTakeTheColumnTypes()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    QVariantMap guest = oldGuest(QStringLiteral("ROSSI"));
    // Values of the wrong stored type: a padded text number, a real with no fraction, an integer
    // into a text column, an integer date and an empty date.
    guest.insert("Nu_Scheda", " 12 ");
    guest.insert("Sesso", 2.0);
    guest.insert("Doc_Num", 99999999999LL);
    guest.insert("Data_Arrivo", 45000);
    guest.insert("X_DataPartenza", "");
    createOldDatabase(source, {oldFacility()}, {guest});
    createClientDatabase(target);

    standInModule().Import(source, target);

    const QString types = scalarIn(target, QStringLiteral("SELECT typeof(NumeroScheda) || ' ' || NumeroScheda || ' ' || "
                                                          "typeof(Sesso) || ' ' || Sesso || ' ' || "
                                                          "typeof(DocumentoNumero) || ' ' || DocumentoNumero || ' ' || "
                                                          "DataArrivo || ' ' || typeof(DataPartenza) "
                                                          "FROM Ospite"))
                              .toString();
    // Padded text and 2.0 become integers, the integer becomes text without a decimal part, the
    // integer date is kept and the empty date becomes NULL.
    QCOMPARE(types, QStringLiteral("integer 12 integer 2 text 99999999999 45000 null"));
}

void TestDataImport::valueTheTargetCannotHold_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("reason");

    // Each row puts one bad value in one old field. reason is the text after the colon in the
    // refusal message.
    QTest::newRow("text in a date column") << "Ospiti"
                                           << "Data_Arrivo" << QVariant("not a date") << "'not a date'" + dateRange;
    QTest::newRow("date of 1e300 days") << "Ospiti"
                                        << "X_DocData" << QVariant(1e300) << "'1e+300'" + dateRange;
    QTest::newRow("date before year 100") << "Ospiti"
                                          << "Data_Na" << QVariant(-700000) << "'-700000'" + dateRange;
    QTest::newRow("infinite date as text") << "Ospiti"
                                           << "DataInvioQuestura" << QVariant("Infinity") << "'Infinity'" + dateRange;
    // The largest 64-bit integer is refused as the card number, as is text where an integer
    // belongs.
    QTest::newRow("card number beyond the column") << "Ospiti"
                                                   << "Nu_Scheda" << QVariant(9223372036854775807LL)
                                                   << "'9223372036854775807' non è un numero intero valido";
    QTest::newRow("text in a number column") << "Ospiti"
                                             << "Sesso" << QVariant("abc") << "'abc' non è un numero intero valido";
    // The reason quotes only the first 30 characters and an ellipsis, then gives the full length
    // and the column's limit.
    QTest::newRow("surname wider than its column")
        << "Ospiti"
        << "Cognome" << QVariant(QString(80, u'L'))
        << "il testo '" + QString(30, u'L') + "…' è di 80 caratteri, ma il campo del nuovo database ne ammette al "
                                              "massimo 50";
    // A blob in a text column is refused without quoting any bytes.
    QTest::newRow("binary signature") << "Ospiti"
                                      << "Firma" << QVariant(QByteArray("\x00\xff", 2))
                                      << "il campo contiene dati binari, non un valore del suo tipo";
    QTest::newRow("business name wider than its column")
        << "Struttura"
        << "RagioneSociale" << QVariant(QString(256, u'X'))
        << "il testo '" + QString(30, u'X') + "…' è di 256 caratteri, ma il campo del nuovo database ne ammette al "
                                              "massimo 255";
}

void TestDataImport::valueTheTargetCannotHold()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("old.mdb"));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    QVariantMap facility = oldFacility();
    QList<QVariantMap> guests;
    // Four guests; the bad value goes into the third, so two have already been written when it
    // fails.
    for (const char* cognome : {"UNO", "DUE", "TRE", "QUATTRO"})
        guests << oldGuest(QLatin1String(cognome));
    (table == u"Struttura" ? facility : guests[2]).insert(field, value);
    createOldDatabase(source, {facility}, guests);
    createClientDatabase(target);
    const QByteArray before = fileHash(target);

    try {
        standInModule().Import(source, target);
        QFAIL("the import succeeded");
    } catch (const std::exception& error) {
        QCOMPARE(sysutils::messageOf(error), refusal(table, table == u"Struttura" ? 1 : 3, field, reason));
    }
    // The earlier guests must not remain in the target after the refusal.
    QCOMPARE(fileHash(target), before);
}

void TestDataImport::hostileFileThroughTheDialog_data()
{
    QTest::addColumn<bool>("standIn");
    QTest::addColumn<QString>("message");

    // As the program runs: an SQLite file, whatever its tables, is no file of the previous version.
    QTest::newRow("plain SQLite file") << false
                                       << "Il file \"%1\" non è un database della versione precedente di ZOVAR.";
    // With the accepting check the file gets past the format test, and its oversized
    // RagioneSociale, which begins with markup, is refused.
    QTest::newRow("its values") << true
                                << refusal("Struttura", 1, "RagioneSociale",
                                           "il testo '<b>Hotel</b> XXXXXXXXXXXXXXXXX…' è di 513 caratteri, ma il "
                                           "campo del nuovo database ne ammette al massimo 255");
}

void TestDataImport::hostileFileThroughTheDialog()
{
    QFETCH(bool, standIn);
    QFETCH(QString, message);

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createClientDatabase(target);
    const QByteArray before = fileHash(target);

    // Handles the one expected modal box inside its event loop, so the click below returns.
    ModalWindows windows;
    QString said;
    windows.expect(Answer::with<QMessageBox>([&said](QMessageBox* box) {
        said = box->text();
        // Saves an image of the box named after the current data row.
        SaveWindowGrab(box, QStringLiteral("import-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        // Plain text format makes markup quoted from the file appear as written rather than
        // rendered.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        // Return closes the modal box so that control goes back to the test.
        QTest::keyClick(box, Qt::Key_Return);
    }));
    // The first row uses the real Jet check, which rejects an SQLite file before any value is
    // read.
    TDataImportForm form(nullptr, standIn ? TDataImportModule::FormatCheck(anyFile) : db::jet::isJetFile);
    form.show();
    form.findChild<QLineEdit*>(QStringLiteral("edSource"))->setText(hostileFixture());
    form.findChild<QLineEdit*>(QStringLiteral("edTarget"))->setText(target);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnRun")), Qt::LeftButton);

    // Fails if the expected box never appeared.
    QVERIFY(windows.allHandled());
    // The plain-file message's %1 is the fixture path; the refusal message has no marker left, so
    // arg() leaves it as it is.
    QCOMPARE(said, message.arg(hostileFixture()));
    QVERIFY(form.isVisible());
    // The dialog stays open after either error and the target keeps its hash.
    QCOMPARE(fileHash(target), before);
}

// Creates the application object and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDataImport)
#include "tst_dataimport.moc"
