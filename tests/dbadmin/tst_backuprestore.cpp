#include "DbaTestSupport.h"
#include "JetFixture.h"
#include "db/Error.h"
#include "dbadmin/DataBackupForm.h"
#include "dbadmin/DataFiles.h"
#include "dbadmin/DataRestoreForm.h"

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString title = QStringLiteral("ZOVAR Desktop - Amministrazione DB");

QString denominazioneIn(const QString& path)
{
    return scalarIn(path, QStringLiteral("SELECT Denominazione FROM Struttura WHERE FID = 0")).toString();
}

void runDialog(QDialog& form, const QString& source, const QString& target)
{
    form.show();
    form.findChild<QLineEdit*>(QStringLiteral("edSource"))->setText(source);
    form.findChild<QLineEdit*>(QStringLiteral("edTarget"))->setText(target);
    QPushButton* run = form.findChild<QPushButton*>(QStringLiteral("btnRun"));
    QVERIFY(run->isEnabled());
    run->click();
}

} // namespace

class TestBackupRestore : public QObject {
    Q_OBJECT

private slots:
    void backupWritesACompactedCopy();
    void backupRefusesAnExistingTarget_data();
    void backupRefusesAnExistingTarget();
    void backupRefusesAnAccessSource();
    void backupDialogTwiceInOneMinute();
    void failedRestoreCompactionDeletesItsWorkFile();
    void restore_data();
    void restore();
    void restoreThroughTheUpgradeProgram_data();
    void restoreThroughTheUpgradeProgram();
};

void TestBackupRestore::backupWritesACompactedCopy()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    const QString target = folder.filePath(QStringLiteral("copy.mdb"));
    createClientDatabase(source, QStringLiteral("HOTEL SOLE"));
    executeIn(source, QStringLiteral("CREATE TABLE Scratch (X LONGTEXT)"));
    executeIn(source, QStringLiteral("INSERT INTO Scratch VALUES (zeroblob(400000))"));
    executeIn(source, QStringLiteral("DROP TABLE Scratch"));

    DataBackup(source, target);

    QCOMPARE(denominazioneIn(target), QStringLiteral("HOTEL SOLE"));
    QVERIFY(QFileInfo(target).size() < QFileInfo(source).size());
    QCOMPARE(scalarIn(target, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void TestBackupRestore::backupRefusesAnExistingTarget_data()
{
    QTest::addColumn<QByteArray>("existing");

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("other file") << QByteArray("not to be lost");
}

void TestBackupRestore::backupRefusesAnExistingTarget()
{
    QFETCH(QByteArray, existing);
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    const QString target = folder.filePath(QStringLiteral("backup.mdb"));
    createClientDatabase(source);
    writeFile(target, existing);
    const QByteArray before = fileHash(target);

    QVERIFY_THROWS_EXCEPTION(db::Error, DataBackup(source, target));
    QCOMPARE(fileHash(target), before);

    // The source itself as the target: refused too, the database untouched.
    const QByteArray sourceBefore = fileHash(source);
    QVERIFY_THROWS_EXCEPTION(db::Error, DataBackup(source, source));
    QCOMPARE(fileHash(source), sourceBefore);
}

void TestBackupRestore::backupRefusesAnAccessSource()
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("backup.mdb"));
    const QString access =
        writeJetFile(folder.path(), QStringLiteral("access.mdb"), jetFixtureBytes(QStringLiteral("date-1e300.mdb")));
    QVERIFY_THROWS_EXCEPTION(db::Error, DataBackup(access, target));
    QVERIFY(!QFile::exists(target));
}

void TestBackupRestore::backupDialogTwiceInOneMinute()
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createClientDatabase(database);
    const QDateTime now(QDate(2024, 1, 31), QTime(14, 5, 42));
    const QString expected = folder.filePath(QStringLiteral("OrvelDesktopBackup_20240131_1405.mdb"));

    MessageBoxCatcher catcher;
    TDataBackupForm first(folder.path(), now);
    first.show();
    QCOMPARE(first.Source(), database);
    QCOMPARE(first.Target(), expected);
    first.findChild<QPushButton*>(QStringLiteral("btnRun"))->click();
    QVERIFY(!first.isVisible());
    QCOMPARE(first.result(), int(QDialog::Accepted));
    QVERIFY(QFile::exists(expected));
    const QByteArray backup = fileHash(expected);

    TDataBackupForm second(folder.path(), now.addSecs(10));
    second.show();
    second.findChild<QPushButton*>(QStringLiteral("btnRun"))->click();
    QVERIFY(second.isVisible());
    QCOMPARE(fileHash(expected), backup);

    QCOMPARE(catcher.boxes().size(), 2);
    QCOMPARE(catcher.boxes()[0].text, QStringLiteral("Backup del database effettuato con successo."));
    QCOMPARE(catcher.boxes()[0].icon, QMessageBox::Information);
    QCOMPARE(catcher.boxes()[0].title, title);
    QCOMPARE(
        catcher.boxes()[1].text,
        QStringLiteral("Il file \"%1\" esiste già: il backup non sovrascrive mai un file, scegliere un altro nome.")
            .arg(expected));
    QCOMPARE(catcher.boxes()[1].icon, QMessageBox::Critical);
    QCOMPARE(catcher.boxes()[1].title, title);
}

void TestBackupRestore::failedRestoreCompactionDeletesItsWorkFile()
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createClientDatabase(target);
    const QByteArray before = fileHash(target);
    const QString notADatabase = folder.filePath(QStringLiteral("notes.mdb"));
    writeFile(notADatabase, QByteArray(2048, 'x'));

    QVERIFY_THROWS_EXCEPTION(db::Error, DataRestore(notADatabase, target));
    QCOMPARE(fileHash(target), before);
    QVERIFY(!QFile::exists(target + ".~restore"));
}

void TestBackupRestore::restore_data()
{
    QTest::addColumn<QByteArray>("vantrel");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("sourceExists");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("upgradeRan");

    // Every upgrade program keeps a copy of the file it was given, so the test sees what it got.
    const QByteArray keepCopy = "cp \"$1\" \"$(dirname \"$0\")/given.mdb\"\n";
    // A message ending in ": " is only the start of what the box says.
    QTest::newRow("upgrade program missing")
        << QByteArray() << true << true << "Programma di aggiornamento non trovato" << false << false;
    QTest::newRow("upgrade program cannot start")
        << keepCopy + "exit 0" << false << true << "Impossibile avviare il programma di aggiornamento: " << false
        << false;
    QTest::newRow("upgrade fails") << keepCopy + "exit 1" << true << true << QString() << false << true;
    QTest::newRow("upgrade succeeds") << keepCopy + "exit 0" << true << true
                                      << "Ripristino del database effettuato con successo." << true << true;
    QTest::newRow("upgrade killed") << keepCopy + "kill -9 $$" << true << true << QString() << false << true;
    QTest::newRow("backup missing") << keepCopy + "exit 0" << true << false << "Il file di database \"%1\" non esiste."
                                    << false << false;
}

void TestBackupRestore::restore()
{
    QFETCH(QByteArray, vantrel);
    QFETCH(bool, executable);
    QFETCH(bool, sourceExists);
    QFETCH(QString, message);
    QFETCH(bool, restored);
    QFETCH(bool, upgradeRan);

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    const QString backup = folder.filePath(QStringLiteral("OrvelDesktopBackup_20240131_1405.mdb"));
    const QString temp = target + ".temp";
    const QString given = folder.filePath(QStringLiteral("given.mdb"));
    createClientDatabase(target, QStringLiteral("CURRENT"));
    if (sourceExists)
        createClientDatabase(backup, QStringLiteral("BACKUP"));
    const QString program = folder.filePath(QStringLiteral("Vantrel.exe"));
    if (!vantrel.isEmpty() && executable)
        writeScript(program, vantrel);
    else if (!vantrel.isEmpty())
        writeFile(program, vantrel);
    writeFile(temp, "left over from an earlier run");
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    QVERIFY(QFile::setPermissions(target, shared));
    const QByteArray targetBefore = fileHash(target);
    const QByteArray tempBefore = fileHash(temp);

    MessageBoxCatcher catcher;
    TDataRestoreForm form(folder.path());
    runDialog(form, backup, target);

    if (message.isEmpty()) {
        QVERIFY(catcher.boxes().isEmpty());
    } else {
        QCOMPARE(catcher.boxes().size(), 1);
        const QString expected = QString(message).replace(QStringLiteral("%1"), backup);
        if (expected.endsWith(QStringLiteral(": ")))
            QVERIFY2(catcher.boxes()[0].text.startsWith(expected), qPrintable(catcher.boxes()[0].text));
        else
            QCOMPARE(catcher.boxes()[0].text, expected);
        QCOMPARE(catcher.boxes()[0].title, title);
        QCOMPARE(catcher.boxes()[0].icon, restored ? QMessageBox::Information : QMessageBox::Critical);
    }
    QCOMPARE(form.isVisible(), !restored);
    // The restored file keeps the access the client had to the database.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther;
    QCOMPARE(QFile::permissions(target) & modeBits, shared);
    if (restored)
        QCOMPARE(denominazioneIn(target), QStringLiteral("BACKUP"));
    else
        QCOMPARE(fileHash(target), targetBefore);
    // A failed compaction leaves an earlier run's copy alone; otherwise the copy is gone.
    if (sourceExists)
        QVERIFY(!QFile::exists(temp));
    else
        QCOMPARE(fileHash(temp), tempBefore);
    QVERIFY(!QFile::exists(temp + ".~restore"));

    QCOMPARE(QFile::exists(given), upgradeRan);
    if (upgradeRan)
        QCOMPARE(denominazioneIn(given), QStringLiteral("BACKUP"));
}

void TestBackupRestore::restoreThroughTheUpgradeProgram_data()
{
    QTest::addColumn<QString>("backupKind");
    QTest::addColumn<bool>("restored");
    QTest::newRow("older client database") << "older" << true;
    QTest::newRow("foreign SQLite file") << "foreign" << false;
}

void TestBackupRestore::restoreThroughTheUpgradeProgram()
{
    QFETCH(QString, backupKind);
    QFETCH(bool, restored);
    QTemporaryDir folder;
    // The upgrade program the build puts beside the tool.
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_PATH), folder.filePath(QStringLiteral("Vantrel.exe"))));
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    const QString backup = folder.filePath(QStringLiteral("backup.mdb"));
    createClientDatabase(target, QStringLiteral("CURRENT"));
    createClientDatabase(backup, QStringLiteral("BACKUP"));
    if (backupKind == u"older") {
        executeIn(backup, QStringLiteral("DROP TABLE CAMERE"));
        executeIn(backup, QStringLiteral("ALTER TABLE Ospite DROP COLUMN CAMERE_OCCUPATE"));
    } else {
        executeIn(backup, QStringLiteral("DROP TABLE Ospite"));
    }
    const QByteArray targetBefore = fileHash(target);

    MessageBoxCatcher catcher;
    TDataRestoreForm form(folder.path());
    runDialog(form, backup, target);

    if (restored) {
        QCOMPARE(catcher.boxes().size(), 1);
        QCOMPARE(catcher.boxes()[0].text, QStringLiteral("Ripristino del database effettuato con successo."));
        QCOMPARE(denominazioneIn(target), QStringLiteral("BACKUP"));
        QCOMPARE(scalarIn(target, QStringLiteral("SELECT COUNT(*) FROM CAMERE")).toInt(), 0);
        QCOMPARE(scalarIn(target, QStringLiteral("SELECT COUNT(CAMERE_OCCUPATE) FROM Ospite")).toInt(), 0);
    } else {
        QVERIFY(catcher.boxes().isEmpty());
        QCOMPARE(fileHash(target), targetBefore);
        QVERIFY(form.isVisible());
    }
    QVERIFY(!QFile::exists(target + QStringLiteral(".temp")));
}

QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
