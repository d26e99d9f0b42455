/*
 * Exercises the rooms page on a desktop fixture. The tests cover the grid columns and footer
 * totals, the room dialog opened by new, edit, copy and double click, and deletion with
 * confirmation. They also cover discarding on each way of closing, rejected numeric input, editing
 * through the grid navigator, sending rooms to the Province server, and the page inside the main
 * window. RoomsPage may insert three rooms directly and refresh the module's table before showing
 * the page. ModalWindows handlers drive each dialog while the page's call blocks, and the
 * fixture's answerer records questions, notes and errors. Results are checked with SQL on the
 * stored rows.
 */
#include "DesktopFixture.h"
#include "ModalWindows.h"
#include "ProvinceLink.h"
#include "WindowGrab.h"
#include "ui/DesktopApplication.h"
#include "ui/FEditCamera.h"
#include "ui/FMain.h"
#include "ui/pages/CamerePage.h"
#include "widgets/BoundCheckBox.h"
#include "widgets/BoundLineEdit.h"
#include "widgets/BoundLookupBox.h"
#include "widgets/DataGrid.h"
#include "widgets/GridView.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Three rooms: 11 single, 12 double and 21 triple. Their numbers give the footer sums checked
// later: beds 1+2+3 = 6, extra beds 0+1+NULL = 1, sofa-room beds 0+2+0 = 2, and overnight rooms
// 1+1+2 = 4.
const char* const roomRows =
    "INSERT INTO CAMERE (PIANO, CAMERA_N, CAMERA_TIPO, N_POSTI_LETTO, N_POSTI_LETTO_AGG, VANO_SOGGIORNO, "
    "N_LETTI_VANO_SOGGIORNO, BAGNO_PRIV_COMPL, PREZZO_MIN, PREZZO_MAX, ARIA_CONDIZIONATA, TELEVISORE, "
    "RISCALDAMENTO, N_CAMERE_PERNOTTAMENTO, COLAZIONE_COMPRESA, COLAZIONE_IMPORTO) VALUES "
    "('1', '11', 'SINGOLA', 1, 0, 0, 0, 1, 45, 60, 1, 1, 1, 1, 1, 6.5), "
    "('1', '12', 'DOPPIA', 2, 1, 1, 2, 1, 70, 95.5, 1, 1, 1, 1, 0, NULL), "
    "('2', '21', 'TRIPLA', 3, NULL, 0, 0, 0, NULL, NULL, 0, 1, 1, 2, 0, NULL)";

// The rooms page on the fixture's database, shown; every modal window goes to the answerer.
struct RoomsPage {
    // With rooms false the table stays empty, for the empty-table cases.
    explicit RoomsPage(bool rooms = true)
    {
        if (rooms) {
            fixture.direct().execute(QString::fromLatin1(roomRows));
            // The insert bypasses the module, so its table is refreshed to see the rows.
            fixture.module().tblCamere.refresh();
        }
        page.resize(560, 480);
        page.show();
    }

    // Looks up a named child of the page of any type; the result is null when no child has that
    // name.
    template <typename T> T* child(const char* name) const { return page.findChild<T*>(QString::fromLatin1(name)); }
    void click(const char* button) const { child<QToolButton>(button)->click(); }
    db::Table& rooms() { return fixture.module().tblCamere; }
    QVariant stored(const QString& sql) { return fixture.scalar(sql); }

    // Declared before page, so the fixture and its global module are built before the page and
    // destroyed after it.
    DesktopFixture fixture;
    TCamerePage page;
};

template <typename T> T* dialogChild(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

// Focus and select-all come first so the typed keys replace the field's text instead of adding to
// it.
void typeInto(QWidget* dialog, const char* edit, const QString& text)
{
    auto* field = dialogChild<widgets::BoundLineEdit>(dialog, edit);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

void clickButton(QWidget* dialog, const char* button)
{
    QTest::mouseClick(dialogChild<QPushButton>(dialog, button), Qt::LeftButton);
}

} // namespace

class CamerePageTest : public QObject {
    Q_OBJECT

private slots:
    void gridColumnsAndFooter();
    void newRoom();
    void editOnAnEmptyTableStartsANewRoom();
    void doubleClickEdits();
    void copyRoom();
    void copyOnAnEmptyTableShowsNothing();
    void deleteRoom_data();
    void deleteRoom();
    void closingOtherwiseDiscards_data();
    void closingOtherwiseDiscards();
    void lettersInANumberKeepTheDialogOpen();
    void navigatorEditsInTheGrid();
    void failedCopyKeepsTheRowOfTheGrid();
    void send_data();
    void send();
    void pagesInTheMainWindow();
};

void CamerePageTest::gridColumnsAndFooter()
{
    RoomsPage rooms;
    auto* grid = rooms.child<widgets::DataGrid>("cxGrid1DBTableView1");
    const QHeaderView* header = grid->view()->horizontalHeader();
    QStringList shown;
    // Headings shown in visual order, with hidden sections skipped.
    for (int position = 0; position < header->count(); ++position) {
        const int section = header->logicalIndex(position);
        if (!header->isSectionHidden(section))
            shown << grid->view()->model()->headerData(section, Qt::Horizontal).toString();
    }
    QCOMPARE(shown.mid(0, 5), (QStringList{"Piano", "N° Camera", "Tipo", "N° Posti Letto", "N° Posti Letto Agg."}));
    QCOMPARE(shown.size(), 33);
    QCOMPARE(shown.at(18), QStringLiteral("Tel.Diretto"));
    QCOMPARE(shown.at(22), QStringLiteral("Camere per pernott."));
    QCOMPARE(shown.constLast(), QStringLiteral("Importo Colazione"));
    for (const char* hidden : {"colID", "colSERVIZI_WIFI", "colINDIRIZZO", "colPREZZO_MESE_MAX", "colTELEFONO"})
        QVERIFY2(grid->column(QString::fromLatin1(hidden))->isHidden(), hidden);
    QVERIFY(grid->column("colTELEVISORE")->isCheckBox());

    // Footer totals are read only after pending events are processed.
    QCoreApplication::processEvents();
    // The CAMERA_N footer counts rows (3), while the number columns are summed, e.g. beds 1+2+3 =
    // 6.
    QCOMPARE(grid->footerText("colCAMERA_N"), QStringLiteral("3"));
    QCOMPARE(grid->footerText("colN_POSTI_LETTO"), QStringLiteral("6"));
    QCOMPARE(grid->footerText("colN_POSTI_LETTO_AGG"), QStringLiteral("1"));
    QCOMPARE(grid->footerText("colN_LETTI_VANO_SOGGIORNO"), QStringLiteral("2"));
    QCOMPARE(grid->footerText("colN_CAMERE_PERNOTTAMENTO"), QStringLiteral("4"));
    // Amounts as the staff writes them; the room type as the list shows it.
    const QModelIndex priceMax = grid->view()->model()->index(1, rooms.rooms().fieldByName("PREZZO_MAX").index());
    const auto* amounts = qobject_cast<QStyledItemDelegate*>(grid->view()->itemDelegateForIndex(priceMax));
    QCOMPARE(amounts->displayText(priceMax.data(), QLocale()), QStringLiteral("95,50"));
    SaveWindowGrab(&rooms.page, QStringLiteral("rooms-page"));
}

void CamerePageTest::newRoom()
{
    RoomsPage rooms;
    ModalWindows windows;
    // The handler fills the dialog while the click below blocks in the dialog's exec.
    windows.expect([](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Camera"));
        typeInto(dialog, "DBEdit1", "3");
        typeInto(dialog, "DBEdit2", "301");
        auto* type = dialogChild<widgets::BoundLookupBox>(dialog, "cbTipologia");
        const int suite = type->findText(QStringLiteral("SUITE"));
        type->setCurrentIndex(suite);
        // setCurrentIndex does not emit activated, so it is emitted by hand; the type edit DBEdit3
        // is then expected to show SUITE.
        emit type->activated(suite);
        QCOMPARE(dialogChild<widgets::BoundLineEdit>(dialog, "DBEdit3")->text(), QStringLiteral("SUITE"));
        typeInto(dialog, "DBEdit4", "2");
        // Typed with a decimal comma and expected stored as 120.5.
        typeInto(dialog, "DBEdit7", "120,5");
        dialogChild<widgets::BoundCheckBox>(dialog, "DBCheckBox13")->click();
        SaveWindowGrab(dialog, QStringLiteral("room-dialog"));
        clickButton(dialog, "btnSalva");
    });
    rooms.click("btnNewCam");
    QVERIFY(windows.allHandled());
    QCOMPARE(rooms.rooms().state(), db::DataSetState::Browse);
    QCOMPARE(rooms.stored("SELECT COUNT(*) FROM CAMERE").toInt(), 4);
    // The fields are joined with "|"; TELEVISORE is expected as 1, FRIGO_BAR and
    // SALOTTO_PERMANENTE as 0.
    QCOMPARE(rooms
                 .stored("SELECT CAMERA_TIPO || '|' || N_POSTI_LETTO || '|' || PREZZO_MIN || '|' || TELEVISORE || "
                         "'|' || FRIGO_BAR || '|' || SALOTTO_PERMANENTE FROM CAMERE WHERE CAMERA_N = '301'")
                 .toString(),
             QStringLiteral("SUITE|2|120.5|1|0|0"));
    QVERIFY(rooms.fixture.answerer().errors.isEmpty());
}

void CamerePageTest::editOnAnEmptyTableStartsANewRoom()
{
    RoomsPage rooms(false);
    ModalWindows windows;
    windows.expect([&rooms](QWidget* dialog) {
        // Checked inside the dialog: editing with no rows is expected to have put the table in
        // Insert.
        QCOMPARE(rooms.rooms().state(), db::DataSetState::Insert);
        typeInto(dialog, "DBEdit2", "1");
        clickButton(dialog, "btnSalva");
    });
    rooms.click("btnEdCam");
    QVERIFY(windows.allHandled());
    QCOMPARE(rooms.stored("SELECT COUNT(*) FROM CAMERE WHERE CAMERA_N = '1'").toInt(), 1);
}

void CamerePageTest::doubleClickEdits()
{
    RoomsPage rooms;
    auto* grid = rooms.child<widgets::DataGrid>("cxGrid1DBTableView1");
    const QModelIndex second = grid->view()->model()->index(1, rooms.rooms().fieldByName("CAMERA_N").index());
    const QPoint where = grid->view()->visualRect(second).center();
    // A single click first makes room 12 current, so the double click edits that row.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, where);
    ModalWindows windows;
    windows.expect([&rooms](QWidget* dialog) {
        QCOMPARE(rooms.rooms().state(), db::DataSetState::Edit);
        QCOMPARE(dialogChild<widgets::BoundLineEdit>(dialog, "DBEdit2")->text(), QStringLiteral("12"));
        QVERIFY(dialogChild<widgets::BoundCheckBox>(dialog, "DBCheckBox1")->isChecked());
        QCOMPARE(dialogChild<widgets::BoundLookupBox>(dialog, "cbTipologia")->currentText(), QStringLiteral("DOPPIA"));
        QCOMPARE(dialogChild<widgets::BoundLineEdit>(dialog, "DBEdit8")->text(), QStringLiteral("95,50"));
        // The field showed 95,50, yet typing 99.9 with a dot is still expected to store 99.9.
        typeInto(dialog, "DBEdit8", "99.9");
        clickButton(dialog, "btnSalva");
    });
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, where);
    QVERIFY(windows.allHandled());
    QCOMPARE(rooms.stored("SELECT PREZZO_MAX FROM CAMERE WHERE CAMERA_N = '12'").toDouble(), 99.9);
}

void CamerePageTest::copyRoom()
{
    RoomsPage rooms;
    rooms.rooms().locate("CAMERA_N", "12");
    // The source ID is kept to tell the copy apart from the original.
    const qint64 source = rooms.rooms().fieldByName("ID").toInt64();
    ModalWindows windows;
    windows.expect([](QWidget* dialog) {
        QCOMPARE(dialogChild<widgets::BoundLineEdit>(dialog, "DBEdit2")->text(), QStringLiteral("12"));
        clickButton(dialog, "btnSalva");
    });
    rooms.click("BtnCopyCam");
    QVERIFY(windows.allHandled());
    QCOMPARE(rooms.stored("SELECT COUNT(*) FROM CAMERE WHERE CAMERA_N = '12'").toInt(), 2);
    // COALESCE keeps the NULL breakfast amount from turning the whole SQL concatenation into NULL.
    const QString columns = QStringLiteral("PIANO || CAMERA_TIPO || N_POSTI_LETTO || N_POSTI_LETTO_AGG || "
                                           "VANO_SOGGIORNO || BAGNO_PRIV_COMPL || PREZZO_MAX || TELEVISORE || "
                                           "FRIGO_BAR || N_CAMERE_PERNOTTAMENTO || COALESCE(COLAZIONE_IMPORTO, '-')");
    QCOMPARE(rooms.stored(
                 QStringLiteral("SELECT %1 FROM CAMERE WHERE CAMERA_N = '12' AND ID <> %2").arg(columns).arg(source)),
             rooms.stored(QStringLiteral("SELECT %1 FROM CAMERE WHERE ID = %2").arg(columns).arg(source)));
}

// With no rows, copy is expected to open nothing and to leave the table browsing.
void CamerePageTest::copyOnAnEmptyTableShowsNothing()
{
    RoomsPage rooms(false);
    ModalWindows windows;
    rooms.click("BtnCopyCam");
    QCoreApplication::processEvents();
    QVERIFY(windows.unexpected().isEmpty());
    QCOMPARE(rooms.rooms().state(), db::DataSetState::Browse);
    QCOMPARE(rooms.stored("SELECT COUNT(*) FROM CAMERE").toInt(), 0);
}

void CamerePageTest::deleteRoom_data()
{
    QTest::addColumn<bool>("consent");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void CamerePageTest::deleteRoom()
{
    QFETCH(bool, consent);
    RoomsPage rooms;
    rooms.rooms().locate("CAMERA_N", "12");
    // The answerer's reply to the confirmation decides whether the row is deleted.
    rooms.fixture.answerer().consent = consent;
    rooms.click("btnDelCam");
    QCOMPARE(rooms.fixture.answerer().questions,
             QStringList{QStringLiteral("Sei sicuro di voler eliminare la camera n. 12?")});
    QCOMPARE(rooms.stored("SELECT COUNT(*) FROM CAMERE WHERE CAMERA_N = '12'").toInt(), consent ? 0 : 1);
    QCOMPARE(rooms.stored("SELECT COUNT(*) FROM CAMERE").toInt(), consent ? 2 : 3);
}

void CamerePageTest::closingOtherwiseDiscards_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("closing");
    QTest::newRow("edit, title bar") << "btnEdCam"
                                     << "title bar";
    QTest::newRow("edit, Escape") << "btnEdCam"
                                  << "Escape";
    QTest::newRow("edit, Annulla") << "btnEdCam"
                                   << "Annulla";
    QTest::newRow("new, title bar") << "btnNewCam"
                                    << "title bar";
    QTest::newRow("copy, title bar") << "BtnCopyCam"
                                     << "title bar";
}

void CamerePageTest::closingOtherwiseDiscards()
{
    QFETCH(QString, command);
    QFETCH(QString, closing);
    RoomsPage rooms;
    rooms.rooms().locate("CAMERA_N", "12");
    ModalWindows windows;
    int result = -1;
    windows.expect([&](QWidget* dialog) {
        // The room number is changed and a checkbox toggled, then the dialog is closed without
        // saving; neither change may reach the database.
        typeInto(dialog, "DBEdit2", "99");
        dialogChild<widgets::BoundCheckBox>(dialog, "DBCheckBox20")->click();
        if (closing == QLatin1String("title bar"))
            dialog->close();
        else if (closing == QLatin1String("Escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            clickButton(dialog, "btnAnnulla");
        // Read inside the handler, once the dialog has closed.
        result = static_cast<QDialog*>(dialog)->result();
    });
    rooms.click(command.toLatin1().constData());
    QVERIFY(windows.allHandled());
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(rooms.rooms().state(), db::DataSetState::Browse);
    // New and copy would each add a row if nothing were discarded; 3 rows remain.
    QCOMPARE(rooms.rooms().recordCount(), 3);
    // Only room 11, which includes breakfast, should match; a saved room 99 or a breakfast flag
    // set on room 12 or on a copy would raise the count above 1.
    QCOMPARE(rooms.stored("SELECT COUNT(*) FROM CAMERE WHERE CAMERA_N = '99' OR COLAZIONE_COMPRESA = 1").toInt(), 1);
    // The current row is expected back on room 12.
    QCOMPARE(rooms.rooms().fieldByName("CAMERA_N").text(), QStringLiteral("12"));
}

void CamerePageTest::lettersInANumberKeepTheDialogOpen()
{
    RoomsPage rooms;
    ModalWindows windows;
    QStringList& errors = rooms.fixture.answerer().errors;
    windows.expect([&](QWidget* dialog) {
        typeInto(dialog, "DBEdit2", "401");
        typeInto(dialog, "DBEdit4", "tre");
        // This save fails on "tre": the error is recorded, and the dialog stays open in Insert
        // with both typed texts kept.
        clickButton(dialog, "btnSalva");
        QVERIFY(dialog->isVisible());
        QCOMPARE(rooms.rooms().state(), db::DataSetState::Insert);
        QCOMPARE(dialogChild<widgets::BoundLineEdit>(dialog, "DBEdit4")->text(), QStringLiteral("tre"));
        QCOMPARE(dialogChild<widgets::BoundLineEdit>(dialog, "DBEdit2")->text(), QStringLiteral("401"));
        // Corrected to 3; this second save is expected to store the room.
        typeInto(dialog, "DBEdit4", "3");
        clickButton(dialog, "btnSalva");
    });
    rooms.click("btnNewCam");
    QVERIFY(windows.allHandled());
    QVERIFY(!errors.isEmpty());
    QCOMPARE(errors.constFirst(), QStringLiteral("'tre' non è un numero intero valido"));
    QCOMPARE(rooms.stored("SELECT N_POSTI_LETTO FROM CAMERE WHERE CAMERA_N = '401'").toInt(), 3);
}

void CamerePageTest::navigatorEditsInTheGrid()
{
    RoomsPage rooms;
    auto* navigator = rooms.child<QWidget>("cxDBNavigator1");
    QCOMPARE(navigator->findChild<QToolButton*>("nbInsert")->toolTip(), QStringLiteral("aggiungi riga"));
    navigator->findChild<QToolButton*>("nbInsert")->click();
    QCOMPARE(rooms.rooms().state(), db::DataSetState::Insert);
    auto* grid = rooms.child<widgets::DataGrid>("cxGrid1DBTableView1");
    widgets::GridView* view = grid->view();
    const int row = view->currentIndex().row();
    const auto cell = [&](const char* field) {
        return view->model()->index(row, rooms.rooms().fieldByName(QString::fromLatin1(field)).index());
    };
    // The cell is made current before editing so the cell editor opens on it.
    view->setCurrentIndex(cell("CAMERA_N"));
    view->edit(cell("CAMERA_N"));
    QTest::keyClicks(view->cellEditor(), QStringLiteral("501"));
    // Clicking the FRIGO_BAR cell commits 501 and toggles that box, which is then stored as 1.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell("FRIGO_BAR")).center());
    view->setCurrentIndex(cell("CAMERA_TIPO"));
    view->edit(cell("CAMERA_TIPO"));
    auto* types = qobject_cast<QComboBox*>(view->cellEditor());
    QVERIFY(types);
    types->setCurrentIndex(types->findText(QStringLiteral("QUADRUPLA")));
    SaveWindowGrab(&rooms.page, QStringLiteral("rooms-page-editing"));
    navigator->findChild<QToolButton*>("nbPost")->click();
    QCOMPARE(rooms.rooms().state(), db::DataSetState::Browse);
    // "QUADRUPLA10" reads as the type, FRIGO_BAR 1 from the click, and TELEVISORE 0, untouched.
    QCOMPARE(
        rooms.stored("SELECT CAMERA_TIPO || FRIGO_BAR || TELEVISORE FROM CAMERE WHERE CAMERA_N = '501'").toString(),
        QStringLiteral("QUADRUPLA10"));
}

void CamerePageTest::failedCopyKeepsTheRowOfTheGrid()
{
    RoomsPage rooms;
    rooms.child<QWidget>("cxDBNavigator1")->findChild<QToolButton*>("nbInsert")->click();
    widgets::GridView* view = rooms.child<widgets::DataGrid>("cxGrid1DBTableView1")->view();
    const QModelIndex beds =
        view->model()->index(view->currentIndex().row(), rooms.rooms().fieldByName("N_POSTI_LETTO").index());
    view->setCurrentIndex(beds);
    view->edit(beds);
    // The invalid text stays uncommitted in the cell editor.
    QTest::keyClicks(view->cellEditor(), QStringLiteral("tre"));
    ModalWindows windows;
    // Copy first tries to commit the edit, which fails: no dialog opens, the error is reported
    // once, and the row stays in Insert with the editor text kept.
    rooms.click("BtnCopyCam");
    QCoreApplication::processEvents();
    QVERIFY(windows.unexpected().isEmpty());
    QCOMPARE(rooms.fixture.answerer().errors, QStringList{QStringLiteral("'tre' non è un numero intero valido")});
    QCOMPARE(rooms.rooms().state(), db::DataSetState::Insert);
    QCOMPARE(qobject_cast<QLineEdit*>(view->cellEditor())->text(), QStringLiteral("tre"));
}

void CamerePageTest::send_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("sent") << false;
    QTest::newRow("server refuses") << true;
}

void CamerePageTest::send()
{
    QFETCH(bool, fails);
    RoomsPage rooms;
    // Points the client at the test server through the ini file; its destructor removes the file.
    ProvinceLink province;
    if (fails)
        province.server.replyValue(rpc::Value::exception(QStringLiteral("Struttura sconosciuta")));
    // Sending is enabled on the page before the button is clicked.
    rooms.page.SetInvioCamere(true);
    rooms.click("BtnInviaCamere");
    QCOMPARE(province.server.exchanges().size(), 1);
    // One call is expected to carry all three rooms as an array.
    QCOMPARE(province.sentValues().array().count(), 3);
    const RecordingAnswerer& answerer = rooms.fixture.answerer();
    QCOMPARE(answerer.notes,
             fails ? QStringList() : QStringList{QStringLiteral("L'elaborazione dei dati è andata a buon fine.")});
    QCOMPARE(answerer.errors, fails ? QStringList{QStringLiteral("Struttura sconosciuta")} : QStringList());
}

void CamerePageTest::pagesInTheMainWindow()
{
    DesktopFixture fixture;
    fixture.direct().execute(QString::fromLatin1(roomRows));
    fixture.direct().execute("INSERT INTO PREZZI (ID, SUITES_CB_MIN, SUITES_CB_MAX, J_SUITES_CB_MIN, J_SUITES_CB_MAX, "
                             "DOPPIE_CB_MIN, DOPPIE_CB_MAX, DOPPIE_NB_MIN, DOPPIE_NB_MAX, SINGOLE_CB_MIN, "
                             "SINGOLE_CB_MAX, PENS_MEZZA_CB_MIN, PENS_MEZZA_CB_MAX, IMP_PRANZO, IMP_CENA, "
                             "IMP_PRIMACOLAZ, COLAZIONE_INCLUSA, AP_LETTO_AGG_DOPPIA) VALUES (1, 180, 260, 140, "
                             "190, 90, 130, 70, 95, 55, 80, 75, 110, 18, 22, 8.5, 1, 20)");
    fixture.open();
    DesktopSQLModule = &fixture.module();
    // The ini file enables the prices and room-send features. It is read while TMainForm is built
    // and removed right after, as the visible send button then shows.
    QFile ini(DesktopIniPath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Features]\r\nPREZZI=1\r\nINVIO_CAMERE=1\r\n");
    ini.close();
    TMainForm form;
    QFile::remove(DesktopIniPath());
    auto* pages = form.findChild<QTabWidget*>("pcGuests");
    form.show();
    // Waits until the window is exposed, so the grabs below show the drawn form.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.findChild<QToolButton*>("BtnInviaCamere")->isHidden());
    pages->setCurrentWidget(form.findChild<QWidget*>("tsCamere"));
    QCoreApplication::processEvents();
    SaveWindowGrab(&form, QStringLiteral("main-window-rooms"));
    pages->setCurrentWidget(form.findChild<QWidget*>("tsPrezzi"));
    QCoreApplication::processEvents();
    // IMP_PRIMACOLAZ of 8.5 is expected on the prices page as 8,50.
    QCOMPARE(form.findChild<QLineEdit*>("EdPrezzoColaz")->text(), QStringLiteral("8,50"));
    SaveWindowGrab(&form, QStringLiteral("main-window-prices"));
}

// The macro builds the desktop application object the windows need before running the tests.
DESKTOP_TEST_MAIN(CamerePageTest)
#include "tst_camerepage.moc"
