/*
 * Tests the reader for previous-version database files through the ordinary db::Connection and
 * db::Statement interface, using a fixture file copied into a temporary folder before each test.
 * The tests check which tables are visible, declared column types, and row values, including dates
 * outside any calendar year. They also check that the file's bytes never change, that two scans of
 * one table can run at once, and that the format is detected by content. A damaged file or a
 * reader program that cannot start must give the expected message and leave later connections
 * working. Messages are compared word for word, so their text is part of the behaviour under test.
 */
#include "FailureMessage.h"
#include "JetFixture.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "sysutils/DateTime.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only the data source varies between tests; every connection uses the same provider prefix.
QString connectionStringFor(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;").arg(path);
}

// Hashes the whole file with SHA-256. An unreadable file yields an empty array, so two failed
// reads would compare equal.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Turns a stored day count into dd/MM/yyyy, the form readsRows expects; for example, 44532.0 must
// show as 02/12/2021.
QString shownDate(double days)
{
    return sysutils::DateTime(days).date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The path follows the fixed sentence after a newline, so the expected message names the exact
// damaged file.
QString damagedMessage(const QString& path)
{
    return QStringLiteral("Il file è danneggiato o non è un database della versione precedente.\n") + path;
}

using Changes = QList<QPair<qint64, char>>;

} // namespace

// Each Changes pair holds a 64-bit offset and a char, passed with the fixture bytes to
// writeJetFile. Registering the type lets it travel in a data column.
Q_DECLARE_METATYPE(Changes)

class TestJetReader : public QObject {
    Q_OBJECT

private slots:
    void init();

    void listsUserTablesOnly();
    void columnsKeepTheirJetTypes();
    void readsRows_data();
    void readsRows();
    void datesBeyondAnyYear();
    void neverWritesTheFile();
    void twoScansOfOneTableAtOnce();
    void isChosenByContentNotByName();
    void damagedFileGivesAnError_data();
    void damagedFileGivesAnError();
    void readerThatCannotStart();

private:
    // A single temporary folder serves the whole test object. init() runs before every test
    // function and rewrites the sample into it, so a test that touches the file does not affect
    // the next one.
    QTemporaryDir folder_;
    QString sample_;
};

void TestJetReader::init()
{
    sample_ =
        writeJetFile(folder_.path(), QStringLiteral("sample.mdb"), jetFixtureBytes(QStringLiteral("date-1e300.mdb")));
}

// Table names match regardless of case and system tables such as MSysObjects are hidden. A missing
// table makes the Statement constructor itself throw db::Error.
void TestJetReader::listsUserTablesOnly()
{
    db::Connection connection(connectionStringFor(sample_));
    connection.open();
    QVERIFY(connection.tableExists(QStringLiteral("DateTest")));
    QVERIFY(connection.tableExists(QStringLiteral("datetest")));
    QVERIFY(!connection.tableExists(QStringLiteral("MSysObjects")));
    QVERIFY(!connection.tableExists(QStringLiteral("Ospiti")));
    QVERIFY_THROWS_EXCEPTION(db::Error, db::Statement(connection, QStringLiteral("SELECT * FROM Ospiti")));
}

// Declared types are reported as the reader names them: VARCHAR(255) for the short text column,
// LONGTEXT for the long one, and DATETIME for all three date columns.
void TestJetReader::columnsKeepTheirJetTypes()
{
    db::Connection connection(connectionStringFor(sample_));
    connection.open();
    db::Statement statement(connection, QStringLiteral("SELECT * FROM DateTest"));
    QStringList columns;
    for (int i = 0; i < statement.columnCount(); ++i)
        columns << statement.columnName(i) + u' ' + statement.columnDeclaredType(i);
    QCOMPARE(columns, QStringList({"IDCol INTEGER", "DateTimeCol DATETIME", "DateCol DATETIME", "TimeCol DATETIME",
                                   "LongTextCol LONGTEXT", "ShortTextCol VARCHAR(255)"}));
}

// Columns are the IDCol to select, the DateCol day count, that day as dd/MM/yyyy, and both text
// columns. Day counts are negative before day zero, as -363 shows 01/01/1899. Rows 2 and 6 hold
// different texts in the two columns, which is what twoScansOfOneTableAtOnce counts on.
void TestJetReader::readsRows_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("date");
    QTest::addColumn<QString>("shownDate");
    QTest::addColumn<QString>("longText");
    QTest::addColumn<QString>("shortText");

    QTest::newRow("02/12/2021") << 1 << 44532.0 << "02/12/2021"
                                << "Hello"
                                << "Hello";
    QTest::newRow("year 9999") << 2 << 2958101.0 << "01/01/9999"
                               << "Year 9999"
                               << "Year 1999";
    QTest::newRow("before 1900") << 3 << -363.0 << "01/01/1899"
                                 << "Pre-1900 years"
                                 << "Pre-1900 years";
    QTest::newRow("before 1000") << 4 << -462760.0 << "01/01/0633"
                                 << "Pre-1000 years"
                                 << "Pre-1000 years";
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
    QFETCH(double, date);
    QFETCH(QString, shownDate);
    QFETCH(QString, longText);
    QFETCH(QString, shortText);

    db::Connection connection(connectionStringFor(sample_));
    connection.open();
    db::Statement statement(connection, QStringLiteral("SELECT IDCol, DateCol, LongTextCol, ShortTextCol FROM "
                                                       "DateTest WHERE IDCol = :Id"));
    // The SQL writes the parameter as :Id, and it is bound by name without the colon.
    statement.bind(QStringLiteral("Id"), id);
    QVERIFY(statement.next());
    QCOMPARE(statement.value(0).toInt(), id);
    QCOMPARE(statement.value(1).toDouble(), date);
    QCOMPARE(::shownDate(statement.value(1).toDouble()), shownDate);
    QCOMPARE(statement.value(2).toString(), longText);
    QCOMPARE(statement.value(3).toString(), shortText);
    // Exactly one row must match each id.
    QVERIFY(!statement.next());
}

void TestJetReader::datesBeyondAnyYear()
{
    // A date of 1e300 days is read as it is stored, and has no year.
    db::Connection connection(connectionStringFor(sample_));
    connection.open();
    db::Statement statement(
        connection, QStringLiteral("SELECT IDCol, DateTimeCol, YEAR(DateTimeCol) FROM DateTest WHERE IDCol IN (2, 6) "
                                   "ORDER BY IDCol"));
    QVERIFY(statement.next());
    // Rows come back in IDCol order, so the first is id 2. Its DateTimeCol is the raw 1e300, while
    // YEAR() of it is null.
    QCOMPARE(statement.value(1).toDouble(), 1e300);
    QVERIFY(statement.isNull(2));
    QVERIFY(statement.next());
    // Row 6 has no DateTimeCol, and YEAR() of null is null too.
    QVERIFY(statement.isNull(1));
    QVERIFY(statement.isNull(2));
}

// Leaving the inner scope closes the connection before the second hash. Each write statement must
// be refused with db::Error, and the count still finds six rows.
void TestJetReader::neverWritesTheFile()
{
    const QByteArray before = fileHash(sample_);
    {
        db::Connection connection(connectionStringFor(sample_));
        connection.open();
        QVERIFY_THROWS_EXCEPTION(db::Error, connection.execute(QStringLiteral("DELETE FROM DateTest")));
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 connection.execute(QStringLiteral("UPDATE DateTest SET ShortTextCol = \"x\"")));
        QVERIFY_THROWS_EXCEPTION(db::Error, connection.execute(QStringLiteral("CREATE TABLE Extra (X INTEGER)")));
        QCOMPARE(connection.scalar(QStringLiteral("SELECT count(*) FROM DateTest")).toInt(), 6);
    }
    QCOMPARE(fileHash(sample_), before);
}

void TestJetReader::twoScansOfOneTableAtOnce()
{
    db::Connection connection(connectionStringFor(sample_));
    connection.open();
    // Four rows hold the same text in both columns; each pairs with itself only.
    const QVariant pairs = connection.scalar(
        QStringLiteral("SELECT count(*) FROM DateTest a, DateTest b WHERE a.ShortTextCol = b.LongTextCol"));
    QCOMPARE(pairs.toInt(), 4);
    // Matching on IDCol pairs each row only with itself, so the count equals the row count, 6.
    const QVariant sameRows = connection.scalar(QStringLiteral(
        "SELECT count(*) FROM DateTest a, DateTest b WHERE a.IDCol = b.IDCol AND a.DateCol = b.DateCol"));
    QCOMPARE(sameRows.toInt(), 6);
}

void TestJetReader::isChosenByContentNotByName()
{
    // The copy has neither the sample's name nor its extension, so a successful open shows the
    // format is told from the bytes. remove() first clears any copy left over, since QFile::copy
    // does not overwrite.
    const QString renamed = folder_.filePath(QStringLiteral("old-data.bin"));
    QFile::remove(renamed);
    QVERIFY(QFile::copy(sample_, renamed));
    db::Connection connection(connectionStringFor(renamed));
    connection.open();
    QCOMPARE(connection.scalar(QStringLiteral("SELECT count(*) FROM DateTest")).toInt(), 6);
}

// Columns are the fixture name, the length to cut or pad to (-1 keeps the file whole), the byte
// changes, and mayOpen. For "header and zeros", the bytes become exactly 16404 long and the change
// {20, 0} is then passed to writeJetFile.
void TestJetReader::damagedFileGivesAnError_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("length");
    QTest::addColumn<Changes>("changes");
    // Reading past a buffer may go unnoticed; the copy of what was read is then all there is.
    QTest::addColumn<bool>("mayOpen");

    QTest::newRow("header only") << "date-1e300.mdb" << 20 << Changes() << false;
    QTest::newRow("first page only") << "date-1e300.mdb" << 4096 << Changes() << false;
    QTest::newRow("header and zeros") << "date-1e300.mdb" << 20 + 16384 << Changes{{20, 0}} << false;
    // Files that crashed libmdb, made it read past a buffer or loop until memory ran out.
    QTest::newRow("table usage map that leads nowhere")
        << "date-1e300.mdb" << -1 << Changes{{73783, char(0x93)}} << false;
    QTest::newRow("column properties read without end") << "date-1e300.mdb" << -1 << Changes{{151354, 0}} << false;
    QTest::newRow("column properties that leak") << "date-1e300.mdb" << -1 << Changes{{150528, char(0xBE)}} << false;
    QTest::newRow("raw file that takes all memory") << "raw-oom.mdb" << -1 << Changes() << false;
    QTest::newRow("raw file with properties past their page")
        << "raw-props-heap-overread.mdb" << -1 << Changes() << true;
}

void TestJetReader::damagedFileGivesAnError()
{
    QFETCH(QString, fixture);
    QFETCH(int, length);
    QFETCH(Changes, changes);
    QFETCH(bool, mayOpen);
    QByteArray bytes = jetFixtureBytes(fixture);
    // Truncating to the smaller of length and size, then resizing to length, either cuts the file
    // or pads it with zero bytes; for "first page only", exactly 4096 bytes remain.
    if (length >= 0) {
        bytes.truncate(std::min<qsizetype>(length, bytes.size()));
        bytes.resize(length, '\0');
    }
    const QString path = writeJetFile(folder_.path(), QStringLiteral("damaged.mdb"), bytes, changes);

    db::Connection connection(connectionStringFor(path));
    // The code below treats an empty message as a successful open.
    const QString message = failureMessageOf([&] { connection.open(); });
    // Rows with mayOpen accept a successful open. Any failure, in every row, must give the
    // damaged-file message and leave the connection closed.
    if (!mayOpen || !message.isEmpty()) {
        QCOMPARE(message, damagedMessage(path));
        QVERIFY(!connection.isOpen());
    }
    // The program goes on: a sound file opens next.
    db::Connection sound(connectionStringFor(sample_));
    sound.open();
    QCOMPARE(sound.scalar(QStringLiteral("SELECT count(*) FROM DateTest")).toInt(), 6);
}

void TestJetReader::readerThatCannotStart()
{
    // A reader beside the program takes the place of the one the build made.
    const QString reader = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvel-jetread"));
    // Writes an empty file under the reader program's name, beside the test executable, so the
    // program cannot start.
    QFile placeholder(reader);
    QVERIFY(placeholder.open(QIODevice::WriteOnly));
    placeholder.close();
    db::Connection connection(connectionStringFor(sample_));
    const QString message = failureMessageOf([&] { connection.open(); });
    // Removed before the comparison, so a failing QCOMPARE, which returns from the test, does not
    // leave the file behind.
    QFile::remove(reader);
    QCOMPARE(message, QStringLiteral("Impossibile leggere i database della versione precedente: il programma \"%1\" "
                                     "non si avvia. Reinstallare il programma.")
                          .arg(reader));
}

// Same entry point as the other suite; the .moc include is needed for the Q_OBJECT class in this
// .cpp.
QTEST_GUILESS_MAIN(TestJetReader)
#include "tst_jetreader.moc"
