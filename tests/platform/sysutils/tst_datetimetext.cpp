/*
 * Tests writing and reading date-time text under the process-wide format settings. format checks
 * pattern-driven output, read checks parsing of the short forms, readFailures checks that bad
 * input gives no value from tryStrToDateTime and a ConvertError from strToDateTime, and
 * settingsApplyEverywhere checks that a change of separators reaches both directions. The expected
 * texts assume the active settings use Italian day and month names, a slash between date parts and
 * a dot between hours and minutes.
 */
#include "sysutils/DateTimeText.h"
#include "sysutils/Exception.h"

#include <QTest>

using sysutils::DateTime;

namespace {

// Builds the expected value from calendar fields so rows need not spell out day counts.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return DateTime::fromDateAndTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace

class DateTimeTextTest : public QObject {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void read_data();
    void read();
    void readFailures_data();
    void readFailures();
    void settingsApplyEverywhere();
};

void DateTimeTextTest::format_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<DateTime>("value");
    QTest::addColumn<QString>("text");

    const DateTime morning = at(2014, 3, 5, 9, 5, 7);
    QTest::newRow("short date") << "dd/MM/yyyy" << morning << "05/03/2014";
    // Four d's give the full weekday name and four M's the full month name, both in Italian under
    // the active settings.
    QTest::newRow("long date") << "dddd d MMMM yyyy" << morning << "mercoledì 5 marzo 2014";
    // A single h gives the hour without a leading zero, and the colon in the pattern is written as
    // the settings' time separator, here a dot.
    QTest::newRow("short time") << "h:mm" << morning << "9.05";
    QTest::newRow("long time") << "h:mm:ss" << morning << "9.05.07";
    // Directly after an hour field, mm means minutes, not month.
    QTest::newRow("minutes after hour") << "hh:mm" << morning << "09.05";
    QTest::newRow("date and time") << "c" << morning << "05/03/2014 9.05.07";
    // Pattern c adds the time only when it is not midnight, so a date at 00:00 prints alone.
    QTest::newRow("midnight shows the date alone") << "c" << at(2014, 3, 5) << "05/03/2014";
    QTest::newRow("no separators") << "ddMMyyyy" << morning << "05032014";
    QTest::newRow("quoted text") << "'giorno' d" << morning << "giorno 5";
    // Here m follows the day, so it gives the month, 12, and yy keeps the last two digits of 2009.
    QTest::newRow("two-digit year") << "d/m/yy" << at(2009, 12, 31) << "31/12/09";
    // Day count 0 is 30 December 1899 at midnight.
    QTest::newRow("day zero") << "dd/MM/yyyy h:mm" << DateTime(0) << "30/12/1899 0.00";
}

void DateTimeTextTest::format()
{
    QFETCH(QString, pattern);
    QFETCH(DateTime, value);
    QFETCH(QString, text);
    QCOMPARE(sysutils::formatDateTime(pattern, value), text);
}

void DateTimeTextTest::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateTime>("value");

    QTest::newRow("short date") << "05/03/2014" << at(2014, 3, 5);
    QTest::newRow("single digits") << "5/3/2014" << at(2014, 3, 5);
    QTest::newRow("with time") << "05/03/2014 9.05" << at(2014, 3, 5, 9, 5);
    QTest::newRow("with seconds") << "05/03/2014 9.05.07" << at(2014, 3, 5, 9, 5, 7);
    QTest::newRow("blanks around") << "  31/12/2014  " << at(2014, 12, 31);
    // A time with no date lands on day zero.
    QTest::newRow("time alone") << "14.30" << DateTime::fromDateAndTime(sysutils::dayZero(), QTime(14, 30));
    QTest::newRow("leap day") << "29/02/2016" << at(2016, 2, 29);
    // Dates before day zero parse too; they have negative day counts.
    QTest::newRow("before day zero") << "01/01/1754" << at(1754, 1, 1);
}

void DateTimeTextTest::read()
{
    QFETCH(QString, text);
    QFETCH(DateTime, value);
    // Only the day counts are compared, date and fraction of a day together.
    QCOMPARE(sysutils::strToDateTime(text).days(), value.days());
}

void DateTimeTextTest::readFailures_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("no such day") << "31/02/2014";
    QTest::newRow("month 13") << "01/13/2014";
    QTest::newRow("letters") << "ieri";
    QTest::newRow("iso form") << "2014-03-05";
    // With a dot as the time separator, a colon is rejected, not taken as an alternative.
    QTest::newRow("colon as time separator") << "05/03/2014 9:05";
    QTest::newRow("hour 24") << "05/03/2014 24.00";
    QTest::newRow("a number alone") << "12";
    // The whole text must be used up; anything left after a valid date and time makes it fail.
    QTest::newRow("trailing words") << "05/03/2014 9.05 domani";
}

void DateTimeTextTest::readFailures()
{
    QFETCH(QString, text);
    // Each row must fail both ways: no value from the try form, a ConvertError from the throwing
    // one.
    QVERIFY(!sysutils::tryStrToDateTime(text));
    try {
        sysutils::strToDateTime(text);
        QFAIL("no error");
    } catch (const sysutils::ConvertError& error) {
        // The message quotes the rejected text as given.
        QCOMPARE(error.message(), QStringLiteral("'%1' non è una data e ora valida").arg(text));
    }
}

void DateTimeTextTest::settingsApplyEverywhere()
{
    const sysutils::FormatSettings saved = sysutils::formatSettings();
    sysutils::FormatSettings settings = saved;
    settings.dateSeparator = u'-';
    settings.timeSeparator = u':';
    sysutils::setFormatSettings(settings);
    const QString written = sysutils::dateTimeToStr(at(2014, 3, 5, 9, 5, 7));
    const auto read = sysutils::tryStrToDateTime(QStringLiteral("05-03-2014 9:05"));
    // Restored before any comparison, because a failing QCOMPARE returns early and would leave the
    // changed separators for later tests.
    sysutils::setFormatSettings(saved);

    // Both the date and the time separators follow the new settings when writing.
    QCOMPARE(written, QStringLiteral("05-03-2014 9:05:07"));
    QVERIFY(read);
    QCOMPARE(read->days(), at(2014, 3, 5, 9, 5).days());
}

QTEST_GUILESS_MAIN(DateTimeTextTest)
#include "tst_datetimetext.moc"
