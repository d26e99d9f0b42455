/*
 * Tests the program's start-up routine RunOrvelDesktop, with the application-data and documents
 * folders moved into a temporary folder through environment variables. Failing start-ups return 1
 * and report exactly one error box before any main window shows. A start on a new database returns
 * 0, and once the main window closes every global module pointer is null again. Guests of older
 * years are already loaded before the first navigation click. An exception that leaves an event
 * handler reaches the error box while the program goes on, and the application has its own icon
 * and Italian button texts. A RecordingAnswerer replaces the message boxes: init installs a fresh
 * one and cleanup removes it.
 */
#include "Dodovozor/DmScript.h"
#include "core/DatabaseLocation.h"
#include "data/DMSQL.h"
#include "data/DMShared.h"
#include "db/Connection.h"
#include "dbcreate/CreateDatabase.h"
#include "sysutils/Exception.h"
#include "ui/DesktopApplication.h"
#include "ui/DesktopStartup.h"
#include "ui/FMain.h"
#include "ui/UUI.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

// Records the error boxes instead of showing them.
class RecordingAnswerer : public MessageBoxAnswerer {
public:
    // Confirmations are always answered no, and information boxes are dropped.
    bool askConfirmation(const QString&) override { return false; }
    void showInformation(const QString&) override {}
    void showError(const QString& message) override
    {
        errors << message;
        // Records whether the main window was already visible when the error came, so a test can
        // require the error to come before any window.
        windowShown = MainForm && MainForm->isVisible();
    }
    QStringList errors;
    bool windowShown = false;
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { SetMessageBoxAnswerer(nullptr); }

    void failures_data();
    void failures();
    void runsAndFreesEverything();
    void olderGuestsAreReadBeforeAnyInput();
    void uncaughtFailureReachesTheErrorBox();
    void ownIconAndItalianButtons();

private:
    QTemporaryDir dir_;
    RecordingAnswerer answerer_;
};

void StartupTest::init()
{
    // dir_ is one temporary folder for the whole test object, so init removes its Orvel subfolder;
    // each test then starts with no database in it.
    answerer_ = RecordingAnswerer();
    SetMessageBoxAnswerer(&answerer_);
    // These variables point the program's application-data and documents folders inside the
    // temporary folder.
    qputenv("ORVEL_COMMON_APPDATA", dir_.path().toUtf8());
    qputenv("ORVEL_COMMON_DOCUMENTS", dir_.filePath(QStringLiteral("documents")).toUtf8());
    QDir(dir_.filePath(QStringLiteral("Orvel"))).removeRecursively();
}

void StartupTest::failures_data()
{
    QTest::addColumn<QByteArray>("appData");
    QTest::addColumn<QString>("message"); // %1: documents folder, %2: application-data folder, %3: program folder
    QTest::newRow("no database anywhere")
        << QByteArray()
        << "Il database \"OrvelDesktop.mdb\" non è stato trovato. È stato cercato in:\n"
           "- %2/Orvel/OrvelDesktop.mdb\n- %3/OrvelDesktop.mdb\n- %1/Tressalvio/Orvel/OrvelDesktop.mdb\n"
           "Per creare un nuovo database eseguire:\n%3/orvel-createdb \"%1/Tressalvio/Orvel/OrvelDesktop.mdb\"\n"
           "oppure ripristinare un backup con il programma di amministrazione OrvelDesktopDBA.";
    QTest::newRow("no application-data folder")
        << QByteArray("") << "Impossibile ottenere il percorso contenente il database";
}

void StartupTest::failures()
{
    QFETCH(QByteArray, appData);
    QFETCH(QString, message);
    // isNull, not isEmpty, tells the two rows apart.
    if (!appData.isNull())
        qputenv("ORVEL_COMMON_APPDATA", appData);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // A start-up that cannot find or locate its database returns 1 instead of entering the event
    // loop.
    QCOMPARE(RunOrvelDesktop(*app), 1);
    // The placeholders become real paths, so the message's list of searched places can be compared
    // exactly.
    const QString expected = QString(message)
                                 .replace("%1", dir_.filePath("documents"))
                                 .replace("%2", dir_.path())
                                 .replace("%3", QCoreApplication::applicationDirPath());
    QCOMPARE(answerer_.errors, QStringList{expected});
    QVERIFY(!answerer_.windowShown);
    // The application name is set even when start-up fails.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ZOVAR Desktop"));
    // A failed start leaves no global module behind.
    QVERIFY(!DesktopSQLModule && !MainForm && !DesktopSharedModule);
}

void StartupTest::runsAndFreesEverything()
{
    QDir().mkpath(dir_.filePath(QStringLiteral("Orvel")));
    // The database goes in the first place the program searches: the Orvel folder under
    // application data.
    dbcreate::createDatabase(dir_.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb")));
    bool allCreated = false;
    // A zero-delay timer fires only once RunOrvelDesktop's event loop runs, so the check sees the
    // running program. Closing the main window ends the loop and lets the call return.
    QTimer::singleShot(0, [&] {
        allCreated = DesktopSQLModule && MainForm && ScriptModule && DesktopSharedModule && MainForm->isVisible() &&
                     DesktopSQLModule->tblOspite.isActive();
        MainForm->close();
    });
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QCOMPARE(RunOrvelDesktop(*app), 0);
    QVERIFY(allCreated);
    QVERIFY(answerer_.errors.isEmpty());
    // After a normal run, every global module pointer is null again.
    QVERIFY(!DesktopSQLModule && !MainForm && !ScriptModule && !DesktopSharedModule);
}

// The window shows on the latest year's guests; the first click, on "Primo", already finds
// every guest, and goes to the first of them.
void StartupTest::olderGuestsAreReadBeforeAnyInput()
{
    QDir().mkpath(dir_.filePath(QStringLiteral("Orvel")));
    const QString file = dir_.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb"));
    // The second argument gives a database filled with guests; the checks below need some of them
    // outside the latest year.
    dbcreate::createDatabase(file, {dbcreate::builtInReferenceFolder(), 20000});
    db::Connection direct(core::ConnectionStringFor(file));
    direct.open();
    const int guests = direct.scalar(QStringLiteral("SELECT COUNT(*) FROM Ospite")).toInt();
    // The guest that "Primo" must reach first: ordered by year of arrival, then card number,
    // progressive and ID.
    const QVariant firstID = direct.scalar(QStringLiteral(
        "SELECT ID FROM Ospite ORDER BY YEAR(DataArrivo), NumeroScheda, ProgressivoScheda, ID LIMIT 1"));
    direct.close();
    int shownBeforeClick = 0;
    int heldAfterClick = 0;
    QVariant currentAfterClick;
    QTimer::singleShot(0, [&] {
        db::Query& guest = DesktopSQLModule->tblOspite;
        shownBeforeClick = guest.recordCount();
        const auto* toolbar = MainForm->findChild<QToolBar*>(QStringLiteral("tbrNavigation"));
        QTest::mouseClick(toolbar->widgetForAction(MainForm->findChild<QAction*>(QStringLiteral("acDataFirst"))),
                          Qt::LeftButton);
        heldAfterClick = guest.recordCount();
        // The ID is read only when the cursor is on record 0; otherwise the null QVariant makes
        // the comparison fail.
        currentAfterClick = guest.recNo() == 0 ? guest.fieldByName(QStringLiteral("ID")).value() : QVariant();
        MainForm->close();
    });
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QCOMPARE(RunOrvelDesktop(*app), 0);
    // Before the click only some guests are held; after it, all of them are, and the first is
    // current.
    QVERIFY(shownBeforeClick > 0 && shownBeforeClick < guests);
    QCOMPARE(heldAfterClick, guests);
    QCOMPARE(currentAfterClick, firstID);
    QVERIFY(answerer_.errors.isEmpty());
}

// A command whose failure nobody catches.
class FailingCommand : public QObject {
public:
    // Throws out of event(), so the exception leaves Qt's event delivery with nothing in the call
    // chain to catch it.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw sysutils::Exception(QStringLiteral("Il campo Stelle è obbligatorio"));
        return QObject::event(event);
    }
};

void StartupTest::uncaughtFailureReachesTheErrorBox()
{
    FailingCommand command;
    // Posting and processing the event makes the handler throw inside processEvents; the
    // application object must turn the exception into an error box.
    QCoreApplication::postEvent(&command, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(answerer_.errors, QStringList{"Il campo Stelle è obbligatorio"});
    // The program goes on.
    QCoreApplication::postEvent(&command, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(answerer_.errors.size(), 2);
}

void StartupTest::ownIconAndItalianButtons()
{
    // The icon must give a real 32-pixel image.
    QVERIFY(!QApplication::windowIcon().pixmap(32, 32).toImage().isNull());
    // Qt's own "Cancel" comes out in Italian, so Qt's Italian translations are loaded.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
}

int main(int argc, char** argv)
{
    // The tests run under the program's own application object instead of a plain QApplication.
    TDesktopApplication app(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
