/*
 * Tests the data-bound editing controls against one in-memory guest row. Each test builds a Card,
 * drives its controls with simulated keys and mouse clicks, and then checks both the widgets' text
 * and the stored field values. Card fills a nations table that serves as the lookup list and a
 * guests table with one posted row. It points a DataSource at guests, lays every control out in
 * one shown window and binds each control to one field. The failure handler installed in init
 * collects every reported message in failures_, and cleanup removes it, so a test can assert that
 * nothing was refused or that one exact message was raised.
 */
#include "FailureMessage.h"
#include "WindowGrab.h"
#include "db/MemTable.h"
#include "widgets/BoundCheckBox.h"
#include "widgets/BoundCurrencyEdit.h"
#include "widgets/BoundDateEdit.h"
#include "widgets/BoundLineEdit.h"
#include "widgets/BoundLookupBox.h"
#include "widgets/BoundPickList.h"
#include "widgets/ClearButton.h"
#include "widgets/Failure.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using db::FieldType;

namespace {

// A guest card with one stored row and the controls of a window bound to it.
struct Card {
    // Both tables are filled and posted before any control is bound, so every control can show the
    // stored row when it is bound. The window is shown last, after the layout is complete, so
    // focus and mouse clicks act on laid-out, visible controls.
    Card()
    {
        nations.addFieldDef(QStringLiteral("ID"), FieldType::ftInteger);
        nations.addFieldDef(QStringLiteral("Nome"), FieldType::ftWideString, 30);
        nations.open();
        // Three nations with IDs 1 to 3. The guest's NazioneID of 1 makes the lookup show ITALIA,
        // and one Key_Down in lookupStoresTheKey moves it to ID 2, FRANCIA.
        for (const auto& [id, name] : {std::pair{1, "ITALIA"}, std::pair{2, "FRANCIA"}, std::pair{3, "SPAGNA"}}) {
            nations.append();
            nations.fieldByName(QStringLiteral("ID")).setInt(id);
            nations.fieldByName(QStringLiteral("Nome")).setText(QString::fromLatin1(name));
            nations.post();
        }

        guests.addFieldDef(QStringLiteral("Cognome"), FieldType::ftWideString, 20);
        guests.addFieldDef(QStringLiteral("DataArrivo"), FieldType::ftDateTime);
        // Tassa is one character wide, which is enough for the "1" or "0" the check box writes.
        guests.addFieldDef(QStringLiteral("Tassa"), FieldType::ftWideString, 1);
        guests.addFieldDef(QStringLiteral("NazioneID"), FieldType::ftInteger);
        guests.addFieldDef(QStringLiteral("Mezzo"), FieldType::ftWideString, 30);
        guests.addFieldDef(QStringLiteral("Prezzo"), FieldType::ftCurrency);
        guests.open();
        // The single guest row leaves DataArrivo, Tassa and Prezzo null, which the tests expect to
        // show as empty text and an unticked box.
        guests.append();
        guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("Rossi"));
        guests.fieldByName(QStringLiteral("NazioneID")).setInt(1);
        guests.fieldByName(QStringLiteral("Mezzo")).setText(QStringLiteral("Treno"));
        guests.post();

        // Only guests goes through the data source; nations reaches the lookup directly through
        // setList.
        source.setDataSet(&guests);
        // The layout is parented to window, and each added control is reparented to window. The
        // raw pointers below are therefore deleted with window, which is declared after the tables
        // and the source and so is destroyed before them.
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control : std::initializer_list<QWidget*>{surname, arrival, tax, nation, transport, price, clear})
            layout->addWidget(control);
        // The stored "Treno" is the second of these items, so a Key_Down in pickListStoresTheText
        // lands on "Altro".
        transport->addItems({QStringLiteral("Auto privata"), QStringLiteral("Treno"), QStringLiteral("Altro")});
        surname->bind(source, QStringLiteral("Cognome"));
        arrival->bind(source, QStringLiteral("DataArrivo"));
        tax->bind(source, QStringLiteral("Tassa"));
        nation->bind(source, QStringLiteral("NazioneID"));
        // The lookup stores the ID of the chosen nations row in NazioneID and displays that row's
        // Nome.
        nation->setList(nations, QStringLiteral("ID"), QStringLiteral("Nome"));
        transport->bind(source, QStringLiteral("Mezzo"));
        price->bind(source, QStringLiteral("Prezzo"));
        // The clear button acts on NazioneID, the same field the lookup shows, so
        // clearButtonEmptiesOnlyWhileEditing can check both.
        widgets::bindClearButton(clear, source, QStringLiteral("NazioneID"));
        window.show();
    }

    // Reads the stored field value rather than the control's text, so tests can tell typed text
    // apart from what has been written.
    QVariant value(const char* field) const { return guests.fieldByName(QString::fromLatin1(field)).value(); }

    db::MemTable nations;
    db::MemTable guests;
    widgets::DataSource source;
    QWidget window;
    widgets::BoundLineEdit* surname = new widgets::BoundLineEdit;
    widgets::BoundDateEdit* arrival = new widgets::BoundDateEdit;
    widgets::BoundCheckBox* tax = new widgets::BoundCheckBox;
    widgets::BoundLookupBox* nation = new widgets::BoundLookupBox;
    widgets::BoundPickList* transport = new widgets::BoundPickList;
    widgets::BoundCurrencyEdit* price = new widgets::BoundCurrencyEdit;
    QPushButton* clear = new QPushButton;
};

} // namespace

class BoundControlsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Dropping the handler after each test keeps the lambda, which captures this, from being
    // called once its test has ended.
    void cleanup() { widgets::setFailureHandler(nullptr); }

    void typingNeverStartsEditing_data();
    void typingNeverStartsEditing();
    void automaticEditStartsOnTheFirstKey();
    void showsTheCurrentRow();
    void checkBoxStoresOneAndZero();
    void dateCanBeEmpty();
    void refusedValueKeepsTheText();
    void postWritesWhatIsBeingTyped();
    void lookupStoresTheKey();
    void pickListStoresTheText();
    void currencyTakesCommaOrPoint_data();
    void currencyTakesCommaOrPoint();
    void clearButtonEmptiesOnlyWhileEditing();

private:
    QStringList failures_;
};

void BoundControlsTest::init()
{
    failures_.clear();
    // Every reported failure is appended instead of shown, so tests can compare the exact
    // messages.
    widgets::setFailureHandler([this](const QString& message) { failures_ << message; });
}

// Each row names a control from the map in typingNeverStartsEditing and a key that changes that
// control's value. The text and check box controls are each tried once more with a deleting key.
void BoundControlsTest::typingNeverStartsEditing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("text") << "surname" << int(Qt::Key_X);
    QTest::newRow("text, delete") << "surname" << int(Qt::Key_Backspace);
    QTest::newRow("date") << "arrival" << int(Qt::Key_1);
    QTest::newRow("check box") << "tax" << int(Qt::Key_Space);
    QTest::newRow("check box, delete") << "tax" << int(Qt::Key_Delete);
    QTest::newRow("lookup") << "nation" << int(Qt::Key_Down);
    QTest::newRow("pick list") << "transport" << int(Qt::Key_Down);
    QTest::newRow("currency") << "price" << int(Qt::Key_5);
}

void BoundControlsTest::typingNeverStartsEditing()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    Card card;
    // arrival maps to its inner line edit because its keys are typed there, as dateCanBeEmpty does
    // too.
    const QMap<QString, QWidget*> controls{
        {"surname", card.surname}, {"arrival", card.arrival->lineEdit()}, {"tax", card.tax},
        {"nation", card.nation},   {"transport", card.transport},         {"price", card.price}};
    QWidget* target = controls.value(control);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    // Return follows the key so that any commit on Enter is tried as well. With auto-edit off, the
    // data set must stay in Browse and every control must still show the stored row unchanged.
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(card.guests.state(), db::DataSetState::Browse);
    QCOMPARE(card.value("Cognome").toString(), QStringLiteral("Rossi"));
    QCOMPARE(card.surname->text(), QStringLiteral("Rossi"));
    QCOMPARE(card.nation->currentText(), QStringLiteral("ITALIA"));
    QCOMPARE(card.transport->currentText(), QStringLiteral("Treno"));
    QVERIFY(!card.tax->isChecked());
    QVERIFY(card.arrival->text().isEmpty());
    QVERIFY(card.price->text().isEmpty());
    QVERIFY(failures_.isEmpty());
}

void BoundControlsTest::automaticEditStartsOnTheFirstKey()
{
    Card card;
    card.source.setAutoEdit(true);
    // Position 5 is just after "Rossi", so typing "ni" appends and gives "Rossini".
    card.surname->setCursorPosition(5);
    QTest::keyClicks(card.surname, QStringLiteral("ni"));
    // With auto-edit on, the first key alone moves the data set into Edit.
    QCOMPARE(card.guests.state(), db::DataSetState::Edit);
    QCOMPARE(card.surname->text(), QStringLiteral("Rossini"));
    // Not yet written: the value goes into the field when the control is left or on Enter.
    QCOMPARE(card.value("Cognome").toString(), QStringLiteral("Rossi"));
    QTest::keyClick(card.surname, Qt::Key_Return);
    QCOMPARE(card.value("Cognome").toString(), QStringLiteral("Rossini"));

    // Posting returns to Browse, so the Space below shows auto-edit starting again for the check
    // box, which writes its value at once rather than on Enter.
    card.guests.post();
    QTest::keyClick(card.tax, Qt::Key_Space);
    QCOMPARE(card.guests.state(), db::DataSetState::Edit);
    QCOMPARE(card.value("Tassa").toString(), QStringLiteral("1"));
}

void BoundControlsTest::showsTheCurrentRow()
{
    Card card;
    // Appending moves to a new, empty row: the controls clear, the lookup shows no item, and the
    // surname control becomes editable while the row is being inserted.
    card.guests.append();
    QVERIFY(card.surname->text().isEmpty());
    QCOMPARE(card.nation->currentIndex(), -1);
    QVERIFY(!card.surname->isReadOnly());
    // Setting the field directly, without typing, also updates the control.
    card.guests.fieldByName("Cognome").setText("Bianchi");
    QCOMPARE(card.surname->text(), QStringLiteral("Bianchi"));
    // Cancel drops the new row and returns to the stored one, which is read-only again in Browse.
    card.guests.cancel();
    QCOMPARE(card.surname->text(), QStringLiteral("Rossi"));
    QVERIFY(card.surname->isReadOnly());
    // Closing leaves no current row, so the text control and the pick list show nothing.
    card.guests.close();
    QVERIFY(card.surname->text().isEmpty());
    QCOMPARE(card.transport->currentIndex(), -1);
}

void BoundControlsTest::checkBoxStoresOneAndZero()
{
    Card card;
    QVERIFY(!card.tax->isChecked()); // empty shows unticked
    card.guests.edit();
    // Space ticks the box and stores "1" at once, without Enter.
    QTest::keyClick(card.tax, Qt::Key_Space);
    QCOMPARE(card.value("Tassa").toString(), QStringLiteral("1"));
    QVERIFY(card.tax->isChecked());
    // Clicks 8 pixels from the left edge, halfway down the control; this unticks the box and
    // stores "0".
    QTest::mouseClick(card.tax, Qt::LeftButton, {}, QPoint(8, card.tax->height() / 2));
    QCOMPARE(card.value("Tassa").toString(), QStringLiteral("0"));
    // After ticking the box again, Delete makes the field null, which shows as unticked just like
    // an empty row.
    QTest::keyClick(card.tax, Qt::Key_Space);
    QTest::keyClick(card.tax, Qt::Key_Delete);
    QVERIFY(card.guests.fieldByName("Tassa").isNull());
    QVERIFY(!card.tax->isChecked());
}

void BoundControlsTest::dateCanBeEmpty()
{
    Card card;
    QVERIFY(card.arrival->text().isEmpty());
    card.guests.edit();
    // "3/4/2024" is read day first as 3 April 2024 and is shown back with a two-digit day and
    // month.
    QTest::keyClicks(card.arrival->lineEdit(), QStringLiteral("3/4/2024"));
    QTest::keyClick(card.arrival->lineEdit(), Qt::Key_Return);
    QCOMPARE(card.guests.fieldByName("DataArrivo").toDateTime().date(), QDate(2024, 4, 3));
    QCOMPARE(card.arrival->text(), QStringLiteral("03/04/2024"));
    card.tax->setText(QStringLiteral("Tassa di soggiorno"));
    SaveWindowGrab(&card.window, QStringLiteral("bound-controls"));
    // Selecting all and deleting leaves empty text, which Enter stores as null rather than
    // reporting it as a refused value.
    card.arrival->lineEdit()->selectAll();
    QTest::keyClick(card.arrival->lineEdit(), Qt::Key_Delete);
    QTest::keyClick(card.arrival->lineEdit(), Qt::Key_Return);
    QVERIFY(card.guests.fieldByName("DataArrivo").isNull());
    QVERIFY(card.arrival->text().isEmpty());
    // The digits alone are the date they spell.
    QTest::keyClicks(card.arrival->lineEdit(), QStringLiteral("25122024"));
    // The eight digits split as 25, 12 and 2024, and the text is shown back with slashes.
    QTest::keyClick(card.arrival->lineEdit(), Qt::Key_Return);
    QCOMPARE(card.guests.fieldByName("DataArrivo").toDateTime().date(), QDate(2024, 12, 25));
    QCOMPARE(card.arrival->text(), QStringLiteral("25/12/2024"));
    QVERIFY(failures_.isEmpty());
}

void BoundControlsTest::refusedValueKeepsTheText()
{
    Card card;
    card.guests.edit();
    // Month 13 makes this an invalid date, so Enter reports one failure, keeps the typed text and
    // leaves the field null.
    QTest::keyClicks(card.arrival->lineEdit(), QStringLiteral("31/13/2024"));
    QTest::keyClick(card.arrival->lineEdit(), Qt::Key_Return);
    QCOMPARE(failures_, QStringList{"'31/13/2024' non è una data e ora valida"});
    QCOMPARE(card.arrival->text(), QStringLiteral("31/13/2024"));
    QVERIFY(card.guests.fieldByName("DataArrivo").isNull());

    // The post stops on the same refusal and the row stays in edit state.
    QCOMPARE(failureMessageOf([&] { card.guests.post(); }),
             QStringLiteral("'31/13/2024' non è una data e ora valida"));
    // The row stays in Edit, so the text can still be corrected and the row posted again.
    QCOMPARE(card.guests.state(), db::DataSetState::Edit);
    QCOMPARE(card.arrival->text(), QStringLiteral("31/13/2024"));
}

void BoundControlsTest::postWritesWhatIsBeingTyped()
{
    Card card;
    card.guests.edit();
    // The typed text is neither confirmed with Enter nor left behind by moving focus, so post must
    // take it from the control before writing.
    card.surname->selectAll();
    QTest::keyClicks(card.surname, QStringLiteral("Verdi"));
    card.guests.post();
    QCOMPARE(card.value("Cognome").toString(), QStringLiteral("Verdi"));
    QCOMPARE(card.guests.state(), db::DataSetState::Browse);
}

void BoundControlsTest::lookupStoresTheKey()
{
    Card card;
    QCOMPARE(card.nation->currentText(), QStringLiteral("ITALIA"));
    card.guests.edit();
    // Key_Down moves from ITALIA to the next list row, so NazioneID receives that row's ID, 2.
    QTest::keyClick(card.nation, Qt::Key_Down);
    QCOMPARE(card.value("NazioneID").toInt(), 2);
    QCOMPARE(card.nation->currentText(), QStringLiteral("FRANCIA"));
    // A key that no row of the list holds shows no item.
    card.guests.fieldByName("NazioneID").setInt(99);
    QCOMPARE(card.nation->currentIndex(), -1);
    // The list follows its data set.
    card.nations.append();
    card.nations.fieldByName("ID").setInt(99);
    card.nations.fieldByName("Nome").setText("GERMANIA");
    card.nations.post();
    // The current key 99 now has a matching list row, so the lookup shows GERMANIA without any
    // further call on it.
    QCOMPARE(card.nation->currentText(), QStringLiteral("GERMANIA"));
}

void BoundControlsTest::pickListStoresTheText()
{
    Card card;
    card.guests.edit();
    // From "Treno", Key_Down chooses "Altro", and the item's text itself is what gets stored.
    QTest::keyClick(card.transport, Qt::Key_Down);
    QCOMPARE(card.value("Mezzo").toString(), QStringLiteral("Altro"));
    // A text that matches none of the items leaves the pick list with no current item.
    card.guests.fieldByName("Mezzo").setText("Nave");
    QCOMPARE(card.transport->currentIndex(), -1);
}

// Both decimal separators store the same number, which is shown with a comma and two decimals;
// empty text stores null.
void BoundControlsTest::currencyTakesCommaOrPoint_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("comma") << "12,5" << QVariant(12.5) << "12,50";
    QTest::newRow("point") << "12.5" << QVariant(12.5) << "12,50";
    QTest::newRow("whole") << "80" << QVariant(80.0) << "80,00";
    QTest::newRow("empty") << "" << QVariant() << "";
}

void BoundControlsTest::currencyTakesCommaOrPoint()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    Card card;
    card.guests.edit();
    // A prior value of 1 makes the "empty" row prove that a value is really cleared, not just left
    // null.
    card.guests.fieldByName("Prezzo").setDouble(1);
    // Select all followed by Delete empties the control before the new text is typed.
    card.price->selectAll();
    QTest::keyClick(card.price, Qt::Key_Delete);
    QTest::keyClicks(card.price, typed);
    QTest::keyClick(card.price, Qt::Key_Return);
    QCOMPARE(card.value("Prezzo"), stored);
    QCOMPARE(card.price->text(), shown);
}

void BoundControlsTest::clearButtonEmptiesOnlyWhileEditing()
{
    Card card;
    // In Browse the click changes nothing, so NazioneID stays 1.
    card.clear->click();
    QCOMPARE(card.value("NazioneID").toInt(), 1);
    card.guests.edit();
    // In Edit the click makes NazioneID null, and the lookup then shows no item.
    card.clear->click();
    QVERIFY(card.guests.fieldByName("NazioneID").isNull());
    QCOMPARE(card.nation->currentIndex(), -1);
}

QTEST_MAIN(BoundControlsTest)
#include "tst_boundcontrols.moc"
