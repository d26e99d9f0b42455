/*
 * Tests the core path helpers: joining a folder and a name, the special folders taken from two
 * environment variables, the database file name read from DB.ini, and the choice of database file
 * among candidate folders. init points both variables at temporary folders before each test, and
 * cleanup removes what a test wrote to the program folder and empties the temporary folders.
 * Connection strings are checked through dataSource, which returns only the path between the
 * string's fixed prefix and suffix.
 */
#include "core/DatabaseLocation.h"
#include "core/PathJoin.h"
#include "core/ProgramFolder.h"
#include "sysutils/Exception.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The message expected both when a special folder is missing and when the connection lookup needs
// one.
const QString unobtainable = QStringLiteral("Impossibile ottenere il percorso contenente il database");

void writeFile(const QString& path, const QByteArray& bytes = {})
{
    // Parent folders are created first, so paths into subfolders such as sub/x.mdb can be written;
    // empty bytes give an empty file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString dataSource(const QString& connectionString)
{
    const QString prefix = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
    const QString suffix = QStringLiteral(";Persist Security Info=True;Password=\"\";");
    // A string without the expected frame is returned whole inside a marker, so the failing
    // comparison shows it instead of a misleading slice.
    if (!connectionString.startsWith(prefix) || !connectionString.endsWith(suffix))
        return QStringLiteral("<malformed: %1>").arg(connectionString);
    // For example, prefix + "/a/x.mdb" + suffix gives "/a/x.mdb".
    return connectionString.mid(prefix.size(), connectionString.size() - prefix.size() - suffix.size());
}

} // namespace

class CoreTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pathJoin_data();
    void pathJoin();
    void pathJoinRejectsInvalidCharacters_data();
    void pathJoinRejectsInvalidCharacters();

    void specialFolders();
    void specialFolderUnobtainable_data();
    void specialFolderUnobtainable();

    void databaseFileName_data();
    void databaseFileName();

    void connectionStringCandidates_data();
    void connectionStringCandidates();
    void connectionStringFailsWithoutAppData();
    void connectionStringForPathIsExact();
    void invalidNameInDbIni();

private:
    QTemporaryDir appData_;
    QTemporaryDir documents_;
    // DB.ini sits in the program folder, which outlives the test, so cleanup must delete it.
    QString dbIni() const { return core::ProgramFolder() + QStringLiteral("/DB.ini"); }
};

void CoreTest::init()
{
    qputenv("ORVEL_COMMON_APPDATA", appData_.path().toUtf8());
    qputenv("ORVEL_COMMON_DOCUMENTS", documents_.path().toUtf8());
}

void CoreTest::cleanup()
{
    // The program folder is not temporary, so files written there are deleted explicitly.
    QFile::remove(dbIni());
    QDir(core::ProgramFolder() + QStringLiteral("/sub")).removeRecursively();
    QFile::remove(core::ProgramFolder() + QStringLiteral("/OrvelDesktop.mdb"));
    // removeRecursively deletes the temporary folders themselves, so they are recreated for the
    // next test's init to point at.
    QDir(appData_.path()).removeRecursively();
    QDir(documents_.path()).removeRecursively();
    QDir().mkpath(appData_.path());
    QDir().mkpath(documents_.path());
}

void CoreTest::pathJoin_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");
    QTest::newRow("plain") << "/srv/a"
                           << "b.mdb"
                           << "/srv/a/b.mdb";
    // An empty part yields the other part unchanged, with no separator added.
    QTest::newRow("empty folder gives the name") << ""
                                                 << "b.mdb"
                                                 << "b.mdb";
    QTest::newRow("empty name gives the folder") << "/srv/a"
                                                 << ""
                                                 << "/srv/a";
    // A separator is added only when the folder does not already end in a slash, a backslash or a
    // colon.
    QTest::newRow("folder ending in slash") << "/srv/a/"
                                            << "b"
                                            << "/srv/a/b";
    QTest::newRow("folder ending in backslash") << "C:\\a\\"
                                                << "b"
                                                << "C:\\a\\b";
    QTest::newRow("folder ending in colon") << "C:"
                                            << "b"
                                            << "C:b";
    // A name that is rooted by a slash, a backslash or a drive letter is returned as it is.
    QTest::newRow("absolute name wins") << "/srv/a"
                                        << "/var/x.mdb"
                                        << "/var/x.mdb";
    QTest::newRow("backslash-rooted name wins") << "/srv/a"
                                                << "\\x.mdb"
                                                << "\\x.mdb";
    QTest::newRow("drive name wins") << "/srv/a"
                                     << "D:\\x.mdb"
                                     << "D:\\x.mdb";
    QTest::newRow("relative subfolder") << "/srv/a"
                                        << "sub/x.mdb"
                                        << "/srv/a/sub/x.mdb";
    QTest::newRow("blanks are kept") << "/srv/a b"
                                     << " x.mdb"
                                     << "/srv/a b/ x.mdb";
}

void CoreTest::pathJoin()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, joined);
    QCOMPARE(core::PathJoin(folder, name), joined);
}

void CoreTest::pathJoinRejectsInvalidCharacters_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("quote in name") << "/srv"
                                   << "a\"b";
    QTest::newRow("less-than in folder") << "/srv<"
                                         << "b";
    QTest::newRow("greater-than in name") << "/srv"
                                          << "a>b";
    QTest::newRow("bar in name") << "/srv"
                                 << "a|b";
    QTest::newRow("asterisk in name") << "/srv"
                                      << "*.mdb";
    QTest::newRow("question mark in name") << "/srv"
                                           << "a?.mdb";
    QTest::newRow("control character in folder") << QStringLiteral("/s\trv") << "b";
    // The character check still applies when the rooted-name rule would otherwise return the name
    // unchanged.
    QTest::newRow("invalid name even when rooted") << "/srv"
                                                   << "/a|b";
}

void CoreTest::pathJoinRejectsInvalidCharacters()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    try {
        core::PathJoin(folder, name);
        QFAIL("no exception");
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), QStringLiteral("Invalid characters in path"));
    }
}

void CoreTest::specialFolders()
{
    QCOMPARE(core::CommonAppDataGetPath(), appData_.path() + QStringLiteral("/Orvel"));
    QCOMPARE(core::CommonDataGetPath(), documents_.path() + QStringLiteral("/Tressalvio/Orvel"));
    // Blanks and tabs around the variable's value are trimmed before the subfolder is appended.
    qputenv("ORVEL_COMMON_APPDATA", (QStringLiteral("  ") + appData_.path() + QStringLiteral("\t")).toUtf8());
    QCOMPARE(core::CommonAppDataGetPath(), appData_.path() + QStringLiteral("/Orvel"));
}

void CoreTest::specialFolderUnobtainable_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::newRow("application data") << QByteArray("ORVEL_COMMON_APPDATA");
    QTest::newRow("documents") << QByteArray("ORVEL_COMMON_DOCUMENTS");
}

void CoreTest::specialFolderUnobtainable()
{
    QFETCH(QByteArray, variable);
    // An empty value counts as no folder at all and must raise the exception.
    qputenv(variable.constData(), "");
    try {
        // The row's variable picks which of the two getters is called.
        variable == "ORVEL_COMMON_APPDATA" ? core::CommonAppDataGetPath() : core::CommonDataGetPath();
        QFAIL("no exception");
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), unobtainable);
    }
}

void CoreTest::databaseFileName_data()
{
    // Because an empty array means no file, the "empty file" row uses a single line break instead.
    QTest::addColumn<QByteArray>("ini"); // empty: no DB.ini at all
    QTest::addColumn<QString>("name");
    QTest::newRow("no DB.ini") << QByteArray() << "OrvelDesktop.mdb";
    QTest::newRow("name given") << QByteArray("[Database]\r\nName=Altro.mdb\r\n") << "Altro.mdb";
    // Section and key match regardless of letter case, and blanks around the equals sign are
    // dropped.
    QTest::newRow("other letter case") << QByteArray("[DATABASE]\nname = Altro.mdb\n") << "Altro.mdb";
    QTest::newRow("no section") << QByteArray("[Other]\nName=Altro.mdb\n") << "OrvelDesktop.mdb";
    QTest::newRow("no key") << QByteArray("[Database]\nFile=Altro.mdb\n") << "OrvelDesktop.mdb";
    // A key with an empty value gives an empty name, not the default.
    QTest::newRow("empty value") << QByteArray("[Database]\nName=\n") << "";
    QTest::newRow("utf-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF[Database]\nName=Città.mdb\n") << QStringLiteral("Città.mdb");
    QTest::newRow("utf-16 with byte-order mark")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(
               QStringLiteral("[Database]\r\nName=Città.mdb\r\n")))
        << QStringLiteral("Città.mdb");
    // Without a byte-order mark the bytes are read as Windows-1252, where 0xE0 is à and 0x80 is €.
    QTest::newRow("no mark: Windows-1252")
        << QByteArray("[Database]\r\nName=Citt\xE0 \x80.mdb\r\n") << QStringLiteral("Città €.mdb");
    QTest::newRow("empty file") << QByteArray("\n") << "OrvelDesktop.mdb";
}

void CoreTest::databaseFileName()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, name);
    if (!ini.isEmpty())
        writeFile(dbIni(), ini);
    QCOMPARE(core::DatabaseFileName(), name);
}

void CoreTest::connectionStringCandidates_data()
{
    // Each listed place receives the file before the lookup; the search order is application data,
    // then program folder, then documents.
    QTest::addColumn<QStringList>("present"); // where the file is: appdata, program, documents
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("chosen");
    const QString name = QStringLiteral("OrvelDesktop.mdb");
    // When the file is nowhere, the documents path is returned.
    QTest::newRow("nowhere: documents path") << QStringList() << name << "documents";
    QTest::newRow("only in documents") << QStringList{"documents"} << name << "documents";
    QTest::newRow("only in program folder") << QStringList{"program"} << name << "program";
    QTest::newRow("application data wins over program")
        << QStringList{"appdata", "program", "documents"} << name << "appdata";
    QTest::newRow("relative subfolder, program folder")
        << QStringList{"program"} << QStringLiteral("sub/x.mdb") << "program";
    QTest::newRow("relative subfolder, nowhere") << QStringList() << QStringLiteral("sub/x.mdb") << "documents";
}

void CoreTest::connectionStringCandidates()
{
    QFETCH(QStringList, present);
    QFETCH(QString, name);
    QFETCH(QString, chosen);
    const QMap<QString, QString> folders = {{"appdata", core::CommonAppDataGetPath()},
                                            {"program", core::ProgramFolder()},
                                            {"documents", core::CommonDataGetPath()}};
    for (const QString& place : present)
        writeFile(folders[place] + u'/' + name);
    // The chosen place's folder joined with the name must be the data source.
    QCOMPARE(dataSource(core::GetConnectionString(name)), folders[chosen] + u'/' + name);
}

void CoreTest::connectionStringFailsWithoutAppData()
{
    writeFile(core::ProgramFolder() + QStringLiteral("/OrvelDesktop.mdb"));
    // Even with the file present in the program folder, an empty application-data variable fails
    // the lookup, because that folder is consulted first.
    qputenv("ORVEL_COMMON_APPDATA", "");
    try {
        core::GetConnectionString(QStringLiteral("OrvelDesktop.mdb"));
        QFAIL("no exception");
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), unobtainable);
    }
}

void CoreTest::connectionStringForPathIsExact()
{
    // An absolute name is every candidate, so it is used whether or not it exists.
    const QString path = QStringLiteral("/nowhere/a;b c.mdb");
    // The path, with its semicolon and blank, is inserted verbatim, without quoting.
    QCOMPARE(core::GetConnectionString(path),
             QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nowhere/a;b c.mdb;"
                            "Persist Security Info=True;Password=\"\";"));
    QCOMPARE(core::ConnectionStringFor(path), core::GetConnectionString(path));
}

void CoreTest::invalidNameInDbIni()
{
    // The name read from DB.ini goes through the path character check, and its exception reaches
    // the caller.
    writeFile(dbIni(), "[Database]\nName=guests|2026.mdb\n");
    try {
        core::GetConnectionString(core::DatabaseFileName());
        QFAIL("no exception");
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), QStringLiteral("Invalid characters in path"));
    }
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(CoreTest)
#include "tst_core.moc"
