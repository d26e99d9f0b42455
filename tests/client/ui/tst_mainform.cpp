/*
 * Tests the main window built over a DesktopFixture: its frame and menus, which tabs and buttons
 * the desktop ini switches on, the developer command-line switch, the date and time formats set
 * when the form is created, its first height against the screen's work area, the actions enabled
 * as the guest table changes state, record navigation, the exit question while editing, and the
 * modal dialog each command opens. Each test builds its own fixture and form. cleanup empties the
 * desktop ini, so switches written by one data row never reach the next test.
 */
#include "DesktopFixture.h"
#include "ModalWindows.h"
#include "WindowGrab.h"
#include "data/DeveloperMode.h"
#include "reports/DMReports.h"
#include "sysutils/DateTimeText.h"
#include "ui/DMResources.h"
#include "ui/DesktopApplication.h"
#include "ui/FAbout.h"
#include "ui/FMain.h"
#include "ui/FOwnerForm.h"

#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { WriteDesktopIni(QByteArray()); }

    void frame();
    void featureSwitches_data();
    void featureSwitches();
    void developerSwitch_data();
    void developerSwitch();
    void processFormats();
    void opensAsHighAsTheWorkArea();
    void enablingFollowsTheGuestRow();
    void navigation();
    void closingWhileEditingAsks_data();
    void closingWhileEditingAsks();
    void commandsOpenTheirDialogs_data();
    void commandsOpenTheirDialogs();
};

void MainFormTest::frame()
{
    DesktopFixture fixture(3);
    TMainForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("ZOVAR Desktop"));
    // The frame offers no maximize button.
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.font().family(), QStringLiteral("Segoe UI"));
    auto* pages = form.findChild<QTabWidget*>("pcGuests");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tsDetail"));
    // The four tabs in order, with the detail page current when the form opens.
    const QStringList titles = {pages->tabText(0), pages->tabText(1), pages->tabText(2), pages->tabText(3)};
    QCOMPARE(titles, (QStringList{"&Dettaglio", "&Elenco", "Camere", "Prezzi"}));
    // The report button offers its menu: the C/59 form, a separator, the receipts.
    auto* report = form.findChild<QToolButton*>("btReport");
    QVERIFY(!report->isHidden());
    QStringList menu;
    // Separators are shown as "-" so the menu can be compared as one list.
    for (const QAction* item : report->menu()->actions())
        menu << (item->isSeparator() ? QStringLiteral("-") : item->text());
    QCOMPARE(menu, (QStringList{"Modello ISTAT C/59", "-", "Ricevute"}));
    QCOMPARE(form.findChild<QAction*>("acAppAbout")->statusTip(),
             QStringLiteral("Visualizza informazioni sul programma"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Idle runs before the grab.
    Idle();
    SaveWindowGrab(&form, QStringLiteral("main-window"));
}

void MainFormTest::featureSwitches_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("prices");
    QTest::addColumn<bool>("roomSend");
    QTest::newRow("no file") << QByteArray() << false << false;
    QTest::newRow("prices on") << QByteArray("[Features]\nPREZZI=1\n") << true << false;
    // Values are read as numbers, and both 0x and $ prefixes count as hexadecimal: 0x10 is 16,
    // which is not zero, so it switches on, and $1 is 1.
    QTest::newRow("hexadecimal") << QByteArray("[Features]\nPREZZI=0x10\nINVIO_CAMERE=$1\n") << true << true;
    // Words such as yes or true are not numbers and leave the switch off, as do zero, a misspelled
    // section, or bytes that do not form a valid line.
    QTest::newRow("word yes") << QByteArray("[Features]\nPREZZI=yes\nINVIO_CAMERE=true\n") << false << false;
    QTest::newRow("zero") << QByteArray("[Features]\nPREZZI=0\nINVIO_CAMERE=1\n") << false << true;
    QTest::newRow("other section") << QByteArray("[Feature]\nPREZZI=1\n") << false << false;
    QTest::newRow("any bytes") << QByteArray("\xff\xfe\x00[Features\x01\nPREZZI=\xc3\n", 22) << false << false;
}

void MainFormTest::featureSwitches()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, prices);
    QFETCH(bool, roomSend);
    DesktopFixture fixture;
    // The ini is written before the form is created, because the form reads the switches when it
    // is built.
    WriteDesktopIni(ini);
    TMainForm form;
    auto* pages = form.findChild<QTabWidget*>("pcGuests");
    QCOMPARE(pages->isTabVisible(pages->indexOf(form.findChild<QWidget*>("tsPrezzi"))), prices);
    QCOMPARE(!form.findChild<QToolButton*>("BtnInviaCamere")->isHidden(), roomSend);
    // The price list is opened, and its single row written, only for the visible page.
    QCOMPARE(fixture.module().tblPrezzi.isActive(), prices);
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM PREZZI").toInt(), prices ? 1 : 0);
    if (prices)
        QCOMPARE(fixture.scalar("SELECT ID FROM PREZZI").toInt(), 1);
}

void MainFormTest::developerSwitch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("developer");
    QTest::newRow("none") << QStringList{"OrvelDesktop"} << false;
    // Only a second argument that is exactly "dev" turns the mode on: case counts, blanks are not
    // trimmed, and "dev" in a later position is ignored.
    QTest::newRow("dev") << QStringList{"OrvelDesktop", "dev"} << true;
    QTest::newRow("dev and more") << QStringList{"OrvelDesktop", "dev", "DEBUG"} << true;
    QTest::newRow("capitals") << QStringList{"OrvelDesktop", "DEV"} << false;
    QTest::newRow("second argument") << QStringList{"OrvelDesktop", "DEBUG", "dev"} << false;
    QTest::newRow("with a blank") << QStringList{"OrvelDesktop", "dev "} << false;
}

void MainFormTest::developerSwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, developer);
    QCOMPARE(IsDeveloperModeCommandLine(arguments), developer);
}

void MainFormTest::processFormats()
{
    DesktopFixture fixture;
    // The settings set here are overwritten when the form is created. The checks below expect
    // dd/MM/yyyy, '.' as the time separator and Italian long dates, e.g. "21/03/2014 9.05.07" and
    // "venerdì 21 marzo 2014".
    sysutils::setFormatSettings({QChar(u'-'), "yyyy-MM-dd", "d", QChar(u':'), "hh:nn", "hh:nn:ss"});
    TMainForm form;
    const auto moment = sysutils::DateTime::fromDateAndTime(QDate(2014, 3, 21), QTime(9, 5, 7));
    QCOMPARE(sysutils::dateTimeToStr(moment), QStringLiteral("21/03/2014 9.05.07"));
    QCOMPARE(sysutils::formatDateTime(QStringLiteral("ddddd t"), moment), QStringLiteral("21/03/2014 9.05"));
    QCOMPARE(sysutils::formatDateTime(QStringLiteral("dddddd"), moment), QStringLiteral("venerdì 21 marzo 2014"));
    // Without the "dev" argument the developer mode stays off.
    QVERIFY(!DeveloperMode);
}

void MainFormTest::opensAsHighAsTheWorkArea()
{
    DesktopFixture fixture;
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Run on a screen taller than the window and, registered a second time, on a lower one.
    const QRect workArea = form.screen()->availableGeometry();
    const int decorations = form.frameGeometry().height() - form.height();
    // The client height is the smaller of 716 and the work area less the frame's decorations.
    // Example: with a 700-pixel work area and 30 of decorations it is 670; with 1040 it is 716.
    QCOMPARE(form.height(), std::min(716, workArea.height() - decorations));
    QVERIFY(workArea.contains(form.frameGeometry()));
    QVERIFY(form.width() >= 570);
    // The content scrolls on the lower screen.
    QCOMPARE(form.findChild<QScrollArea*>("sbClient")->verticalScrollBar()->maximum() > 0, form.height() < 716);
    // The name carries the work area height, so runs on different screens keep separate images.
    SaveWindowGrab(&form, QStringLiteral("main-window-screen-%1").arg(workArea.height()));
}

void MainFormTest::enablingFollowsTheGuestRow()
{
    DesktopFixture fixture;
    TMainForm form;
    Idle();
    const auto enabled = [&form](const char* name) { return form.findChild<QAction*>(name)->isEnabled(); };
    auto* pages = form.findChild<QTabWidget*>("pcGuests");
    const int list = pages->indexOf(form.findChild<QWidget*>("tsList"));
    // No guest at all: no navigation, the rest available.
    QVERIFY(!enabled("acDataFirst") && !enabled("acDataLast"));
    QVERIFY(enabled("acOwnerEdit") && enabled("acAppAbout") && enabled("acAppExit"));
    QVERIFY(pages->isTabVisible(list));

    db::Query& guests = fixture.module().tblOspite;
    // Appending a guest puts the table in insert mode, which turns off the owner edit, transfer
    // and navigation and hides and disables the list tab. About and Exit stay on.
    guests.append();
    Idle();
    QVERIFY(!enabled("acOwnerEdit") && !enabled("acDataTransfer") && !enabled("acDataFirst"));
    QVERIFY(enabled("acAppAbout") && enabled("acAppExit"));
    QVERIFY(!pages->isTabVisible(list) && !pages->isTabEnabled(list));
    SaveWindowGrab(&form, QStringLiteral("main-window-editing"));
    // Cancelling the insert restores the owner edit and the list tab.
    guests.cancel();
    Idle();
    QVERIFY(enabled("acOwnerEdit") && pages->isTabVisible(list) && pages->isTabEnabled(list));
}

void MainFormTest::navigation()
{
    DesktopFixture fixture(5);
    TMainForm form;
    db::Query& guests = fixture.module().tblOspite;
    // recNo is zero-based, so the form opens on the last of five rows.
    QCOMPARE(guests.recNo(), 4);
    Idle();
    form.findChild<QAction*>("acDataFirst")->trigger();
    QCOMPARE(guests.recNo(), 0);
    form.findChild<QAction*>("acDataNext")->trigger();
    QCOMPARE(guests.recNo(), 1);
    form.findChild<QAction*>("acDataPrior")->trigger();
    // The second Prior from row 0 leaves the position at 0 rather than moving below the first row.
    form.findChild<QAction*>("acDataPrior")->trigger();
    QCOMPARE(guests.recNo(), 0);
    form.findChild<QAction*>("acDataLast")->trigger();
    QCOMPARE(guests.recNo(), 4);
    // While a card is edited the navigation does nothing, even if triggered.
    guests.edit();
    form.findChild<QAction*>("acDataFirst")->trigger();
    QCOMPARE(guests.recNo(), 4);
    QCOMPARE(guests.state(), db::DataSetState::Edit);
}

void MainFormTest::closingWhileEditingAsks_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("consent");
    QTest::addColumn<bool>("closed");
    QTest::newRow("not editing") << false << false << true;
    QTest::newRow("editing, stay") << true << false << false;
    QTest::newRow("editing, leave") << true << true << true;
}

void MainFormTest::closingWhileEditingAsks()
{
    QFETCH(bool, editing);
    QFETCH(bool, consent);
    QFETCH(bool, closed);
    DesktopFixture fixture(2);
    // Sets the answer the fixture gives to the exit question.
    fixture.answerer().consent = consent;
    TMainForm form;
    form.show();
    if (editing)
        fixture.module().tblOspite.edit();
    Idle();
    form.findChild<QAction*>("acAppExit")->trigger();
    QCOMPARE(!form.isVisible(), closed);
    // The question is asked only while a guest is being edited, and its text contains a CRLF line
    // break.
    QCOMPARE(fixture.answerer().questions,
             editing ? QStringList{"Stai inserendo o modificando i dati di un ospite:\r\nVuoi uscire senza salvare "
                                   "le modifiche?"}
                     : QStringList{});
    // Refusing to leave keeps the guest in Edit.
    if (editing && !consent)
        QCOMPARE(fixture.module().tblOspite.state(), db::DataSetState::Edit);
}

void MainFormTest::commandsOpenTheirDialogs_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::newRow("about") << "acAppAbout"
                           << "TAboutForm";
    QTest::newRow("facility") << "acOwnerEdit"
                              << "TOwnerForm";
    QTest::newRow("C/59") << "acReportC59"
                          << "TReportC59Form";
    QTest::newRow("receipts") << "Ricevute1"
                              << "TListaRicevuteForm";
    QTest::newRow("send or export") << "acDataTransfer"
                                    << "TTransferForm";
}

void MainFormTest::commandsOpenTheirDialogs()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    DesktopFixture fixture;
    TMainForm form;
    form.show();
    Idle();
    QString shown;
    bool reportModule = false;
    ModalWindows windows;
    // Records the class name of the modal window that opens and whether DesktopReportModule exists
    // while it is open, then closes it.
    windows.expect(Answer::close([&](QWidget* modal) {
        shown = modal->metaObject()->className();
        reportModule = DesktopReportModule != nullptr;
    }));
    form.findChild<QAction*>(action)->trigger();
    QCOMPARE(shown, window);
    // No modal window remains once trigger returns.
    QVERIFY(!QApplication::activeModalWidget());
    // The receipts list keeps the report module while it is open, and frees it after.
    QCOMPARE(reportModule, action == u"Ricevute1");
    QVERIFY(!DesktopReportModule);
    // tblStruttura is back in Browse after every dialog, including the owner form that edits it.
    QCOMPARE(fixture.module().tblStruttura.state(), db::DataSetState::Browse);
}

DESKTOP_TEST_MAIN(MainFormTest)
#include "tst_mainform.moc"
