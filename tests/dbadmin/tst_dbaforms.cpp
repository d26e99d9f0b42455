/*
 * Qt Test cases for the database-administration windows: the backup, restore and import forms
 * built by makeForm, and the main form with its commands. Each form is checked for its Italian
 * texts, its fixed size and how Run is enabled from the two path edits. File dialogs and modal
 * forms are driven by zero-delay timers, which fire inside the modal event loop that the triggered
 * action starts. Message boxes are captured by a MessageBoxCatcher made before the triggering
 * call. initTestCase sets ORVEL_COMMON_DOCUMENTS, which the import target depends on, and main
 * builds TDbaApplication before QTest::qExec so that every test runs under that application.
 */
#include "DbaTestSupport.h"
#include "dbadmin/DataBackupForm.h"
#include "dbadmin/DataImportForm.h"
#include "dbadmin/DataRestoreForm.h"
#include "dbadmin/DbaApplication.h"
#include "dbadmin/MainForm.h"
#include "sysutils/Exception.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Default folder for the backup and restore forms; dialogTexts expects both the backup form's
// paths and the restore form's target inside it.
const QString toolFolder = QStringLiteral("/opt/orvel");

// "backup" and "restore" pick those forms, and any other kind, "import" included, gives the import
// form, which takes no folder. The backup form gets a fixed timestamp, so its target name is
// predictable; the seconds do not appear in the name that dialogTexts expects.
std::unique_ptr<TPathsForm> makeForm(const QString& kind, const QString& folder = toolFolder)
{
    if (kind == u"backup")
        return std::make_unique<TDataBackupForm>(folder, QDateTime(QDate(2024, 1, 31), QTime(14, 5, 59)));
    if (kind == u"restore")
        return std::make_unique<TDataRestoreForm>(folder);
    return std::make_unique<TDataImportForm>();
}

// What answerFileDialog read from the dialog before answering it; all fields stay empty or false
// if no modal file dialog was found.
struct FileDialogSeen {
    QString title;
    QStringList filters;
    QString directory;
    QString selected;
    // True when the dialog's file mode was ExistingFile, so only a file that already exists can be
    // chosen.
    bool mustExist = false;
};

// Triggers a "..." action and answers the file dialog it opens: with chosen, or cancels.
FileDialogSeen answerFileDialog(QAction* action, const QString& chosen)
{
    FileDialogSeen seen;
    // trigger() below blocks inside the dialog's exec(), and this timer fires from that loop. So
    // the lambda sees the open dialog, and its reference captures stay valid because the function
    // does not return until trigger() does.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Read before selectFile, so selected is the dialog's own starting selection; value(0)
        // gives an empty string when nothing is selected.
        seen = {dialog->windowTitle(), dialog->nameFilters(), dialog->directory().absolutePath(),
                dialog->selectedFiles().value(0), dialog->fileMode() == QFileDialog::ExistingFile};
        if (chosen.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(chosen);
        // Called through QDialog, where accept is public; it is virtual, so the file dialog's own
        // accept still runs and takes the selected file.
        static_cast<QDialog*>(dialog)->accept();
    });
    action->trigger();
    return seen;
}

// Finds a descendant by object name. If it is missing, qFatal ends the whole run rather than
// failing one test, so a renamed widget stops every later test.
template <typename T> T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

} // namespace

class TestDbaForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogTexts_data();
    void dialogTexts();
    void fileDialogs_data();
    void fileDialogs();
    void fileDialogInItalianWithItsColumnsWhole();
    void runEnabling_data();
    void runEnabling();
    void importNeedsTheSharedDocumentsFolder();
    void mainWindowCommands();
    void mainWindowClosesOnEsc();
    void mainWindowOpensTheBackupDialog();
    void commandFailingBeforeItsDialog_data();
    void commandFailingBeforeItsDialog();
    void uncaughtFailureReachesTheErrorBox();
    void qtTextsInItalianAndOwnIcon();
};

void TestDbaForms::initTestCase()
{
    // Set before any test; the import form's target in dialogTexts is built under this folder.
    // importNeedsTheSharedDocumentsFolder blanks it and then puts this value back.
    qputenv("ORVEL_COMMON_DOCUMENTS", "/srv/docs");
}

void TestDbaForms::dialogTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("sourceLabel");
    QTest::addColumn<QString>("targetLabel");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");

    QTest::newRow("backup") << "backup"
                            << "Backup del database"
                            << "Seleziona il percorso del database ZOVAR da cui esportare i dati e il file in cui "
                               "memorizzare il backup. Premi \"Esegui\" per procedere."
                            << "Percorso del database di &origine"
                            << "Percorso del database di &destinazione"
                            << "/opt/orvel/OrvelDesktop.mdb"
                            << "/opt/orvel/OrvelDesktopBackup_20240131_1405.mdb";
    // Restore and import rows expect an empty source: those forms open with no source path chosen.
    QTest::newRow("restore") << "restore"
                             << "Ripristino database"
                             << "Seleziona il percorso del database ZOVAR in cui importare i dati precedentemente "
                                "salvati e il file di backup precedentemente generato da cui recuperarli. Premi "
                                "\"Esegui\" per procedere."
                             << "Percorso del database di &backup precedentemente salvato"
                             << "Percorso del database corrente di &destinazione ZOVAR"
                             << ""
                             << "/opt/orvel/OrvelDesktop.mdb";
    QTest::newRow("import") << "import"
                            << "Importazione dati da versione precedente"
                            << "Selezionare il percorso del database di partenza della versione precedente di ZOVAR e "
                               "il percorso del nuovo database."
                            << "Percorso del database di &origine"
                            << "Percorso del database di &destinazione"
                            << ""
                            << "/srv/docs/Tressalvio/Orvel/OrvelDesktop.mdb";
}

void TestDbaForms::dialogTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, info);
    QFETCH(QString, sourceLabel);
    QFETCH(QString, targetLabel);
    QFETCH(QString, source);
    QFETCH(QString, target);

    const auto form = makeForm(kind);
    form->show();
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(child<QLabel>(*form, "lblInfo")->text(), info);
    QCOMPARE(child<QLabel>(*form, "lblSource")->text(), sourceLabel);
    QCOMPARE(child<QLabel>(*form, "lblTarget")->text(), targetLabel);
    QCOMPARE(child<QLineEdit>(*form, "edSource")->text(), source);
    QCOMPARE(child<QLineEdit>(*form, "edTarget")->text(), target);

    auto* run = child<QPushButton>(*form, "btnRun");
    QCOMPARE(run->text(), QStringLiteral("&Esegui"));
    QCOMPARE(run->toolTip(), QStringLiteral("Esegui il processo di importazione dei dati"));
    QVERIFY(run->isDefault());
    QCOMPARE(child<QPushButton>(*form, "btnClose")->text(), QStringLiteral("C&hiudi"));
    auto* sourceSelect = child<QToolButton>(*form, "btnSourceSelect");
    auto* targetSelect = child<QToolButton>(*form, "btnTargetSelect");
    QCOMPARE(sourceSelect->text(), QStringLiteral("..."));
    QCOMPARE(sourceSelect->toolTip(), QStringLiteral("Seleziona il percorso del file database di origine"));
    QCOMPARE(targetSelect->text(), QStringLiteral("..."));
    QCOMPARE(targetSelect->toolTip(), QStringLiteral("Seleziona il file database in cui esportare i dati"));
    QVERIFY(sourceSelect->isEnabled() && targetSelect->isEnabled());
    // Equal minimum and maximum sizes mean the form cannot be resized.
    QCOMPARE(form->minimumSize(), form->maximumSize());

    // "C&hiudi" and Esc close without doing anything.
    child<QPushButton>(*form, "btnClose")->click();
    QVERIFY(!form->isVisible());
    // Close rejects the dialog; the same form is shown again to check that Esc also hides it.
    QCOMPARE(form->result(), int(QDialog::Rejected));
    form->show();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QVERIFY(!form->isVisible());
}

void TestDbaForms::fileDialogs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("mustExist");

    const QString backupSource = QStringLiteral("Seleziona il database da cui esportare i dati per il backup");
    const QString backupTarget = QStringLiteral("Selezionare il database in cui esportare il backup dei dati");
    QTest::newRow("backup source") << "backup"
                                   << "acSourceSelect" << backupSource << "OrvelDesktop.mdb" << true;
    QTest::newRow("backup target") << "backup"
                                   << "acTargetSelect" << backupTarget << "OrvelDesktopBackup_20240131_1405.mdb"
                                   << false;
    QTest::newRow("restore source") << "restore"
                                    << "acSourceSelect" << backupSource << "" << true;
    QTest::newRow("restore target") << "restore"
                                    << "acTargetSelect" << backupTarget << "OrvelDesktop.mdb" << false;
    QTest::newRow("import source") << "import"
                                   << "acSourceSelect"
                                   << "Seleziona il database di origine per l'importazione dei dati"
                                   << "" << true;
}

void TestDbaForms::fileDialogs()
{
    QFETCH(QString, kind);
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, start);
    QFETCH(bool, mustExist);

    // A temporary folder gives the forms a real directory, so the dialog's starting directory and
    // selection can be compared against it.
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("chosen.mdb"));
    // The chosen file must exist, because source dialogs open in ExistingFile mode and would not
    // accept a missing file.
    writeFile(chosen, "x");
    const auto form = makeForm(kind, folder.path());
    form->show();
    auto* select = child<QAction>(*form, action.toUtf8().constData());
    auto* edit = child<QLineEdit>(*form, action == u"acSourceSelect" ? "edSource" : "edTarget");
    const QString before = edit->text();

    // Cancelling first proves that a rejected dialog leaves the edit's text untouched.
    const FileDialogSeen first = answerFileDialog(select, QString());
    QCOMPARE(first.title, title);
    QCOMPARE(first.filters, QStringList(QStringLiteral("File database ZOVAR (*.mdb)")));
    QCOMPARE(first.mustExist, mustExist);
    // The import form takes no folder, so its starting directory and selection are not checked.
    if (kind != u"import") {
        QCOMPARE(first.directory, folder.path());
        // start is a name relative to the folder; empty means the dialog opens with nothing
        // selected.
        QCOMPARE(first.selected, start.isEmpty() ? QString() : folder.filePath(start));
    }
    QCOMPARE(edit->text(), before);

    answerFileDialog(select, chosen);
    QCOMPARE(edit->text(), chosen);
    // Reopened after a choice, the dialog starts on the path now in the edit.
    const FileDialogSeen again = answerFileDialog(select, QString());
    QCOMPARE(again.selected, chosen);
    QCOMPARE(edit->text(), chosen);
}

void TestDbaForms::fileDialogInItalianWithItsColumnsWhole()
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    // A non-empty file, so its row has real size and date texts to measure.
    writeFile(database, QByteArray(3000, 'x'));
    // The backup source dialog preselects OrvelDesktop.mdb in the given folder, so it opens where
    // this file sits.
    TDataBackupForm form(folder.path(), QDateTime(QDate(2024, 1, 31), QTime(14, 5)));
    form.show();
    QString modified;
    QStringList cut;
    bool scrollsSideways = true;
    bool withinTheScreen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Detail mode switches to the tree view with columns; the named children belong to the
        // widget-based file dialog.
        QTest::mouseClick(child<QToolButton>(*dialog, "detailModeButton"), Qt::LeftButton);
        auto* details = child<QTreeView>(*dialog, "treeView");
        auto* files = dialog->findChild<QFileSystemModel*>();
        // The spy is made before rowCount is checked, so a directory load that ends in between is
        // still seen.
        QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
        // Column 3 of a QFileSystemModel is the date-modified column.
        const QModelIndex file = files->index(database, 3);
        if (details->model()->rowCount(details->rootIndex()) == 0)
            loaded.wait();
        QCoreApplication::processEvents();
        // Mapped through the dialog's proxy model so that modified is the text in the view's own
        // model, not the source model's.
        modified = dialog->proxyModel()->mapFromSource(file).data().toString();
        QHeaderView* header = details->header();
        const QAbstractItemModel* shown = details->model();
        // Starts at column 1: the name column is left out of the check.
        for (int column = 1; column < header->count(); ++column) {
            QStringList texts = {shown->headerData(column, Qt::Horizontal).toString()};
            for (int row = 0; row < shown->rowCount(details->rootIndex()); ++row)
                texts << shown->index(row, column, details->rootIndex()).data().toString();
            for (const QString& text : texts) {
                // A text counts as cut when its pixel width reaches or passes its section's width;
                // equal widths count as cut.
                if (header->sectionSize(column) <= details->fontMetrics().horizontalAdvance(text))
                    cut << text;
            }
        }
        auto* places = child<QListView>(*dialog, "sidebar");
        for (int row = 0; row < places->model()->rowCount(); ++row) {
            const QString place = places->model()->index(row, 0).data().toString();
            // A sidebar entry is cut if its rectangle runs past the viewport or if the viewport is
            // narrower than its text plus its icon.
            if (places->visualRect(places->model()->index(row, 0)).right() >= places->viewport()->width() ||
                places->viewport()->width() < places->fontMetrics().horizontalAdvance(place) + places->iconSize().width())
                cut << place;
        }
        // A positive scrollbar maximum means the columns together are wider than the view.
        scrollsSideways = details->horizontalScrollBar()->maximum() > 0;
        withinTheScreen = dialog->screen()->availableGeometry().contains(dialog->frameGeometry());
        // A picture of the dialog is saved next to the test executable, for inspection after the
        // run.
        dialog->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/file-dialog.png"));
        dialog->reject();
    });
    // Blocks until the timer's lambda rejects the dialog; only then are the captured values read
    // below.
    child<QAction>(form, "acSourceSelect")->trigger();
    // The dates in Italian, as a receptionist writes them; every column shows its caption and
    // its texts whole, with no sideways scrolling, and the dialog fits the screen.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")).match(modified).hasMatch(),
             qPrintable(modified));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    QVERIFY(!scrollsSideways);
    QVERIFY(withinTheScreen);
}

void TestDbaForms::runEnabling_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("enabled");

    // Five rows per kind. Whitespace-only paths enable Run only for import; for backup and restore
    // a blank path counts as missing.
    for (const QString& kind : {QStringLiteral("backup"), QStringLiteral("restore"), QStringLiteral("import")}) {
        const QByteArray name = kind.toUtf8();
        const bool blanksCount = kind == u"import";
        QTest::addRow("%s: both paths", name.data()) << kind << "a.mdb"
                                                     << "b.mdb" << true;
        QTest::addRow("%s: no source", name.data()) << kind << ""
                                                    << "b.mdb" << false;
        QTest::addRow("%s: no target", name.data()) << kind << "a.mdb"
                                                    << "" << false;
        QTest::addRow("%s: blank source", name.data()) << kind << "   "
                                                       << "b.mdb" << blanksCount;
        QTest::addRow("%s: blank target", name.data()) << kind << "a.mdb"
                                                       << " " << blanksCount;
    }
}

void TestDbaForms::runEnabling()
{
    QFETCH(QString, kind);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, enabled);

    const auto form = makeForm(kind);
    child<QLineEdit>(*form, "edSource")->setText(source);
    child<QLineEdit>(*form, "edTarget")->setText(target);
    // The button and the action it runs must agree on being enabled.
    QCOMPARE(child<QPushButton>(*form, "btnRun")->isEnabled(), enabled);
    QCOMPARE(child<QAction>(*form, "acProcessRun")->isEnabled(), enabled);
    // The select button stays enabled whatever the paths hold.
    QVERIFY(child<QToolButton>(*form, "btnSourceSelect")->isEnabled());
}

void TestDbaForms::importNeedsTheSharedDocumentsFolder()
{
    // Blanked for this test only, so the shared documents folder cannot be found.
    qputenv("ORVEL_COMMON_DOCUMENTS", "");
    TMainForm main;
    main.show();
    MessageBoxCatcher catcher;
    child<QAction>(main, "acDataImport")->trigger();
    // Restored straight after the trigger and before any QCOMPARE, which returns early on failure
    // and would otherwise leave the variable blank for later tests.
    qputenv("ORVEL_COMMON_DOCUMENTS", "/srv/docs");

    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(catcher.boxes()[0].text, QStringLiteral("Impossibile ottenere il percorso contenente il database"));
    QCOMPARE(catcher.boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(catcher.boxes()[0].title, QStringLiteral("ZOVAR Desktop - Amministrazione DB"));
    // The failure shows a box but leaves the main window open.
    QVERIFY(main.isVisible());
}

void TestDbaForms::mainWindowCommands()
{
    TMainForm main;
    main.show();
    QCOMPARE(main.windowTitle(), QStringLiteral("ZOVAR Desktop - Amministrazione DB"));
    QCOMPARE(child<QLabel>(main, "lblInfo")->text(),
             QStringLiteral("Seleziona l'operazione da eseguire sul database del software ZOVAR tra quelle elencate."));
    QCOMPARE(main.minimumSize(), main.maximumSize());
    // Without the maximize hint the fixed-size window offers no maximize button.
    QVERIFY(!(main.windowFlags() & Qt::WindowMaximizeButtonHint));

    struct Command {
        const char* button;
        const char* action;
        QString text;
        QString hint;
        bool image;
    };
    // Listed in the order the buttons must appear from top to bottom.
    const Command commands[] = {
        {"btnDataImport", "acDataImport", "&Importa dati da versione precedente",
         "Importa dati da versione precedente|Importa i dati dal database di una versione precedente di "
         "ZOVAR",
         true},
        {"btnDataBackup", "acDataBackup", "&Backup del database",
         "Backup del database|Salva i dati del database in una copia di backup", true},
        {"btnDataRestore", "acDataRestore", "&Ripristino del database",
         "Ripristina database da backup|Ripristina i dati da un backup del database", true},
        {"btnAppClose", "acAppClose", "&Esci",
         "Esce dall'applicazione|Chiude la finestra principale del programma ed esce", false},
    };
    // -1 lets the first button pass any top of zero or more.
    int previousTop = -1;
    for (const Command& command : commands) {
        auto* action = child<QAction>(main, command.action);
        auto* button = child<QPushButton>(main, command.button);
        QCOMPARE(action->text(), command.text);
        QCOMPARE(action->toolTip(), command.hint);
        QCOMPARE(button->text(), command.text);
        // The balloon: the part before "|" as its title, the rest as its text.
        const QStringList parts = command.hint.split(u'|');
        // The balloon holds the HTML-escaped title in bold, a line break and then the escaped
        // text.
        QCOMPARE(button->toolTip(),
                 QStringLiteral("<b>%1</b><br>%2").arg(parts[0].toHtmlEscaped(), parts[1].toHtmlEscaped()));
        QCOMPARE(!button->icon().isNull(), command.image);
        if (command.image)
            QCOMPARE(button->iconSize(), QSize(64, 64));
        // Import, backup, restore from the top down; "&Esci" below them.
        QVERIFY(button->geometry().top() > previousTop);
        previousTop = button->geometry().top();
    }

    // "&Esci" hides the main window.
    child<QPushButton>(main, "btnAppClose")->click();
    QVERIFY(!main.isVisible());
}

void TestDbaForms::mainWindowClosesOnEsc()
{
    TMainForm main;
    main.show();
    QTest::keyClick(&main, Qt::Key_Escape);
    QVERIFY(!main.isVisible());
}

void TestDbaForms::mainWindowOpensTheBackupDialog()
{
    TMainForm main;
    main.show();
    QString opened;
    QRect openedAt;
    // Closes whatever modal window opened but records only a backup form's title and geometry; any
    // other form leaves opened empty, and the comparison below fails.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (qobject_cast<TDataBackupForm*>(modal)) {
            opened = modal->windowTitle();
            openedAt = modal->geometry();
        }
        modal->close();
    });
    child<QAction>(main, "acDataBackup")->trigger();
    QCOMPARE(opened, QStringLiteral("Backup del database"));
    // The backup form must be centred over the main window to within 40 pixels of Manhattan
    // distance.
    QVERIFY((openedAt.center() - main.geometry().center()).manhattanLength() < 40);
}

void TestDbaForms::commandFailingBeforeItsDialog_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("folder");
    // Each folder holds one of the characters |, ", < or >, and the command must fail with a path
    // error before its form opens.
    QTest::newRow("backup, bar") << "acDataBackup"
                                 << "/opt/orvel|2";
    QTest::newRow("backup, quote") << "acDataBackup"
                                   << "/opt/\"orvel\"";
    QTest::newRow("restore, less-than") << "acDataRestore"
                                        << "/opt/<orvel";
    QTest::newRow("restore, greater-than") << "acDataRestore"
                                           << "/opt/orvel>";
}

void TestDbaForms::commandFailingBeforeItsDialog()
{
    QFETCH(QString, action);
    QFETCH(QString, folder);
    // The main form takes the folder that its backup and restore commands use.
    TMainForm main(folder);
    main.show();
    MessageBoxCatcher catcher;
    // Action names are plain ASCII, so toLatin1 gives the object name unchanged.
    child<QAction>(main, action.toLatin1().constData())->trigger();

    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(catcher.boxes()[0].text, QStringLiteral("Invalid characters in path"));
    QCOMPARE(catcher.boxes()[0].icon, QMessageBox::Critical);
    QVERIFY(main.isVisible());
}

// A command whose failure nobody catches.
class FailingCommand : public QObject {
public:
    bool event(QEvent* event) override
    {
        // Only a QEvent::User event throws; every other event goes to the base class.
        if (event->type() == QEvent::User)
            throw sysutils::Exception(QStringLiteral("Programma di aggiornamento non trovato"));
        return QObject::event(event);
    }
};

// Two rounds: the error box must also appear for a second failure, so the handling keeps working
// after the first one.
void TestDbaForms::uncaughtFailureReachesTheErrorBox()
{
    FailingCommand command;
    for (int round = 1; round <= 2; ++round) {
        MessageBoxCatcher catcher;
        // Posted and then dispatched by processEvents, so the exception leaves an event handler
        // inside Qt's dispatch, not a direct call in the test.
        QCoreApplication::postEvent(&command, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(catcher.boxes().size(), 1);
        QCOMPARE(catcher.boxes()[0].text, QStringLiteral("Programma di aggiornamento non trovato"));
        QCOMPARE(catcher.boxes()[0].title, QStringLiteral("ZOVAR Desktop - Amministrazione DB"));
        // wholeCaption is the flag that MessageBoxCatcher records for this box.
        QVERIFY(catcher.boxes()[0].wholeCaption);
    }
}

void TestDbaForms::qtTextsInItalianAndOwnIcon()
{
    // The box is built with no parent and no form of the program, so its Italian button texts come
    // from the application alone.
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sì"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Annulla"));
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    // Forces the widget-based dialog, whose child "fileNameLabel" exists to be read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(child<QLabel>(dialog, "fileNameLabel")->text(), QStringLiteral("&Nome del file:"));
    QVERIFY(!QApplication::windowIcon().isNull());
    // The icon must also render to a non-null 32 by 32 image, not just be set.
    QVERIFY(!QApplication::windowIcon().pixmap(32, 32).toImage().isNull());
}

int main(int argc, char** argv)
{
    // The application is built before the test object, so every test, including the Qt text and
    // icon checks, runs under it.
    TDbaApplication application(argc, argv);
    TestDbaForms test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dbaforms.moc"
