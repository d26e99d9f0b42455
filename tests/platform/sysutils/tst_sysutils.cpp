/*
 * Tests lower-level helpers: day-count date-times, the line reader, ANSI writing, line-break
 * handling and whole-file writing. Day counts are fractional days from 30 December 1899, with the
 * fraction as the time of day. TextReader gets its input from a temporary file through readLines,
 * and the rows check encoding marks, every kind of line end and bytes that fall where a read may
 * end. File writing is checked to leave an existing file as it was when it cannot be written.
 */
#include "sysutils/AnsiCodePage.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"
#include "sysutils/LineBreaks.h"
#include "sysutils/TextReader.h"
#include "sysutils/WholeFile.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <limits>

#include <QtTest>

class SysUtilsTest : public QObject {
    Q_OBJECT

private slots:
    void dayCounts_data();
    void dayCounts();
    void countsBeyondAnyDate();
    void textLines_data();
    void textLines();
    void textReaderMissingFile();
    void unmarkedAnsiLines_data();
    void unmarkedAnsiLines();
    void ansiText_data();
    void ansiText();
    void lineBreaks_data();
    void lineBreaks();
    void splitLines_data();
    void splitLines();
    void fileWriteFailures();
};

void SysUtilsTest::dayCounts_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QDateTime>("moment");
    // Day count 0 is 30 December 1899 at midnight; each whole unit is one day.
    QTest::newRow("day zero") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    // 2.5 is two days on, 1 January 1900, plus half a day, noon.
    QTest::newRow("noon of day two") << 2.5 << QDateTime(QDate(1900, 1, 1), QTime(12, 0));
    // The fraction counts forward from midnight even for negative counts: -1.25 is the day before
    // day zero, 29 December, plus a quarter day, 6:00.
    QTest::newRow("before day zero") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    QTest::newRow("leap day") << 45351.75 << QDateTime(QDate(2024, 2, 29), QTime(18, 0));
    // One millisecond is 1/86400000 of a day, so 1234 ms adds 1234 of those to whole day 45000, 15
    // March 2023.
    QTest::newRow("milliseconds") << 45000.0 + 1.0 / 86400000.0 * 1234
                                  << QDateTime(QDate(2023, 3, 15), QTime(0, 0, 1, 234));
}

void SysUtilsTest::dayCounts()
{
    QFETCH(double, days);
    QFETCH(QDateTime, moment);
    const sysutils::DateTime value(days);
    QCOMPARE(value.toDateTime(), moment);
    QCOMPARE(sysutils::DateTime::fromDateTime(moment).days(), days);
}

void SysUtilsTest::countsBeyondAnyDate()
{
    // Counts too large, too small, infinite or NaN give a value with no valid date, no valid time
    // and year 0, not a wrapped date.
    for (const double days :
         {1e300, -1e19, 1e9 + 1, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        const sysutils::DateTime value(days);
        QVERIFY(!value.isValid());
        QVERIFY(!value.date().isValid());
        QVERIFY(!value.time().isValid());
        QCOMPARE(value.year(), 0);
    }
    // The earliest date, 1 January of year 1, is 693593 days before day zero.
    QVERIFY(sysutils::DateTime(-693593).date() == QDate(1, 1, 1));
}

void SysUtilsTest::textLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // Long enough that the bytes after it sit far into the file; the rows named for reads treat
    // that point as a read boundary.
    const QByteArray longLine(65535, 'a');
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("three line ends") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("last line ended") << QByteArray("a\r\n") << QStringList{"a"};
    QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    // Each CR ends a line on its own unless an LF follows, so two CRs make an empty line between a
    // and b.
    QTest::newRow("CR CR is two ends") << QByteArray("a\r\rb") << QStringList{"a", "", "b"};
    QTest::newRow("CR LF split across reads") << longLine + "\r\nb" << QStringList{QString(longLine), "b"};
    // A UTF-8 mark at the start is consumed, not returned as part of the first line.
    QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF"
                                              "città")
                                << QStringList{"città"};
    QTest::newRow("utf-8 without mark") << QByteArray("perch\xC3\xA9\n") << QStringList{"perché"};
    QTest::newRow("utf-16 little-endian")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(QStringLiteral("è\r\nx")))
        << QStringList{"è", "x"};
    QTest::newRow("utf-16 big-endian")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom)(QStringLiteral("è\nx")))
        << QStringList{"è", "x"};
    // Each invalid byte becomes one U+FFFD, and a lead byte cut off by the end of the file gives
    // one more.
    QTest::newRow("invalid utf-8") << QByteArray("a\xFF\xFE"
                                                 "b\n\xC3")
                                   << QStringList{QStringLiteral("a\uFFFD\uFFFDb"), QStringLiteral("\uFFFD")};
    // Qt's own decoder, given one read after the other, lost the byte after a cut character.
    QTest::newRow("line end after an invalid byte")
        << QByteArray("\x0C\xE8\nNEXT\n") << QStringList{QStringLiteral("\x0C\uFFFD"), "NEXT"};
    // The CR ends an empty first line; the invalid byte then decodes to U+FFFD and the NUL after
    // it is kept, not lost.
    QTest::newRow("nul after an invalid byte")
        << QByteArray("\r\xE2\0", 3) << QStringList{QString(), QString(QChar::ReplacementCharacter) + QChar(0)};
    // Read as UTF-8, a lone 0xE8 is invalid and becomes U+FFFD; the newline after it still ends
    // the line.
    QTest::newRow("windows-1252 letter at a read's end")
        << longLine + "\xE8\nNEXT" << QStringList{QString(longLine) + QChar::ReplacementCharacter, "NEXT"};
    QTest::newRow("utf-8 letter across reads")
        << longLine + "\xC3\xA8\nx" << QStringList{QString(longLine) + u'è', "x"};
    QTest::newRow("utf-8 letter cut by the end")
        << longLine + "\xE2\x82" << QStringList{QString(longLine) + QChar::ReplacementCharacter};
    // The mark takes 2 bytes and the 32766 units 65532, so the 4-byte pair sits at bytes 65534 to
    // 65537, across the 65536 mark.
    QTest::newRow("utf-16 pair across reads")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(
               QString(32766, u'a') + QStringLiteral("\U0001F600\r\nx")))
        << QStringList{QString(32766, u'a') + QStringLiteral("\U0001F600"), "x"};
    // Only a mark at the very start is consumed; one later in the file is read as the character
    // U+FEFF.
    QTest::newRow("mark inside the text kept")
        << QByteArray("\xEF\xBB\xBF") + longLine + "\xEF\xBB\xBF" << QStringList{QString(longLine) + QChar(0xFEFF)};
    QTest::newRow("nul bytes are characters")
        << QByteArray("a\0b", 3) << QStringList{QString(QStringLiteral("a")) + QChar(0) + u'b'};
}

// The lines the reader finds in a file of these bytes.
static QStringList readLines(const QByteArray& bytes, sysutils::TextReader::Unmarked unmarked)
{
    // The temporary directory and its file are removed when this function returns.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("lines.txt")));
    // Returns a line no row expects, so a write failure shows as a mismatch.
    if (!file.open(QIODevice::WriteOnly))
        return {QStringLiteral("(not written)")};
    file.write(bytes);
    file.close();
    sysutils::TextReader reader(file.fileName(), unmarked);
    QStringList read;
    // readLine gives an empty optional once the file is used up, which ends the loop.
    while (auto line = reader.readLine())
        read << *line;
    return read;
}

void SysUtilsTest::textLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    // Files without a mark are read as UTF-8 here.
    QCOMPARE(readLines(bytes, sysutils::TextReader::Unmarked::Utf8), lines);
}

void SysUtilsTest::unmarkedAnsiLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QByteArray longLine(65535, 'a');
    // Without a mark, bytes are decoded by the ANSI code page, and CR LF, CR and LF all end lines.
    QTest::newRow("windows-1252") << QByteArray("Citt\xE0=Padova\r\n\x80 5\rx")
                                  << QStringList{"Città=Padova", "€ 5", "x"};
    // The same bytes that give U+FFFD when read as UTF-8 give è here.
    QTest::newRow("letter at a read's end") << longLine + "\xE8\nNEXT" << QStringList{QString(longLine) + u'è', "NEXT"};
    // A mark overrides the ANSI default: these bytes are decoded as UTF-8.
    QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBFperch\xC3\xA9") << QStringList{"perché"};
    QTest::newRow("utf-16 mark") << QByteArray(QStringEncoder(QStringEncoder::Utf16LE,
                                                              QStringEncoder::Flag::WriteBom)(QStringLiteral("è\nx")))
                                 << QStringList{"è", "x"};
    // No byte is invalid in this mode: NUL, 0x81 and 0xFF each become one character.
    QTest::newRow("every byte") << QByteArray("\0\x81\xFF", 3) << QStringList{QString(QChar(0)) + QChar(0x81) + u'ÿ'};
}

void SysUtilsTest::unmarkedAnsiLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(readLines(bytes, sysutils::TextReader::Unmarked::Ansi), lines);
}

void SysUtilsTest::textReaderMissingFile()
{
    // A file that cannot be opened fails in the constructor, before any line is read.
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, sysutils::TextReader(QStringLiteral("/nonexistent/guests.txt")));
}

void SysUtilsTest::ansiText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Control bytes, 0x1A among them, are written as they are when the text holds them.
    QTest::newRow("ascii and controls") << QStringLiteral("a\r\n\x1A\t") << QByteArray("a\r\n\x1A\t");
    QTest::newRow("nul") << QString(QChar(0)) << QByteArray(1, '\0');
    QTest::newRow("letters of the code page") << QStringLiteral("è€“”ÿ") << QByteArray("\xE8\x80\x93\x94\xFF");
    // Letters missing from the code page give their base letter, including those with a stroke
    // such as Ł.
    QTest::newRow("base letter of a decomposing character") << QStringLiteral("āŁő") << QByteArray("aLo");
    // Each unmappable character gives one question mark, the surrogate pair of the emoji included.
    QTest::newRow("neither: one substitute per character") << QStringLiteral("Ж😀中") << QByteArray("???");
}

void SysUtilsTest::ansiText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(sysutils::toAnsi(text), bytes);
}

void SysUtilsTest::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("adjusted");
    QTest::newRow("CR LF kept") << "a\r\nb"
                                << "a\r\nb";
    // Every lone LF becomes CR LF, including one at the end.
    QTest::newRow("lone LF") << "a\nb\n"
                             << "a\r\nb\r\n";
    QTest::newRow("lone CR") << "\ra\r"
                             << "\r\na\r\n";
    // LF then CR is two breaks, not one reversed pair, so it becomes two CR LFs.
    QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                         << "a\r\n\r\nb";
    // The first CR is a break on its own; the CR LF after it is a second.
    QTest::newRow("CR CR LF") << "a\r\r\nb"
                              << "a\r\n\r\nb";
}

void SysUtilsTest::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, adjusted);
    QCOMPARE(sysutils::adjustLineBreaks(text), adjusted);
}

void SysUtilsTest::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("every line end") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
    // A line end after the last line does not add an empty line.
    QTest::newRow("end of the last line") << "a\r\n" << QStringList{"a"};
    // Each of CR LF, LF, CR and CR ends one empty line, four in all, before x.
    QTest::newRow("empty lines") << "\r\n\n\r\rx" << QStringList{"", "", "", "", "x"};
}

void SysUtilsTest::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(sysutils::splitLines(text), lines);
}

void SysUtilsTest::fileWriteFailures()
{
    QTemporaryDir dir;
    const QString readOnly = dir.filePath(QStringLiteral("log.txt"));
    // Creates the file with the content that must survive the failed write below.
    sysutils::writeWholeFile(readOnly, "old");
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, sysutils::writeWholeFile(readOnly, "new"));
    QFile file(readOnly);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A failed write must leave the old content in place.
    QCOMPARE(file.readAll(), QByteArray("old"));
    // A missing parent directory is reported by an exception, not by creating it.
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception,
                             sysutils::writeWholeFile(dir.filePath(QStringLiteral("missing/log.txt")), "new"));
}

QTEST_GUILESS_MAIN(SysUtilsTest)
#include "tst_sysutils.moc"
