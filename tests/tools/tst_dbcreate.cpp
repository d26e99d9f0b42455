/*
 * Checks dbcreate::createDatabase on real files in one temporary folder. It covers the rows the
 * function always writes, its refusal to overwrite a file, the tables loaded from the built-in
 * reference folder, the rejection of bad reference files and the synthetic guests. Each test picks
 * its own file name, because createDatabase refuses a path that already exists and dir_ is shared
 * by every test. scalar opens a fresh connection for each query, so every check reads what was
 * committed to disk.
 */
#include "TestFiles.h"
#include "db/Connection.h"
#include "dbcreate/CreateDatabase.h"
#include "sysutils/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class DbCreateTest : public QObject {
    Q_OBJECT

private slots:
    void requiredRowsWithoutReference();
    void refusesExistingFile();
    void portalTables();
    void badReferenceFilesCreateNothing_data();
    void badReferenceFilesCreateNothing();
    void syntheticGuestsAreNumberedPerYear();

private:
    QVariant scalar(const QString& path, const QString& sql);
    QTemporaryDir dir_;
};

QVariant DbCreateTest::scalar(const QString& path, const QString& sql)
{
    db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
    connection.open();
    return connection.scalar(sql);
}

void DbCreateTest::requiredRowsWithoutReference()
{
    const QString path = dir_.filePath(QStringLiteral("plain.mdb"));
    // With no reference folder, only the rows that createDatabase writes on its own must be
    // present.
    dbcreate::createDatabase(path);
    // checks and expected are read in step, so an entry added to one needs its partner in the
    // other.
    const QStringList checks = {
        "SELECT COUNT(*) FROM Struttura WHERE FID = 0",
        "SELECT COUNT(*) FROM Nazione WHERE Nome = 'ITALIA' AND CodiceQuestura = '100000100'",
        "SELECT COUNT(*) FROM TipoAlloggiamento WHERE ID BETWEEN 16 AND 20",
        "SELECT COUNT(*) FROM TipoDocumento WHERE Codice IN ('IDENT', 'PATEN', 'PASOR')",
        "SELECT COUNT(*) FROM TipoEnte WHERE Tipo IN ('COMUNE', 'MOTORIZZAZIONE', 'PREFETTURA')",
        "SELECT COUNT(*) FROM TipoStruttura WHERE ID = 1",
        "SELECT COUNT(*) FROM Contatore WHERE Nome = 'ReportC59Num'",
    };
    const QList<int> expected = {1, 1, 5, 3, 3, 1, 1};
    for (int i = 0; i < checks.size(); ++i)
        QCOMPARE(scalar(path, checks[i]).toInt(), expected[i]);
    QCOMPARE(scalar(path, "SELECT Nome FROM TipoAlloggiamento WHERE ID = 20").toString(),
             QStringLiteral("MEMBRO GRUPPO"));
}

void DbCreateTest::refusesExistingFile()
{
    const QString path = dir_.filePath(QStringLiteral("existing.mdb"));
    writeFile(path, "keep me");
    // The file must be left exactly as it was written.
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, dbcreate::createDatabase(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

void DbCreateTest::portalTables()
{
    const QString path = dir_.filePath(QStringLiteral("reference.mdb"));
    // Uses the built-in folder with zero guests, and the counts below must match its files.
    dbcreate::createDatabase(path, {dbcreate::builtInReferenceFolder(), 0});
    QCOMPARE(scalar(path, "SELECT COUNT(*) FROM Comune").toInt(), 11284);
    QCOMPARE(scalar(path, "SELECT COUNT(*) FROM Nazione WHERE Nome = 'ITALIA'").toInt(), 1);
    QCOMPARE(scalar(path, "SELECT Sigla FROM Nazione WHERE CodiceQuestura = '100000100'").toString(),
             QStringLiteral("I"));
    QCOMPARE(scalar(path, "SELECT COUNT(*) FROM TipoDocumento").toInt(), 95);
    // One row per province; an expired municipality keeps its end of validity.
    QCOMPARE(scalar(path, "SELECT COUNT(*) FROM ProvinciaRegione").toInt(),
             scalar(path, "SELECT COUNT(DISTINCT upper(Provincia)) FROM Comune WHERE Provincia <> ''").toInt());
    QCOMPARE(scalar(path, "SELECT Regione FROM ProvinciaRegione WHERE Provincia = 'PD'").toString(),
             QStringLiteral("05"));
    // The end of validity is stored as a day count, and the test works out the expected number of
    // days with QDate::daysTo from a fixed start.
    QCOMPARE(scalar(path, "SELECT DataScadenza FROM Comune WHERE CodiceQuestura = '401001501'").toDouble(),
             double(QDate(1899, 12, 30).daysTo(QDate(1983, 12, 31))));
}

void DbCreateTest::badReferenceFilesCreateNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // empty: the file is missing
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("missing municipalities") << "comuni.csv" << QByteArray() << "comuni.csv";
    QTest::newRow("wrong columns") << "comuni.csv" << QByteArray("Codice,Nome\r\n1,A\r\n") << "invece è \"Codice,Nome\"";
    QTest::newRow("short line") << "stati.csv" << QByteArray("Codice,Descrizione,Provincia,DataFineVal\r\n1,A\r\n")
                                << "la riga 2 ha 2 campi invece di 4";
    // The date names a day that does not exist in that month.
    QTest::newRow("bad date") << "stati.csv"
                              << QByteArray(
                                     "Codice,Descrizione,Provincia,DataFineVal\r\n1,A,ES,31/02/2020 00:00:00\r\n")
                              << "31/02/2020";
    QTest::newRow("type not numeric") << "tipo_alloggiato.csv" << QByteArray("Codice,Descrizione\r\nXX,A\r\n") << "XX";
}

void DbCreateTest::badReferenceFilesCreateNothing()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, messagePart);
    QTemporaryDir reference;
    // Writes a valid set of all four reference files, and each row then removes or replaces just
    // one of them.
    writeFile(reference.filePath("comuni.csv"), "Codice,Descrizione,Provincia,DataFineVal\r\n405028060,PADOVA,PD,\r\n");
    writeFile(reference.filePath("stati.csv"), "Codice,Descrizione,Provincia,DataFineVal\r\n100000100,ITALIA,ES,\r\n");
    writeFile(reference.filePath("documenti.csv"), "Codice,Descrizione\r\nIDENT,CARTA\r\n");
    writeFile(reference.filePath("tipo_alloggiato.csv"), "Codice,Descrizione\r\n16,OSPITE SINGOLO\r\n");
    QFile::remove(reference.filePath(file));
    // Empty content leaves the file removed, which is how the missing case is made.
    if (!content.isEmpty())
        writeFile(reference.filePath(file), content);

    // Every row uses the same name, which works only because each failed run deletes its file; a
    // row that left bad.mdb behind would make the later rows fail on the existing-file check.
    const QString path = dir_.filePath(QStringLiteral("bad.mdb"));
    try {
        dbcreate::createDatabase(path, {reference.path(), 10});
        QFAIL("created");
    } catch (const sysutils::Exception& error) {
        // The full message is printed when the check fails.
        QVERIFY2(error.message().contains(messagePart), qPrintable(error.message()));
    }
    // Nothing may be left on disk after a failure.
    QVERIFY(!QFileInfo::exists(path));
}

void DbCreateTest::syntheticGuestsAreNumberedPerYear()
{
    const QString path = dir_.filePath(QStringLiteral("guests.mdb"));
    // No reference folder and 2000 guests, none of them marked as sent.
    dbcreate::createDatabase(path, {QString(), 2000});
    // In the card check, a year with cards 1, 2 and 4 gives F = 1, L = 4 and N = 3, so it is
    // counted. In the member check, a row counts when being type 19 or 20 and holding place 1 on
    // its card agree. Zero rows therefore means members never hold place 1, and every other guest
    // does.
    QCOMPARE(
        scalar(path, "SELECT COUNT(*) FROM Ospite WHERE TSInvioQuestura IS NULL AND TSInvioProvincia IS NULL").toInt(),
        2000);
    // Every year starts again from card 1, and cards are numbered without gaps.
    QCOMPARE(scalar(path, "SELECT COUNT(*) FROM (SELECT YEAR(DataArrivo) AS Y, MIN(NumeroScheda) AS F, "
                          "MAX(NumeroScheda) AS L, COUNT(DISTINCT NumeroScheda) AS N FROM Ospite GROUP BY Y) "
                          "WHERE F <> 1 OR L <> N")
                 .toInt(),
             0);
    // Members only ever join a card opened by a head of family or group.
    QCOMPARE(
        scalar(path, "SELECT COUNT(*) FROM Ospite WHERE (TipoAlloggiamentoID IN (19, 20)) = (ProgressivoScheda = 1)")
            .toInt(),
        0);
}

QTEST_GUILESS_MAIN(DbCreateTest)
#include "tst_dbcreate.moc"
