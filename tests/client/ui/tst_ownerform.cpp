/*
 * Tests the facility dialog TOwnerForm: creating it puts tblStruttura in Edit, and "Salva",
 * reached by Enter on any edit through the default button, posts the typed fields to Struttura.
 * The checks on stars and district refuse with one message each, leaving the dialog open, the
 * table in Edit and nothing written. Annulla, Escape and the title bar each reject the dialog and
 * discard the edit. Text goes in through key events, so the bound edits receive it as typed input.
 */
#include "DesktopFixture.h"
#include "WindowGrab.h"
#include "ui/DesktopApplication.h"
#include "ui/FOwnerForm.h"
#include "widgets/BoundLineEdit.h"
#include "widgets/BoundLookupBox.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

// Replaces a bound edit's text as a person would.
void type(QLineEdit* edit, const QString& text)
{
    // Select all plus Delete replaces any existing text, and an empty `text` leaves the edit
    // empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void chooseType(widgets::BoundLookupBox* box, int facilityType)
{
    // Looks for the item whose key equals facilityType; nothing changes when none matches.
    // activated is emitted by hand because setCurrentIndex alone does not emit it, while the box
    // reacts to user choices.
    for (int item = 0; item < box->count(); ++item) {
        if (box->keyOf(item).toInt() == facilityType) {
            box->setCurrentIndex(item);
            emit box->activated(item);
        }
    }
}

} // namespace

class OwnerFormTest : public QObject {
    Q_OBJECT

private slots:
    void startsEditingTheFacility();
    void savesWithSalva();
    void refusesWhatTheChecksRefuse_data();
    void refusesWhatTheChecksRefuse();
    void everyOtherWayOfClosingDiscards_data();
    void everyOtherWayOfClosingDiscards();
};

void OwnerFormTest::startsEditingTheFacility()
{
    DesktopFixture fixture;
    TOwnerForm form;
    // The table is in Edit as soon as the form is constructed, before it is shown.
    QCOMPARE(fixture.module().tblStruttura.state(), db::DataSetState::Edit);
    QCOMPARE(form.windowTitle(), QStringLiteral("Proprietà struttura/esercente"));
    QCOMPARE(form.findChild<QPushButton*>("btApply")->text(), QStringLiteral("&Salva"));
    QVERIFY(form.findChild<QPushButton*>("btApply")->isDefault());
    QCOMPARE(form.findChild<QLineEdit*>("edPassword")->echoMode(), QLineEdit::Password);
    // A new facility starts as ALBERGO.
    QCOMPARE(form.findChild<QComboBox*>("cbTipologia")->currentText(), QStringLiteral("ALBERGO"));
    form.show();
    type(form.findChild<QLineEdit*>("edDenominazione"), QStringLiteral("Albergo Al Ponte"));
    type(form.findChild<QLineEdit*>("edPassword"), QStringLiteral("segreta"));
    SaveWindowGrab(&form, QStringLiteral("owner-form"));
}

void OwnerFormTest::savesWithSalva()
{
    DesktopFixture fixture;
    TOwnerForm form;
    form.show();
    type(form.findChild<QLineEdit*>("edDenominazione"), QStringLiteral("Albergo Al Ponte"));
    type(form.findChild<QLineEdit*>("edStelle"), QStringLiteral("3"));
    type(form.findChild<QLineEdit*>("edCircoscrizione"), QStringLiteral("2"));
    chooseType(form.findChild<widgets::BoundLookupBox*>("cbTipologia"), 4);
    // Enter on the focused edit reaches the default button "Salva".
    QLineEdit* web = form.findChild<QLineEdit*>("edWebPage");
    type(web, QStringLiteral("www.alponte.it"));
    // Return on a line edit triggers the dialog's default button, "Salva".
    QTest::keyClick(web, Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
    QVERIFY(fixture.answerer().errors.isEmpty());
    QCOMPARE(fixture.module().tblStruttura.state(), db::DataSetState::Browse);
    QCOMPARE(fixture.scalar("SELECT Denominazione FROM Struttura").toString(), QStringLiteral("Albergo Al Ponte"));
    QCOMPARE(fixture.scalar("SELECT PAGINA_WEB FROM Struttura").toString(), QStringLiteral("www.alponte.it"));
    QCOMPARE(fixture.scalar("SELECT TipologiaID FROM Struttura").toInt(), 4);
    // The room types follow the saved facility type.
    QCOMPARE(fixture.module().QryTipoCamere.parameter("TipologiaID").toInt(), 4);
}

void OwnerFormTest::refusesWhatTheChecksRefuse_data()
{
    QTest::addColumn<QString>("stars");
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("message");
    // An ALBERGO needs stars. The district must be a number of zero or more: empty, -1 and "1a"
    // are all refused with the same message.
    QTest::newRow("hotel without stars") << ""
                                         << "1"
                                         << "Il campo Stelle è obbligatorio";
    QTest::newRow("empty district") << "3"
                                    << ""
                                    << "Il campo Circoscrizione non è formalmente valido";
    QTest::newRow("negative district") << "3"
                                       << "-1"
                                       << "Il campo Circoscrizione non è formalmente valido";
    QTest::newRow("district not a number") << "3"
                                           << "1a"
                                           << "Il campo Circoscrizione non è formalmente valido";
}

void OwnerFormTest::refusesWhatTheChecksRefuse()
{
    QFETCH(QString, stars);
    QFETCH(QString, district);
    QFETCH(QString, message);
    DesktopFixture fixture;
    TOwnerForm form;
    form.show();
    type(form.findChild<QLineEdit*>("edDenominazione"), QStringLiteral("Albergo Al Ponte"));
    type(form.findChild<QLineEdit*>("edStelle"), stars);
    type(form.findChild<QLineEdit*>("edCircoscrizione"), district);
    // The apply action runs the same checks as the "Salva" button.
    form.findChild<QAction*>("acApply")->trigger();
    QCOMPARE(fixture.answerer().errors, QStringList{message});
    QVERIFY(form.isVisible());
    QCOMPARE(fixture.module().tblStruttura.state(), db::DataSetState::Edit);
    QCOMPARE(form.findChild<QLineEdit*>("edDenominazione")->text(), QStringLiteral("Albergo Al Ponte"));
    // Denominazione is still null, so nothing was written.
    QVERIFY(fixture.scalar("SELECT Denominazione FROM Struttura").isNull());
}

void OwnerFormTest::everyOtherWayOfClosingDiscards_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Annulla") << "Annulla";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("title bar") << "title bar";
}

void OwnerFormTest::everyOtherWayOfClosingDiscards()
{
    QFETCH(QString, way);
    DesktopFixture fixture;
    {
        TOwnerForm form;
        form.show();
        QLineEdit* name = form.findChild<QLineEdit*>("edDenominazione");
        type(name, QStringLiteral("Albergo Al Ponte"));
        // Each of the three ways closes the dialog with Rejected and returns the table to Browse.
        if (way == QLatin1String("Annulla"))
            form.findChild<QPushButton*>("btCancel")->click();
        else if (way == QLatin1String("Escape"))
            QTest::keyClick(name, Qt::Key_Escape);
        else
            form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(fixture.module().tblStruttura.state(), db::DataSetState::Browse);
    }
    // The typed name never reached the database, and a new form opens with an empty name.
    QVERIFY(fixture.scalar("SELECT Denominazione FROM Struttura").isNull());
    TOwnerForm again;
    QVERIFY(again.findChild<QLineEdit*>("edDenominazione")->text().isEmpty());
}

DESKTOP_TEST_MAIN(OwnerFormTest)
#include "tst_ownerform.moc"
