// The C/59 dialog: the day and number it proposes, the number edit, the refusal of today and
// later days, and the counter, stored only after a print that did not fail.

#include "DesktopFixture.h"
#include "ModalWindows.h"
#include "WindowGrab.h"
#include "data/DeveloperMode.h"
#include "report/ui/PreviewDialog.h"
#include "reports/DMReports.h"
#include "sysutils/Clock.h"
#include "ui/DesktopApplication.h"
#include "ui/FReportC59.h"
#include "widgets/UpDown.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using sysutils::DateTime;

class ReportC59FormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnYesterdayAndTheNextNumber();
    void leavingTheNumberEdit_data();
    void leavingTheNumberEdit();
    void arrowsStepWithinTheRange();
    void todayAndLaterAreRefused_data();
    void todayAndLaterAreRefused();
    void printStoresTheNumberUsed_data();
    void printStoresTheNumberUsed();
    void failedPrintKeepsTheCounter();

private:
    // Reads the counter that the form proposes from; init sets it to 56, so the form proposes 57.
    int counter() { return fixture_->scalar("SELECT Valore FROM Contatore WHERE Nome = 'ReportC59Num'").toInt(); }
    void openForm();
    template <typename T> T* child(const char* name) { return form_->findChild<T*>(QLatin1StringView(name)); }
    void typeNumber(const QString& text);

    // The fixture is declared before the form, and cleanup also resets the form first, so the form
    // never outlives its database.
    std::unique_ptr<DesktopFixture> fixture_;
    std::unique_ptr<TReportC59Form> form_;
};

void ReportC59FormTest::init()
{
    // The clock is fixed, so "yesterday" and "today" in the tests below are always the same days.
    sysutils::setFixedNow(DateTime::fromDateAndTime(QDate(2014, 3, 10), QTime(9, 30)));
    fixture_ = std::make_unique<DesktopFixture>();
    // With the counter at 56, every test starts from a proposed number of 57.
    fixture_->direct().execute("UPDATE Contatore SET Valore = 56 WHERE Nome = 'ReportC59Num'");
    openForm();
}

void ReportC59FormTest::cleanup()
{
    // failedPrintKeepsTheCounter sets DeveloperMode, so it is switched back off here; the clock is
    // released too.
    form_.reset();
    fixture_.reset();
    DeveloperMode = false;
    sysutils::setFixedNow(std::nullopt);
}

void ReportC59FormTest::openForm()
{
    form_ = std::make_unique<TReportC59Form>();
    form_->show();
    form_->activateWindow();
    // Tab and Return are sent to the focused widget, so the form must be the active window before
    // any test types.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Types the text over the edit's content, then leaves the edit with Tab.
void ReportC59FormTest::typeNumber(const QString& text)
{
    auto* edit = child<QLineEdit>("edNumber");
    edit->setFocus();
    edit->selectAll();
    // Delete after select-all empties the edit, so the "nothing" row really leaves the edit empty.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    // If focus did not move away, whatever runs on leaving the edit was never triggered.
    QVERIFY(!edit->hasFocus());
}

void ReportC59FormTest::opensOnYesterdayAndTheNextNumber()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Report ISTAT C/59"));
    QCOMPARE(form_->size(), QSize(373, 131));
    // The proposed day is the day before the fixed clock, shown as day, month, year.
    QCOMPARE(child<QDateEdit>("dpDay")->date(), QDate(2014, 3, 9));
    QCOMPARE(child<QDateEdit>("dpDay")->text(), QStringLiteral("09/03/2014"));
    // 56 + 1: the form proposes the number after the stored counter.
    QCOMPARE(child<QLineEdit>("edNumber")->text(), QStringLiteral("57"));
    QCOMPARE(form_->Number(), 57);
    QVERIFY(child<QPushButton>("btPrint")->isDefault());
    SaveWindowGrab(form_.get(), QStringLiteral("TReportC59Form"));
}

void ReportC59FormTest::leavingTheNumberEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("number");
    // Only a whole number, leading blanks allowed, replaces the number. Any other text (letters,
    // nothing, digits followed by letters) keeps 57.
    QTest::newRow("a number") << "12" << 12;
    QTest::newRow("letters keep the number") << "abc" << 57;
    QTest::newRow("nothing keeps the number") << "" << 57;
    QTest::newRow("digits and letters") << "12a" << 57;
    QTest::newRow("leading blanks") << "  8" << 8;
    // Numbers are clamped to 0..100000: 250000 becomes 100000 and -3 becomes 0.
    QTest::newRow("above the range") << "250000" << 100000;
    QTest::newRow("below the range") << "-3" << 0;
}

void ReportC59FormTest::leavingTheNumberEdit()
{
    QFETCH(QString, typed);
    QFETCH(int, number);
    typeNumber(typed);
    QCOMPARE(form_->Number(), number);
    // After leaving, the edit is rewritten with the number actually kept, so "  8" becomes "8" and
    // "abc" becomes "57".
    QCOMPARE(child<QLineEdit>("edNumber")->text(), QString::number(number));
}

void ReportC59FormTest::arrowsStepWithinTheRange()
{
    auto* arrows = child<widgets::UpDown>("udNumber");
    // One click up from the proposed 57 gives 58.
    QTest::mouseClick(arrows->upButton(), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("edNumber")->text(), QStringLiteral("58"));
    // The arrows read what the edit shows.
    child<QLineEdit>("edNumber")->setText(QStringLiteral("100000"));
    QTest::mouseClick(arrows->upButton(), Qt::LeftButton);
    QCOMPARE(form_->Number(), 100000);
    child<QLineEdit>("edNumber")->setText(QStringLiteral("0"));
    QTest::mouseClick(arrows->downButton(), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("edNumber")->text(), QStringLiteral("0"));
    child<QLineEdit>("edNumber")->setText(QStringLiteral("abc"));
    // From text that is not a number, one step up gives 1, not a step from the last number kept.
    QTest::keyClick(child<QLineEdit>("edNumber"), Qt::Key_Up);
    QCOMPARE(child<QLineEdit>("edNumber")->text(), QStringLiteral("1"));
}

void ReportC59FormTest::todayAndLaterAreRefused_data()
{
    QTest::addColumn<QDate>("day");
    // Both days are on or after the fixed clock's date, so both must be refused.
    QTest::newRow("today") << QDate(2014, 3, 10);
    QTest::newRow("tomorrow") << QDate(2014, 3, 11);
}

void ReportC59FormTest::todayAndLaterAreRefused()
{
    QFETCH(QDate, day);
    // Any modal window that shows without an expectation is recorded and checked at the end.
    ModalWindows modals;
    child<QDateEdit>("dpDay")->setDate(day);
    QTest::mouseClick(child<QPushButton>("btPrint"), Qt::LeftButton);
    QCOMPARE(fixture_->answerer().errors,
             QStringList{"Sono consentite stampe solo per la giornata di ieri e quelle precedenti."});
    QVERIFY(form_->isVisible());
    QCOMPARE(child<QDateEdit>("dpDay")->date(), day);
    // A refused print leaves the counter at 56 and never creates the report module.
    QCOMPARE(counter(), 56);
    QVERIFY(!DesktopReportModule);
    // Pending events run first, so any window queued by the refusal would show up before the
    // check.
    QCoreApplication::processEvents();
    QCOMPARE(modals.unexpected(), QStringList());
}

void ReportC59FormTest::printStoresTheNumberUsed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // An empty text leaves the proposed 57 untouched.
    QTest::newRow("as proposed") << QString() << 57;
    QTest::newRow("typed by hand") << "12" << 12;
}

void ReportC59FormTest::printStoresTheNumberUsed()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    if (!typed.isEmpty()) {
        auto* edit = child<QLineEdit>("edNumber");
        edit->setFocus();
        edit->selectAll();
        // No Tab follows, so focus stays in the edit and the Return below is pressed from there.
        QTest::keyClicks(edit, typed);
    }
    ModalWindows modals;
    bool moduleDuringPrint = false;
    // The preview checks that the report module exists while the print runs, then accepts.
    modals.expect(Answer::with<report::PreviewDialog>([&](report::PreviewDialog* preview) {
        moduleDuringPrint = DesktopReportModule != nullptr;
        preview->accept();
    }));
    // Enter, the dialog's default button, straight from the edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(modals.allHandled());
    QVERIFY(moduleDuringPrint);
    // The report module is freed again once the print is over.
    QVERIFY(!DesktopReportModule);
    QCOMPARE(form_->result(), int(QDialog::Accepted));
    QVERIFY(!form_->isVisible());
    // The counter stores the number that was printed, not the number after it.
    QCOMPARE(counter(), stored);
    QVERIFY(fixture_->answerer().errors.isEmpty());

    openForm();
    // A reopened form proposes the stored number plus one: 12 gives 13.
    QCOMPARE(child<QLineEdit>("edNumber")->text(), QString::number(stored + 1));
}

void ReportC59FormTest::failedPrintKeepsTheCounter()
{
    // The second engine needs the facility row.
    fixture_->direct().execute("DELETE FROM Struttura");
    // Developer mode makes the print go through the engine that reads the facility row, so with
    // the rows deleted above the print fails.
    DeveloperMode = true;
    ModalWindows modals;
    QTest::mouseClick(child<QPushButton>("btPrint"), Qt::LeftButton);
    QCOMPARE(fixture_->answerer().errors, QStringList{"Impossibile ottenere i dati della struttura"});
    QVERIFY(form_->isVisible());
    QVERIFY(!DesktopReportModule);
    // A print that failed leaves the counter at 56.
    QCOMPARE(counter(), 56);
    QCoreApplication::processEvents();
    QCOMPARE(modals.unexpected(), QStringList());
}

DESKTOP_TEST_MAIN(ReportC59FormTest)
#include "tst_reportc59form.moc"
