/*
 * Exercises DataBackup, DataRestore and their two dialogs against real SQLite files in temporary
 * folders. Message boxes are answered in one of two ways: ModalWindows handlers that also grab the
 * window, or a MessageBoxCatcher that records every box. The helper program at DBA_CHILD_PATH
 * stands in for the staff program. It holds the database open, dies in the middle of a save, or
 * tries a competing write. Restores use an upgrade program copied or scripted as Vantrel.exe
 * beside the folder handed to TDataRestoreForm, and checks compare file hashes, names, permissions
 * and leftover files.
 */
#include "DbaTestSupport.h"
#include "JetFixture.h"
#include "ModalWindows.h"
#include "WindowGrab.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/FileUse.h"
#include "dbadmin/DataBackupForm.h"
#include "dbadmin/DataFiles.h"
#include "dbadmin/DataRestoreForm.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/resource.h>

namespace {

// Every box in these tests is expected to carry this caption.
const QString title = QStringLiteral("ZOVAR Desktop - Amministrazione DB");

QString denominazioneIn(const QString& path)
{
    // Reads the facility name from the row with FID 0, the value each test sets to tell the
    // current database from the backup.
    return scalarIn(path, QStringLiteral("SELECT Denominazione FROM Struttura WHERE FID = 0")).toString();
}

// What the message box of a command said.
struct Said {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

ModalWindows::Handler readMessage(Said& said)
{
    // said is captured by reference, so it must outlive the handler; pressRun keeps both in one
    // scope.
    return Answer::with<QMessageBox>([&said](QMessageBox* box) {
        said = {box->text(), box->icon()};
        // The grab is named from test function, data tag and icon number. A Critical box in the
        // "foreign SQLite file" row gives "restoreThroughTheUpgradeProgram-foreign SQLite file-3",
        // and a test without data gives an empty middle part.
        SaveWindowGrab(box, QStringLiteral("%1-%2-%3")
                                .arg(QLatin1String(QTest::currentTestFunction()), QLatin1String(QTest::currentDataTag()))
                                .arg(int(box->icon())));
        // Clicking Ok ends the box's modal loop, which lets the mouse click on the form return.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

// Presses "Esegui" with the mouse; what the one message box that follows said.
Said pressRun(QDialog& form)
{
    ModalWindows windows;
    Said said;
    // The handler is registered before the click because the click does not return until the box
    // is closed.
    windows.expect(readMessage(said));
    form.show();
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnRun")), Qt::LeftButton);
    // qFail records the failure, but an empty Said is still returned.
    if (!windows.allHandled())
        QTest::qFail("no message box", __FILE__, __LINE__);
    return said;
}

// The same after filling in the dialog's two paths.
Said runWithMouse(QDialog& form, const QString& source, const QString& target)
{
    form.findChild<QLineEdit*>(QStringLiteral("edSource"))->setText(source);
    form.findChild<QLineEdit*>(QStringLiteral("edTarget"))->setText(target);
    return pressRun(form);
}

// Another program on the tests' files (see dba_child.cpp), once it has said its first line.
std::unique_ptr<QProcess> startChild(const QStringList& arguments, QString& firstLine)
{
    auto child = std::make_unique<QProcess>();
    child->start(QStringLiteral(DBA_CHILD_PATH), arguments);
    // waitForReadyRead(-1) has no timeout. If the child exits without printing, the loop stops and
    // firstLine is empty.
    while (!child->canReadLine() && child->waitForReadyRead(-1)) {
    }
    firstLine = QString::fromUtf8(child->readLine()).trimmed();
    // The child may still be running (hold, save), and destroying the returned QProcess ends it.
    return child;
}

// The tool's folder with the upgrade program the build puts beside the tool, the place of the
// current database and a backup whose facility is "BACKUP".
struct RestoreFolder {
    RestoreFolder()
    {
        // The copy sits where TDataRestoreForm looks when given folder.path(). folder is declared
        // before target and backup, so the directory already exists when their paths are built.
        QFile::copy(QStringLiteral(VANTREL_PATH), folder.filePath(QStringLiteral("Vantrel.exe")));
        createClientDatabase(backup, QStringLiteral("BACKUP"));
    }

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    const QString backup = folder.filePath(QStringLiteral("backup.mdb"));
};

void addGuests(const QString& path, int count)
{
    // The recursive CTE yields 1..count, so count 3 adds OSPITE1 to OSPITE3. Each row's Commenti
    // is 200 hex characters, so 400 guests add about 80 KB.
    executeIn(path,
              QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO Ospite (Cognome, Nome, Commenti) SELECT 'OSPITE' || i, 'N', "
                             "hex(randomblob(100)) FROM n")
                  .arg(count));
}

QString integrityOf(const QString& path)
{
    return scalarIn(path, QStringLiteral("PRAGMA integrity_check")).toString();
}

void runDialog(QDialog& form, const QString& source, const QString& target)
{
    form.show();
    form.findChild<QLineEdit*>(QStringLiteral("edSource"))->setText(source);
    form.findChild<QLineEdit*>(QStringLiteral("edTarget"))->setText(target);
    QPushButton* run = form.findChild<QPushButton*>(QStringLiteral("btnRun"));
    // QVERIFY returns from this void helper on failure, so a disabled button is never clicked.
    QVERIFY(run->isEnabled());
    // click() blocks while any box is open; the MessageBoxCatcher created by the caller answers it
    // from its timer.
    run->click();
}

} // namespace

// Each slot builds its own temporary folder, so no test depends on another's files.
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
    void restoreOverAnInterruptedSave_data();
    void restoreOverAnInterruptedSave();
    void restoreRefusedWhileTheDatabaseIsOpenElsewhere();
    void staffProgramWaitsForARestore();
    void anotherConnectionLeavesTheWritersLock();
    void restoreOverAFileThatIsNoDatabase();
    void backupOfAnInterruptedSave();
    void backupKilledPartWay();
};

void TestBackupRestore::backupWritesACompactedCopy()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    const QString target = folder.filePath(QStringLiteral("copy.mdb"));
    createClientDatabase(source, QStringLiteral("HOTEL SOLE"));
    // The 400000-byte blob is dropped again, leaving free pages in the source. A compacting backup
    // therefore comes out smaller than its source.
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

    // Both an empty and a non-empty file count as existing; the hash check shows neither is
    // overwritten.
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
    // The Jet fixture is an Access file, not SQLite, and the refusal must come before any target
    // file is created.
    QVERIFY_THROWS_EXCEPTION(db::Error, DataBackup(access, target));
    QVERIFY(!QFile::exists(target));
}

void TestBackupRestore::backupDialogTwiceInOneMinute()
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createClientDatabase(database);
    // Backup names keep the minute and drop the seconds: 14:05:42 gives ..._20240131_1405.mdb. The
    // second form at 14:05:52 therefore proposes the same name.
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
    // The refused second run leaves its dialog open, while the successful first one closed with
    // Accepted.
    QVERIFY(second.isVisible());
    QCOMPARE(fileHash(expected), backup);

    QCOMPARE(catcher.boxes().size(), 2);
    QCOMPARE(catcher.boxes()[0].text, QStringLiteral("Backup del database effettuato con successo."));
    QCOMPARE(catcher.boxes()[0].icon, QMessageBox::Information);
    QCOMPARE(catcher.boxes()[0].title, title);
    // Error and success boxes alike show their words, never markup.
    for (const MessageBoxCatcher::Box& box : catcher.boxes())
        QCOMPARE(box.textFormat, Qt::PlainText);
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
    // 2048 bytes of 'x' are no SQLite database, so the restore fails at compaction. Neither the
    // target nor the ".~restore" work file may be left changed.
    writeFile(notADatabase, QByteArray(2048, 'x'));

    QVERIFY_THROWS_EXCEPTION(db::Error, DataRestore(notADatabase, target));
    QCOMPARE(fileHash(target), before);
    QVERIFY(!QFile::exists(target + ".~restore"));
}

void TestBackupRestore::restore_data()
{
    // An empty script means no Vantrel.exe at all. executable chooses between writeScript and a
    // plain file, and upgradeRan is whether the script got far enough to leave given.mdb.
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
    // Written without execute permission, the program cannot be started. Only the message's prefix
    // is fixed, because the rest comes from the failed start.
    QTest::newRow("upgrade program cannot start")
        << keepCopy + "exit 0" << false << true << "Impossibile avviare il programma di aggiornamento: " << false
        << false;
    const QString notRestored = QStringLiteral("Il database non è stato ripristinato: il programma di aggiornamento "
                                               "non ha accettato la copia del backup.\n\n");
    // The reason the script writes to standard error appears after the blank line exactly as
    // written, markup included.
    QTest::newRow("upgrade fails") << keepCopy + "echo 'Versione <b>9</b> non gestita' >&2\nexit 1" << true << true
                                   << notRestored + "Versione <b>9</b> non gestita" << false << true;
    QTest::newRow("upgrade fails silently")
        << keepCopy + "exit 3" << true << true
        << notRestored + "Il programma di aggiornamento è terminato con il codice 3 senza indicarne il motivo." << false
        << true;
    QTest::newRow("upgrade succeeds") << keepCopy + "exit 0" << true << true
                                      << "Ripristino del database effettuato con successo." << true << true;
    // kill -9 $$ ends the script's own shell, so the program stops without an exit code of its
    // own.
    QTest::newRow("upgrade killed") << keepCopy + "kill -9 $$" << true << true
                                    << notRestored +
                                           "Il programma di aggiornamento si è interrotto senza indicarne il motivo."
                                    << false << true;
    // %1 becomes the backup path in restore(). No upgrade runs, so given.mdb never appears.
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
    // Work files from earlier runs are planted so the test can check whether this run removes
    // them.
    writeFile(temp, "left over from an earlier run");
    writeFile(temp + ".~restore", "left over from a stopped run");
    // rw for owner and group, nothing for others; the restored file must end with exactly these
    // bits.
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
        // Only the "backup missing" row holds %1; replace leaves the other messages as they are.
        const QString expected = QString(message).replace(QStringLiteral("%1"), backup);
        if (expected.endsWith(QStringLiteral(": ")))
            QVERIFY2(catcher.boxes()[0].text.startsWith(expected), qPrintable(catcher.boxes()[0].text));
        else
            QCOMPARE(catcher.boxes()[0].text, expected);
        QCOMPARE(catcher.boxes()[0].title, title);
        QCOMPARE(catcher.boxes()[0].icon, restored ? QMessageBox::Information : QMessageBox::Critical);
    }
    // The dialog closes only after a successful restore.
    QCOMPARE(form.isVisible(), !restored);
    // The restored file keeps the access the client had to the database.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther;
    // Masking keeps just the owner, group and other bits, because QFile::permissions also reports
    // the current user's flags.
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

    // given.mdb holding BACKUP shows the upgrade program received the backup's content.
    QCOMPARE(QFile::exists(given), upgradeRan);
    if (upgradeRan)
        QCOMPARE(denominazioneIn(given), QStringLiteral("BACKUP"));
}

void TestBackupRestore::restoreThroughTheUpgradeProgram_data()
{
    QTest::addColumn<QString>("backupKind");
    QTest::addColumn<QString>("message");
    // An "older" backup lacks the CAMERE table and the CAMERE_OCCUPATE column, and the copied
    // upgrade program must add them back. A "foreign" one lacks Ospite and is rejected; %1 is the
    // target, so the reason names the target's .temp work copy.
    QTest::newRow("older client database") << "older" << "Ripristino del database effettuato con successo.";
    // The upgrade program's own reason, which it writes to its error output.
    QTest::newRow("foreign SQLite file")
        << "foreign"
        << "Il database non è stato ripristinato: il programma di aggiornamento non ha accettato la copia del "
           "backup.\n\nIl file \"%1.temp\" non è un database di ZOVAR Desktop.";
}

void TestBackupRestore::restoreThroughTheUpgradeProgram()
{
    QFETCH(QString, backupKind);
    QFETCH(QString, message);
    const bool restored = backupKind == u"older";
    const RestoreFolder files;
    const QString& target = files.target;
    const QString& backup = files.backup;
    createClientDatabase(target, QStringLiteral("CURRENT"));
    if (backupKind == u"older") {
        // After a successful restore both are expected back, empty, hence the counts of 0 below.
        executeIn(backup, QStringLiteral("DROP TABLE CAMERE"));
        executeIn(backup, QStringLiteral("ALTER TABLE Ospite DROP COLUMN CAMERE_OCCUPATE"));
    } else {
        executeIn(backup, QStringLiteral("DROP TABLE Ospite"));
    }
    const QByteArray targetBefore = fileHash(target);

    TDataRestoreForm form(files.folder.path());
    const Said said = runWithMouse(form, backup, target);

    QCOMPARE(said.text, message.arg(target));
    QCOMPARE(said.icon, restored ? QMessageBox::Information : QMessageBox::Critical);
    QCOMPARE(form.isVisible(), !restored);
    if (restored) {
        QCOMPARE(denominazioneIn(target), QStringLiteral("BACKUP"));
        QCOMPARE(scalarIn(target, QStringLiteral("SELECT COUNT(*) FROM CAMERE")).toInt(), 0);
        QCOMPARE(scalarIn(target, QStringLiteral("SELECT COUNT(CAMERE_OCCUPATE) FROM Ospite")).toInt(), 0);
    } else {
        QCOMPARE(fileHash(target), targetBefore);
    }
    // The .temp work copy is gone whether the upgrade accepted it or not.
    QVERIFY(!QFile::exists(target + QStringLiteral(".temp")));
}

void TestBackupRestore::restoreOverAnInterruptedSave_data()
{
    QTest::addColumn<QString>("journalMode");
    QTest::addColumn<QString>("leftBeside");
    // The empty mode still goes to the child as a third argument, which is not "wal", so it saves
    // with a rollback journal.
    QTest::newRow("rollback journal") << "" << "-journal";
    QTest::newRow("write-ahead log") << "wal" << "-wal";
}

void TestBackupRestore::restoreOverAnInterruptedSave()
{
    QFETCH(QString, journalMode);
    QFETCH(QString, leftBeside);
    const RestoreFolder files;
    const QString& target = files.target;
    const QString& backup = files.backup;
    createClientDatabase(target, QStringLiteral("CURRENT"));
    addGuests(target, 400);
    addGuests(backup, 3);

    // The staff program killed in the middle of a save.
    QString said;
    const auto writer = startChild({QStringLiteral("save"), target, journalMode}, said);
    QCOMPARE(said, QStringLiteral("saving"));
    // Killing the child while its transaction is open leaves a hot journal, or in WAL mode a -wal
    // file, beside the target.
    writer->kill();
    writer->waitForFinished(-1);
    // A non-empty leftover file shows the save really was cut off.
    QVERIFY(QFileInfo(target + leftBeside).size() > 0);

    TDataRestoreForm form(files.folder.path());
    const Said box = runWithMouse(form, backup, target);
    QCOMPARE(box.text, QStringLiteral("Ripristino del database effettuato con successo."));
    QVERIFY(!form.isVisible());

    // What the staff program finds at its next start: the backup, whole.
    QVERIFY(!QFile::exists(target + QStringLiteral("-journal")));
    QCOMPARE(integrityOf(target), QStringLiteral("ok"));
    QCOMPARE(denominazioneIn(target), QStringLiteral("BACKUP"));
    // The three guests come from the backup, not the 400 of the interrupted target. No Comune
    // ending in X means the child's unfinished change was not carried over.
    QCOMPARE(scalarIn(target, QStringLiteral("SELECT count(*) FROM Ospite")).toInt(), 3);
    QCOMPARE(scalarIn(target, QStringLiteral("SELECT count(*) FROM Comune WHERE Comune LIKE '%X'")).toInt(), 0);
}

void TestBackupRestore::restoreRefusedWhileTheDatabaseIsOpenElsewhere()
{
    const RestoreFolder files;
    const QString& target = files.target;
    const QString& backup = files.backup;
    createClientDatabase(target, QStringLiteral("CURRENT"));
    const QByteArray before = fileHash(target);

    // The staff program open on the database, doing nothing.
    QString said;
    // The child opens the target as the staff program does and keeps it open until its input ends.
    const auto staff = startChild({QStringLiteral("hold"), target}, said);
    QCOMPARE(said, QStringLiteral("open"));

    TDataRestoreForm form(files.folder.path());
    const Said refusal = runWithMouse(form, backup, target);
    QCOMPARE(refusal.text, QStringLiteral("Il database \"%1\" è aperto in un altro programma: chiudere ZOVAR Desktop "
                                          "su questo computer e sugli altri che lo usano, poi riprovare.")
                               .arg(target));
    QCOMPARE(refusal.icon, QMessageBox::Critical);
    QVERIFY(form.isVisible());
    QCOMPARE(fileHash(target), before);
    // A refusal happens before any work copy is made.
    QVERIFY(!QFile::exists(target + QStringLiteral(".temp")));

    // Once it has closed, the same restore goes through.
    staff->closeWriteChannel();
    QVERIFY(staff->waitForFinished(-1));
    QCOMPARE(pressRun(form).text, QStringLiteral("Ripristino del database effettuato con successo."));
    QCOMPARE(denominazioneIn(target), QStringLiteral("BACKUP"));
}

void TestBackupRestore::staffProgramWaitsForARestore()
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createClientDatabase(target);
    QString said;
    {
        // The claim lasts until the end of the block, and the child's open is refused with a
        // message naming the target. The child then exits, and the temporary QProcess is waited on
        // before it is destroyed.
        const auto restoring = db::FileUse::claimAlone(target);
        startChild({QStringLiteral("hold"), target}, said)->waitForFinished(-1);
        QCOMPARE(said, QStringLiteral("Il database \"%1\" è in corso di ripristino da parte del programma di "
                                      "amministrazione: riprovare al termine.")
                           .arg(target));
    }
    // Once the claim has ended the same open succeeds.
    const auto staff = startChild({QStringLiteral("hold"), target}, said);
    QCOMPARE(said, QStringLiteral("open"));
    staff->closeWriteChannel();
    staff->waitForFinished(-1);
}

void TestBackupRestore::anotherConnectionLeavesTheWritersLock()
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createClientDatabase(database, QStringLiteral("CURRENT"));
    db::Connection writer(QStringLiteral("Data Source=%1;").arg(database));
    writer.open();
    writer.beginTransaction();
    // The open transaction holds the write lock on the file.
    writer.execute(QStringLiteral("UPDATE Struttura SET Denominazione = 'WRITER'"));
    // A second connection of the same program opened and closed in the middle of the write.
    {
        db::Connection reader(QStringLiteral("Data Source=%1;").arg(database));
        // The reader is opened and closed while the writer's transaction is still open.
        reader.open();
    }
    QString said;
    startChild({QStringLiteral("write"), database}, said)->waitForFinished(-1);
    // The child's write must still be refused, so closing the second connection did not let go of
    // the writer's lock.
    QCOMPARE(said, QStringLiteral("database is locked"));
    writer.commit();
    QCOMPARE(denominazioneIn(database), QStringLiteral("WRITER"));
}

void TestBackupRestore::restoreOverAFileThatIsNoDatabase()
{
    const RestoreFolder files;
    const QString& target = files.target;
    const QString& backup = files.backup;
    // 8192 bytes of one repeated value are not an SQLite file, and a junk -journal is placed
    // beside them. The restore must still succeed and leave no journal behind.
    writeFile(target, QByteArray(8192, '\x5a'));
    writeFile(target + QStringLiteral("-journal"), QByteArray(4096, '\x01'));

    TDataRestoreForm form(files.folder.path());
    const Said said = runWithMouse(form, backup, target);

    QCOMPARE(said.text, QStringLiteral("Ripristino del database effettuato con successo."));
    QVERIFY(!QFile::exists(target + QStringLiteral("-journal")));
    QCOMPARE(integrityOf(target), QStringLiteral("ok"));
    QCOMPARE(denominazioneIn(target), QStringLiteral("BACKUP"));
}

void TestBackupRestore::backupOfAnInterruptedSave()
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    const QString backup = folder.filePath(QStringLiteral("backup.mdb"));
    createClientDatabase(database, QStringLiteral("HOTEL SOLE"));
    addGuests(database, 400);
    QString said;
    const auto writer = startChild({QStringLiteral("save"), database}, said);
    QCOMPARE(said, QStringLiteral("saving"));
    writer->kill();
    writer->waitForFinished(-1);
    // The child's transaction had rewritten every Cognome to HOTJOURNAL; the backup must show the
    // 400 OSPITE names from before it.
    QVERIFY(QFileInfo(database + QStringLiteral("-journal")).size() > 0);

    DataBackup(database, backup);

    // The copy holds the database as it was before the save that never ended.
    QCOMPARE(integrityOf(backup), QStringLiteral("ok"));
    QCOMPARE(scalarIn(backup, QStringLiteral("SELECT count(*) FROM Ospite WHERE Cognome LIKE 'OSPITE%'")).toInt(),
             400);
}

void TestBackupRestore::backupKilledPartWay()
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    createClientDatabase(database, QStringLiteral("HOTEL SOLE"));
    // 2000 guests with 200-character comments make the database far larger than the 64 KiB limit
    // below, so the copy is cut off partway.
    addGuests(database, 2000);
    const QDateTime now(QDate(2024, 1, 31), QTime(14, 5, 12));
    const QString backup = folder.filePath(QStringLiteral("OrvelDesktopBackup_20240131_1405.mdb"));

    // A backup that the system stops once it has written 64 KiB (SIGXFSZ ends it).
    QProcess killed;
    // The modifier runs in the child before the helper program starts, so the limits apply only to
    // the child. Writing past 65536 bytes raises SIGXFSZ, and the zero core limit keeps the signal
    // from leaving a core file.
    killed.setChildProcessModifier([] {
        const rlimit fileSize{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    });
    killed.start(QStringLiteral(DBA_CHILD_PATH), {QStringLiteral("backup"), database, backup});
    QVERIFY(killed.waitForFinished(-1));
    // Death by signal shows up as CrashExit rather than a normal exit code.
    QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
    // The stopped copy must leave nothing under the final backup name.
    QVERIFY(!QFile::exists(backup));

    // A second backup in the same minute, through the dialog.
    TDataBackupForm form(folder.path(), now.addSecs(30));
    QCOMPARE(pressRun(form).text, QStringLiteral("Backup del database effettuato con successo."));
    QCOMPARE(integrityOf(backup), QStringLiteral("ok"));
    QCOMPARE(denominazioneIn(backup), QStringLiteral("HOTEL SOLE"));
    QCOMPARE(scalarIn(backup, QStringLiteral("SELECT count(*) FROM Ospite")).toInt(), 2000);
    // Nothing of the stopped backup is left.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             QStringList({QStringLiteral("OrvelDesktop.mdb"), QStringLiteral("OrvelDesktopBackup_20240131_1405.mdb")}));
}

// QTEST_MAIN supplies main, creating the application object the dialogs and message boxes need.
QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
