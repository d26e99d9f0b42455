#include "db/Connection.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "sysutils/DateTime.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString samplePath()
{
    return qEnvironmentVariable("ORVEL_SOURCE_DIR") + "/../shared/fixtures/access/DateTestDatabase.mdb";
}

QString connectionStringFor(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;").arg(path);
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QString shownDate(double days)
{
    return sysutils::DateTime(days).date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

class TestJetReader : public QObject {
    Q_OBJECT

private slots:
    void init();
    void listsUserTablesOnly();
    void columnsKeepTheirJetTypes();
    void readsRows_data();
    void readsRows();
    void neverWritesTheFile();
    void twoScansOfOneTableAtOnce();
    void isChosenByContentNotByName();
    void damagedFileGivesAnError_data();
    void damagedFileGivesAnError();
};

void TestJetReader::init()
{
    if (!QFile::exists(samplePath()))
        QSKIP("the Access sample of the shared fixtures is not at hand");
}

void TestJetReader::listsUserTablesOnly()
{
    db::Connection connection(connectionStringFor(samplePath()));
    connection.open();
    QVERIFY(connection.tableExists(QStringLiteral("DateTest")));
    QVERIFY(connection.tableExists(QStringLiteral("datetest")));
    QVERIFY(!connection.tableExists(QStringLiteral("MSysObjects")));
    QVERIFY(!connection.tableExists(QStringLiteral("Ospiti")));
    QVERIFY_THROWS_EXCEPTION(db::Error, db::Statement(connection, QStringLiteral("SELECT * FROM Ospiti")));
}

void TestJetReader::columnsKeepTheirJetTypes()
{
    db::Connection connection(connectionStringFor(samplePath()));
    connection.open();
    db::Statement statement(connection, QStringLiteral("SELECT * FROM DateTest"));
    QStringList columns;
    for (int i = 0; i < statement.columnCount(); ++i)
        columns << statement.columnName(i) + u' ' + statement.columnDeclaredType(i);
    QCOMPARE(columns, QStringList({"IDCol INTEGER", "DateTimeCol DATETIME", "DateCol DATETIME", "TimeCol DATETIME",
                                   "LongTextCol LONGTEXT", "ShortTextCol VARCHAR(255)"}));
}

void TestJetReader::readsRows_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("dateTime");
    QTest::addColumn<QString>("shownDate");
    QTest::addColumn<QString>("longText");
    QTest::addColumn<QString>("shortText");

    QTest::newRow("02/12/2021") << 1 << 44532.0 << "02/12/2021"
                                << "Hello"
                                << "Hello";
    QTest::newRow("year 9999") << 2 << 2958101.0 << "01/01/9999"
                               << "Year 9999"
                               << "Year 1999";
    QTest::newRow("before 1900") << 3 << -728.0 << "01/01/1898"
                                 << "Pre-1900 years"
                                 << "Pre-1900 years";
    QTest::newRow("backslashes kept") << 5 << 44532.0 << "02/12/2021"
                                      << "Escaped new line \\r\\n in field"
                                      << "Escaped new line \\r\\n in field";
    QTest::newRow("line break in a memo") << 6 << 44532.0 << "02/12/2021"
                                          << "New line\r\nin field"
                                          << "No new line";
}

void TestJetReader::readsRows()
{
    QFETCH(int, id);
    QFETCH(double, dateTime);
    QFETCH(QString, shownDate);
    QFETCH(QString, longText);
    QFETCH(QString, shortText);

    db::Connection connection(connectionStringFor(samplePath()));
    connection.open();
    db::Statement statement(connection, QStringLiteral("SELECT * FROM DateTest WHERE IDCol = :Id"));
    statement.bind(QStringLiteral("Id"), id);
    QVERIFY(statement.next());
    QCOMPARE(statement.value(0).toInt(), id);
    QCOMPARE(statement.value(1).typeId(), QMetaType::Double);
    QCOMPARE(statement.value(1).toDouble(), dateTime);
    QCOMPARE(::shownDate(statement.value(1).toDouble()), shownDate);
    QCOMPARE(statement.value(4).toString(), longText);
    QCOMPARE(statement.value(5).toString(), shortText);
    QVERIFY(!statement.next());
}

void TestJetReader::neverWritesTheFile()
{
    const QByteArray before = fileHash(samplePath());
    {
        db::Connection connection(connectionStringFor(samplePath()));
        connection.open();
        QVERIFY_THROWS_EXCEPTION(db::Error, connection.execute(QStringLiteral("DELETE FROM DateTest")));
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 connection.execute(QStringLiteral("UPDATE DateTest SET ShortTextCol = \"x\"")));
        QVERIFY_THROWS_EXCEPTION(db::Error, connection.execute(QStringLiteral("CREATE TABLE Extra (X INTEGER)")));
        QCOMPARE(connection.scalar(QStringLiteral("SELECT count(*) FROM DateTest")).toInt(), 6);
    }
    QCOMPARE(fileHash(samplePath()), before);
}

void TestJetReader::twoScansOfOneTableAtOnce()
{
    db::Connection connection(connectionStringFor(samplePath()));
    connection.open();
    // Four rows hold the same text in both columns; each pairs with itself only.
    const QVariant pairs = connection.scalar(
        QStringLiteral("SELECT count(*) FROM DateTest a, DateTest b WHERE a.ShortTextCol = b.LongTextCol"));
    QCOMPARE(pairs.toInt(), 4);
    const QVariant sameRows = connection.scalar(QStringLiteral(
        "SELECT count(*) FROM DateTest a, DateTest b WHERE a.IDCol = b.IDCol AND a.DateCol = b.DateCol"));
    QCOMPARE(sameRows.toInt(), 6);
}

void TestJetReader::isChosenByContentNotByName()
{
    QTemporaryDir folder;
    const QString renamed = folder.filePath(QStringLiteral("old-data.bin"));
    QVERIFY(QFile::copy(samplePath(), renamed));
    db::Connection connection(connectionStringFor(renamed));
    connection.open();
    QCOMPARE(connection.scalar(QStringLiteral("SELECT count(*) FROM DateTest")).toInt(), 6);
}

void TestJetReader::damagedFileGivesAnError_data()
{
    QTest::addColumn<QByteArray>("content");

    QFile sample(samplePath());
    if (!sample.open(QIODevice::ReadOnly))
        return; // init() skips every case then
    const QByteArray whole = sample.readAll();
    QTest::newRow("header only") << whole.left(20);
    QTest::newRow("first page only") << whole.left(4096);
    QTest::newRow("header and zeros") << whole.left(20) + QByteArray(16384, '\0');
}

void TestJetReader::damagedFileGivesAnError()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("damaged.mdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    db::Connection connection(connectionStringFor(path));
    try {
        connection.open();
        QFAIL("a damaged Access file opened");
    } catch (const db::Error& error) {
        QCOMPARE(error.message(), QStringLiteral("Cannot read the Access database '%1'.").arg(path));
    }
}

QTEST_GUILESS_MAIN(TestJetReader)
#include "tst_jetreader.moc"
