/*
 * Qt Test cases for reading ini::IniFile. A switch counts as on for any nonzero integer, whether
 * decimal, hex (0x, 0X or $) or signed, and off for zero. Any value that is not an integer,
 * including an empty one, gives back the default. A missing file reads as empty, so defaults come
 * back. Section and key names ignore case; a repeated key keeps its first value, and a section
 * that appears twice reads as one.
 */
#include "ini/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class IniTest : public QObject {
    Q_OBJECT

private slots:
    void switches_data();
    void switches();
    void missingFileReadsAsEmpty();
    void firstSectionAndKeyWin();

private:
    // Truncates the fixed file in the temporary folder, so each row starts fresh. It returns the
    // path even when opening fails.
    QString write(const QByteArray& bytes);
    QTemporaryDir dir_;
};

QString IniTest::write(const QByteArray& bytes)
{
    const QString path = dir_.filePath(QStringLiteral("OrvelDesktop.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

void IniTest::switches_data()
{
    // Each row's line is written under [features]. A row is on or off for a parsed integer;
    // otherwise the default comes through unchanged: "abc" with default on gives on, "true" with
    // default off gives off.
    QTest::addColumn<QByteArray>("line"); // the [Features] line for key X
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("on");
    QTest::newRow("one") << QByteArray("X=1") << false << true;
    QTest::newRow("zero turns a default on off") << QByteArray("X=0") << true << false;
    QTest::newRow("word true is no integer") << QByteArray("X=true") << false << false;
    QTest::newRow("abc keeps default on") << QByteArray("X=abc") << true << true;
    QTest::newRow("small letters and 0x1") << QByteArray("x=0x1") << false << true;
    QTest::newRow("0X capital") << QByteArray("X=0X10") << false << true;
    QTest::newRow("dollar hex") << QByteArray("X=$A") << false << true;
    QTest::newRow("dollar zero") << QByteArray("X=$0") << true << false;
    QTest::newRow("negative") << QByteArray("X=-3") << false << true;
    QTest::newRow("plus sign") << QByteArray("X=+0") << true << false;
    QTest::newRow("blanks around") << QByteArray("  X =  1  ") << false << true;
    QTest::newRow("empty value") << QByteArray("X=") << true << true;
    QTest::newRow("trailing junk") << QByteArray("X=1a") << false << false;
    QTest::newRow("decimal point") << QByteArray("X=1.0") << false << false;
    QTest::newRow("out of range") << QByteArray("X=99999999999") << false << false;
    QTest::newRow("hex without digits") << QByteArray("X=0x") << true << true;
    QTest::newRow("missing key") << QByteArray("Y=1") << true << true;
}

void IniTest::switches()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, defaultValue);
    QFETCH(bool, on);
    // An earlier [Other] section also holds X=7. The "X=0" row reading off proves that only the
    // [features] section, matched despite its lower case, is read.
    const ini::IniFile file(write("[Other]\r\nX=7\r\n[features]\r\n" + line + "\r\n"));
    QCOMPARE(file.readBool(QStringLiteral("Features"), QStringLiteral("X"), defaultValue), on);
}

void IniTest::missingFileReadsAsEmpty()
{
    const ini::IniFile file(dir_.filePath(QStringLiteral("none.ini")));
    QCOMPARE(file.readString(QStringLiteral("Orvel"), QStringLiteral("ServerAddr"), QStringLiteral("127.0.0.1")),
             QStringLiteral("127.0.0.1"));
    // With the file missing, both strings and integers come back as their defaults.
    QCOMPARE(file.readInteger(QStringLiteral("Features"), QStringLiteral("PREZZI"), 0), 0);
}

void IniTest::firstSectionAndKeyWin()
{
    const ini::IniFile file(write("; comment\n[Orvel]\nServerPort=8080\nserverport=9090\n[ORVEL]\nServerPort=1\n"
                                  "ModuleFileName=\"/x y\"\n"));
    // Of ServerPort=8080, serverport=9090 and the second section's ServerPort=1, the first wins.
    QCOMPARE(file.readInteger(QStringLiteral("orvel"), QStringLiteral("SERVERPORT"), 80), 8080);
    // A line starting with ';' is a comment, never a key.
    QVERIFY(!file.hasKey(QStringLiteral("Orvel"), QStringLiteral("; comment")));
    // The value is found in the second [ORVEL] section and comes back without its quotes.
    QCOMPARE(file.readString(QStringLiteral("Orvel"), QStringLiteral("ModuleFileName"), QString()),
             QStringLiteral("/x y"));
}

QTEST_GUILESS_MAIN(IniTest)
#include "tst_ini.moc"
