/*
 * Runs the vantrel program named by the VANTREL_PATH macro as a child process on database files,
 * then checks both its exit and the files it leaves. runVantrel returns the exit code and the
 * trimmed standard error, or the default Run when the program does not finish normally. The tests
 * cover a database made by createDatabase, an older one stripped of tables, columns and lists, and
 * files the program must refuse without changing a byte.
 */
#include "TestFiles.h"
#include "db/Connection.h"
#include "dbcreate/CreateDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    // -1 marks a run that never finished normally, so it fails every exit check, whether a test
    // compares against 0 or looks for a value above 0.
    int exitCode = -1;
    QString message;
};

// Runs the upgrade program as the administration program does, on one file.
Run runVantrel(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral(VANTREL_PATH), {path});
    // A timeout after 30 seconds or a crash both return the default Run.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError()).trimmed()};
}

} // namespace

class VantrelTest : public QObject {
    Q_OBJECT

private slots:
    void currentDatabaseKeepsItsData();
    void olderDatabaseIsBroughtUpToDate();
    void otherFilesAreRefused_data();
    void otherFilesAreRefused();

private:
    QTemporaryDir dir_;
};

void VantrelTest::currentDatabaseKeepsItsData()
{
    const QString path = dir_.filePath(QStringLiteral("current.mdb"));
    // No reference folder and three guests.
    dbcreate::createDatabase(path, {QString(), 3});
    const Run run = runVantrel(path);
    // The message is compared before the exit code, so a failed run prints what the program wrote.
    QCOMPARE(run.message, QString());
    QCOMPARE(run.exitCode, 0);
    db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
    connection.open();
    QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Ospite")).toInt(), 3);
    // Eight types, as the base rows write, with none added or removed by the upgrade.
    QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM TipoStruttura")).toInt(), 8);
    QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Struttura")).toInt(), 1);
}

void VantrelTest::olderDatabaseIsBroughtUpToDate()
{
    // An older client database: no room tables yet, guests without the later columns, and
    // none of the lists the programs rely on.
    const QString path = dir_.filePath(QStringLiteral("older.mdb"));
    {
        // The inner scope closes this connection before the program opens the file.
        dbcreate::createDatabase(path);
        db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
        connection.open();
        // Guests lose the two later columns but keep one row, ROSSI, which must survive the
        // upgrade.
        for (const char* sql :
             {"DROP TABLE CAMERE", "DROP TABLE PREZZI", "DROP TABLE TIPO_CAMERA", "DROP INDEX OspiteDataArrivo",
              "ALTER TABLE Ospite DROP COLUMN CAMERE_OCCUPATE", "ALTER TABLE Ospite DROP COLUMN TASSA_DI_SOGGIORNO",
              "DELETE FROM Struttura", "DELETE FROM TipoStruttura", "DELETE FROM TipoAlloggiamento",
              "DELETE FROM Nazione", "INSERT INTO Ospite (Cognome) VALUES ('ROSSI')"})
            connection.execute(QString::fromLatin1(sql));
    }

    const Run run = runVantrel(path);
    QCOMPARE(run.message, QString());
    QCOMPARE(run.exitCode, 0);

    db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
    connection.open();
    const auto count = [&connection](const char* sql) { return connection.scalar(QString::fromLatin1(sql)).toInt(); };
    // The restored columns come back null for the existing guest.
    QCOMPARE(count("SELECT COUNT(*) FROM Ospite WHERE Cognome = 'ROSSI' AND CAMERE_OCCUPATE IS NULL "
                   "AND TASSA_DI_SOGGIORNO IS NULL"),
             1);
    QCOMPARE(count("SELECT COUNT(*) FROM CAMERE"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM PREZZI"), 0);
    // Six room types for structure type 1, matching the creation lists.
    QCOMPARE(count("SELECT COUNT(*) FROM TIPO_CAMERA WHERE TipologiaID = 1"), 6);
    // The dropped index must be recreated, and sqlite_master lists it by name.
    QCOMPARE(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'OspiteDataArrivo'"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM Struttura WHERE FID = 0"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM TipoStruttura"), 8);
    QCOMPARE(count("SELECT COUNT(*) FROM TipoAlloggiamento WHERE ID BETWEEN 16 AND 20"), 5);
    QCOMPARE(count("SELECT COUNT(*) FROM Nazione WHERE Nome = 'ITALIA' AND CodiceQuestura = '100000100'"), 1);
    // A second run finds nothing to do.
    QCOMPARE(runVantrel(path).exitCode, 0);
    // The count is still eight after the second run, so missing rows are added once and not again.
    QCOMPARE(count("SELECT COUNT(*) FROM TipoStruttura"), 8);
}

void VantrelTest::otherFilesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1: the file
    QTest::newRow("another SQLite file") << "foreign"
                                         << "Il file \"%1\" non è un database di ZOVAR Desktop.";
    QTest::newRow("a client table without its key")
        << "keyless"
        << "La tabella Struttura del file \"%1\" non ha la colonna FID: il file non è un database di "
           "ZOVAR Desktop.";
    QTest::newRow("Access file of the previous version")
        << "access"
        << "Il file \"%1\" è un database della versione precedente: importarne i dati con il comando "
           "\"Importa dati da versione precedente\".";
    // An empty message means only that some error text is required.
    QTest::newRow("damaged file") << "damaged"
                                  << "";
    // No file is written for this row.
    QTest::newRow("missing file") << "missing"
                                  << "";
}

void VantrelTest::otherFilesAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString path = dir_.filePath(kind + QStringLiteral(".mdb"));
    // Both start from a created database: foreign loses Ospite, and keyless gets a Struttura with
    // no FID column.
    if (kind == u"foreign" || kind == u"keyless") {
        db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
        dbcreate::createDatabase(path);
        connection.open();
        if (kind == u"foreign") {
            connection.execute(QStringLiteral("DROP TABLE Ospite"));
        } else {
            connection.execute(QStringLiteral("DROP TABLE Struttura"));
            connection.execute(QStringLiteral("CREATE TABLE Struttura (Codice TEXT)"));
        }
    } else if (kind == u"access") {
        // Writes the header bytes that the previous-version row uses, padded with zeros.
        writeFile(path, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4096, '\0'));
    } else if (kind == u"damaged") {
        // The SQLite file header followed by filler bytes.
        writeFile(path, QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\xAB'));
    }
    // The hash taken before the run must match the one after it, so the program may not touch a
    // refused file.
    const QByteArray before = fileHash(path);

    const Run run = runVantrel(path);
    // Refusal means any positive exit code; the default -1 from a crash or timeout fails here.
    QVERIFY(run.exitCode > 0);
    if (message.isEmpty())
        QVERIFY(!run.message.isEmpty());
    else
        QCOMPARE(run.message, QString(message).arg(path));
    QCOMPARE(fileHash(path), before);
}

QTEST_GUILESS_MAIN(VantrelTest)
#include "tst_vantrel.moc"
