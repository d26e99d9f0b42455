/*
 * Tests the guest pages of the main desktop window: the card page, which shows and edits the
 * current guest row, and the list page, whose grid shows every row. Each test builds a
 * GuestFixture and may store cards through storeCard. It then opens a Window around TMainForm,
 * triggers actions by object name through run, and checks widget states, the guest data set, the
 * database, and the questions and errors recorded by the fixture's answerer. init fixes the clock
 * at one instant. cleanup releases the clock and writes an empty desktop ini, so a feature switch
 * written by one test does not reach the next.
 */
#include "DesktopFixture.h"
#include "ModalWindows.h"
#include "WindowGrab.h"
#include "db/Transaction.h"
#include "report/ui/PreviewDialog.h"
#include "reports/DMReports.h"
#include "sysutils/Clock.h"
#include "sysutils/DateTimeText.h"
#include "ui/DesktopApplication.h"
#include "ui/FMain.h"
#include "widgets/BoundDateEdit.h"
#include "widgets/BoundLookupBox.h"
#include "widgets/DataGrid.h"
#include "widgets/GridHeader.h"
#include "widgets/GridView.h"
#include "widgets/RowIndicator.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using sysutils::DateTime;

namespace {

// Converts a date to the day count used for the Ospite date columns, so stored values and expected
// values in the checks share one form.
double days(const QDate& date)
{
    return DateTime::fromDate(date).days();
}

// The clear buttons the enabling rules leave alone, those enabled while editing, and the
// municipality lists enabled for Italy.
const QStringList alwaysEnabledClearButtons = {"bbCittadinanzaClear", "btnCameraClear", "bbNascitaNazioneClear"};
const QStringList editingClearButtons = {"bbNascitaComuneClear",    "bbResidenzaComuneClear", "bbResidenzaNazioneClear",
                                         "bbDocumentoNumeroClear",  "bbDocumentoTipoClear",   "bbDocumentoEnteClear",
                                         "bbDocumentoNazioneClear", "bbDocumentoComuneClear"};
// These lists are dropped from the expected enabled set when a card has no nation yet, and two of
// them are dropped when the guest was born and lives abroad.
const QStringList places = {"cbNascitaComune", "cbResidenzaComune", "cbDocumentoComune"};

// A client database with one more municipality and nation.
struct GuestFixture : DesktopFixture {
    // The count is passed on to DesktopFixture. The extra municipality and nation are inserted
    // with plain SQL, and the four lookup data sets are refreshed afterwards so they hold the new
    // rows before any Window is built on them.
    explicit GuestFixture(int guests = 0)
        : DesktopFixture(guests)
    {
        TDesktopSQLModule& database = module();
        // The municipality is given an explicit ID of 4. typingFindsByShownText inserts another
        // with ID 5, so the two must not collide.
        database.dbConnection.execute("INSERT INTO Comune VALUES (4, 'ABANO TERME', 'PD', '405028001', NULL)");
        database.dbConnection.execute(
            "INSERT INTO Nazione (Nome, Sigla, CodiceQuestura) VALUES ('AUSTRIA', 'A', '100000203')");
        for (db::DataSet* table : std::initializer_list<db::DataSet*>{&database.tblComune, &database.tblComuneNascita,
                                                                      &database.tblComuneAll, &database.tblNazione})
            table->refresh();
    }
};

// The main window on a fixture's database, with its guest data set at hand.
struct Window {
    // Members are initialised in declaration order: the fixture reference, then the guest query,
    // then the form. Idle runs once the form is built, before any test reads its widgets.
    explicit Window(DesktopFixture& fixture)
        : fixture(fixture)
        , guests(fixture.module().tblOspite)
    {
        Idle();
    }

    // Missing children are fatal because qFatal ends the run. A renamed widget or action therefore
    // fails at once, with its name in the message, instead of dereferencing null later.
    template <typename T = QWidget> T* find(const char* name) const
    {
        T* child = form.findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no %s", name);
        return child;
    }
    // Actions are found like widgets, because they are children of the form.
    QAction* action(const char* name) const { return find<QAction>(name); }
    // Idle runs before the action, so it sees a settled form, and again after it, so its effects
    // have reached the widgets and the data set before the caller checks them.
    void run(const char* name)
    {
        Idle();
        action(name)->trigger();
        Idle();
    }
    // Reads the current row of the guest data set, not a widget. Empty columns come back as a null
    // variant, which several tests check with isNull.
    QVariant value(const char* column) const { return guests.fieldByName(QLatin1String(column)).value(); }
    // Visible alone is not enough; the tab must also be enabled. enablingRules uses this one value
    // both for whether tsList is enabled and for whether it is shown.
    bool listTabShown() const
    {
        auto* pages = find<QTabWidget>("pcGuests");
        const int list = pages->indexOf(find("tsList"));
        return pages->isTabVisible(list) && pages->isTabEnabled(list);
    }

    DesktopFixture& fixture;
    db::Query& guests;
    // Declared last, so it is built after the two references it may rely on are bound, and it is
    // destroyed before them.
    TMainForm form;
};

// Stores a complete guest card as the program would have and shows it as the current row.
qint64 storeCard(DesktopFixture& fixture, const QDate& arrival, const QVariantMap& more = {})
{
    // Writes the row straight into the database, then refreshes tblOspite and moves it to the new
    // row. A Window built afterwards opens on that card. A Window built earlier, as in listGrid,
    // sees the row after the refresh.
    TDesktopSQLModule& module = fixture.module();
    const QVariant italia = fixture.italia;
    const QVariant comune = fixture.padova;
    // The defaults make a complete card whose three stamps equal the arrival day, so the card
    // counts as already sent. Tests clear TSInvioQuestura or other columns with SQL to get other
    // states.
    QVariantMap columns = {
        {"NumeroScheda", 1},
        {"ProgressivoScheda", 1},
        {"TipoAlloggiamentoID", 16},
        {"Cognome", "VERDI"},
        {"Nome", "ANNA"},
        {"Sesso", 2},
        {"DataArrivo", days(arrival)},
        {"DataPartenza", days(arrival.addDays(3))},
        {"NascitaData", days(QDate(1980, 5, 2))},
        {"NascitaNazioneID", italia},
        {"NascitaComuneID", comune},
        {"CittadinanzaNazioneID", italia},
        {"ResidenzaNazioneID", italia},
        {"ResidenzaComuneID", comune},
        {"DocumentoTipoID", fixture.ident},
        {"DocumentoNumero", "AX123456"},
        {"DocumentoNazioneID", italia},
        {"DocumentoComuneID", comune},
        {"DocumentoTipoEnteID", module.dbConnection.scalar("SELECT ID FROM TipoEnte WHERE Tipo = 'COMUNE'")},
        {"TSInserimento", days(arrival)},
        {"TSInvioQuestura", days(arrival)},
        {"TSInvioProvincia", days(arrival)},
    };
    // QVariantMap::insert replaces an existing key. Entries in more therefore override defaults
    // such as NumeroScheda or Cognome, and can add columns such as Camera.
    for (auto column = more.cbegin(); column != more.cend(); ++column)
        columns.insert(column.key(), column.value());
    QStringList parameters;
    // keys() returns the keys sorted, and the query text calls it again on the same map, so the
    // column list and the placeholder list line up. For example, {Cognome, Nome} gives
    // "(Cognome,Nome) VALUES (:Cognome,:Nome)".
    for (const QString& name : columns.keys())
        parameters << u':' + name;
    module.dbConnection.execute(
        QStringLiteral("INSERT INTO Ospite (%1) VALUES (%2)").arg(columns.keys().join(u','), parameters.join(u',')),
        columns);
    // Taken right after the insert and before the refresh, which issues other statements on the
    // connection.
    const qint64 id = module.dbConnection.lastInsertId();
    module.tblOspite.refresh();
    module.tblOspite.locate("ID", id);
    return id;
}

} // namespace

// Each private slot is one Qt Test function. A function with a _data slot runs once per row of
// that slot, and init and cleanup wrap every such run.
class GuestPagesTest : public QObject {
    Q_OBJECT

private slots:
    // Every test sees the same current moment, so year questions and today's arrival date have
    // fixed expected values.
    void init() { sysutils::setFixedNow(DateTime::fromDateAndTime(QDate(2026, 1, 10), QTime(10, 0))); }
    void cleanup()
    {
        sysutils::setFixedNow(std::nullopt);
        // Undoes DisableProvincia, which enablingRules and resendQuestion write before building
        // their fixture.
        WriteDesktopIni(QByteArray());
    }

    void enablingRules_data();
    void enablingRules();
    void yearQuestion_data();
    void yearQuestion();
    void resendQuestion_data();
    void resendQuestion();
    void deleteAsks_data();
    void deleteAsks();
    void markCommands();
    void printShowsTheCard();
    void clearButtonsOnlyWhileEditing();
    void residencePlace();
    void failedSaveKeepsTheCard();
    void dateTypedIsChecked();
    void closingWhileEditingAsks();
    void lookupCopies();
    void typingFindsByShownText_data();
    void typingFindsByShownText();
    void listGrid();
    void gridModeEndsAtFirstSort();
    void listFollowsCurrentGuest_data();
    void listFollowsCurrentGuest();
    void screenshots();
};

// Each row gives a setup state, the names expected enabled, and the names expected shown. Shown
// names must follow the order in which enablingRules collects them: imNew, cbResidenzaComune,
// EdResidenzaComune, acDataMarkProvincia, tsList.
void GuestPagesTest::enablingRules_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("shown");
    // Every element checked: enabled or not, shown or not.
    const QStringList browse =
        QStringList{"acDataNew",           "acDataEdit",  "acDataDelete", "acDataDuplicate", "acDataMarkQuestura",
                    "acDataMarkProvincia", "acDataFirst", "acDataLast",   "acOwnerEdit"} +
        alwaysEnabledClearButtons + places + QStringList{"tsList"};
    // While editing, the browse commands and the list tab are off. Save, cancel, every clear
    // button, the municipality lists and the room total are on.
    const QStringList editing = QStringList{"acDataSave", "acDataCancel"} + alwaysEnabledClearButtons +
                                editingClearButtons + places + QStringList{"edTotCamere"};
    // With no rows, only new, owner edit, the list tab and the clear buttons that are never
    // switched are enabled. The residence municipality list is still the shown one.
    QTest::newRow("no guest") << "empty"
                              << QStringList{"acDataNew", "acOwnerEdit", "tsList"} + alwaysEnabledClearButtons
                              << QStringList{"cbResidenzaComune", "acDataMarkProvincia", "tsList"};
    QTest::newRow("stored card, sent") << "browse" << browse
                                       << QStringList{"cbResidenzaComune", "acDataMarkProvincia", "tsList"};
    // Same enabled set as a sent card. The only difference is the imNew marker, which markCommands
    // shows to appear once the police stamp is null.
    QTest::newRow("not yet sent") << "unsent" << browse
                                  << QStringList{"imNew", "cbResidenzaComune", "acDataMarkProvincia", "tsList"};
    QTest::newRow("editing") << "edit" << editing << QStringList{"cbResidenzaComune", "acDataMarkProvincia"};
    // A new card has no nation yet: no municipality list, the free-text residence place.
    QStringList noPlaces = editing;
    for (const QString& list : places)
        noPlaces.removeAll(list);
    // The copy leaves noPlaces intact for the member row. The arrival date is enabled only for a
    // new card; dateTypedIsChecked checks that it is disabled while editing a stored one.
    QTest::newRow("new card") << "insert" << (QStringList(noPlaces) << "dtDataArrivo")
                              << QStringList{"imNew", "EdResidenzaComune", "acDataMarkProvincia"};
    // A family member takes the residence of the card's head, and not its rooms.
    QStringList member = noPlaces;
    // The member row starts from the new card's set without the room total, then adds the arrival
    // date and the residence municipality list.
    member.removeAll("edTotCamere");
    QTest::newRow("family member") << "member"
                                   << (member << "dtDataArrivo"
                                              << "cbResidenzaComune")
                                   << QStringList{"imNew", "cbResidenzaComune", "acDataMarkProvincia"};
    // With births and residence abroad, the birth and residence municipality lists are off, while
    // the document municipality list stays enabled. The free-text residence place replaces the
    // list among the shown elements.
    QStringList foreign = browse;
    foreign.removeAll("cbResidenzaComune");
    foreign.removeAll("cbNascitaComune");
    QTest::newRow("born and living abroad")
        << "foreign" << foreign << QStringList{"EdResidenzaComune", "acDataMarkProvincia", "tsList"};
    // A hidden action is a disabled one.
    QStringList provinceOff = browse;
    provinceOff.removeAll("acDataMarkProvincia");
    QTest::newRow("province switch off") << "province off" << provinceOff << QStringList{"cbResidenzaComune", "tsList"};
}

// Builds the state named by the row, then compares the actual enabled and shown elements as
// space-joined strings. A mismatch therefore prints both full lists.
void GuestPagesTest::enablingRules()
{
    QFETCH(QString, state);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, shown);
    // Written before the fixture and the window are built, so the switch is in place when they
    // start.
    if (state == "province off")
        WriteDesktopIni("[Features]\nDisableProvincia=1\n");
    GuestFixture fixture;
    if (state != "empty")
        storeCard(fixture, QDate(2026, 1, 9));
    if (state == "unsent")
        fixture.module().dbConnection.execute("UPDATE Ospite SET TSInvioQuestura = NULL");
    if (state == "foreign")
        fixture.module().dbConnection.execute(
            "UPDATE Ospite SET ResidenzaNazioneID = (SELECT ID FROM Nazione WHERE Nome = 'FRANCIA'), "
            "NascitaNazioneID = (SELECT ID FROM Nazione WHERE Nome = 'AUSTRIA'), ResidenzaComuneID = NULL, "
            "NascitaComuneID = NULL");
    // Refreshed after the direct SQL updates, so the window opens on the changed columns.
    fixture.module().tblOspite.refresh();
    Window window(fixture);
    if (state == "edit")
        window.run("acDataEdit");
    if (state == "insert" || state == "member")
        window.run("acDataNew");
    // The accommodation type is set on the field itself, with its lookup focused, to 19. Idle then
    // lets the window react to the new type before the checks.
    if (state == "member") {
        window.find<widgets::BoundLookupBox>("cbTipoAlloggiamento")->setFocus();
        window.guests.fieldByName("TipoAlloggiamentoID").setInt(19);
        Idle();
    }

    // One fixed order for every element checked. Both the actual list and the expected list are
    // built in this order, so the rows' lists may name elements in any order.
    const QStringList elements =
        QStringList{"acDataNew",    "acDataEdit",      "acDataDelete",       "acDataSave",
                    "acDataCancel", "acDataDuplicate", "acDataMarkQuestura", "acDataMarkProvincia",
                    "acDataFirst",  "acDataLast",      "acOwnerEdit"} +
        alwaysEnabledClearButtons + editingClearButtons + places + QStringList{"dtDataArrivo", "edTotCamere", "tsList"};
    QStringList actualEnabled;
    for (const QString& name : elements) {
        const QByteArray key = name.toLatin1();
        // tsList is read through listTabShown, names starting with "ac" are actions, and every
        // other name is a widget.
        const bool on = name == "tsList"        ? window.listTabShown()
                        : name.startsWith("ac") ? window.action(key)->isEnabled()
                                                : window.find(key)->isEnabled();
        if (on)
            actualEnabled << name;
    }
    // Expected names are taken in the order of elements, so a name in the row that is not in
    // elements is left out of the comparison.
    QStringList expectedEnabled;
    for (const QString& name : elements)
        if (enabled.contains(name))
            expectedEnabled << name;
    QCOMPARE(actualEnabled.join(u' '), expectedEnabled.join(u' '));

    QStringList actualShown;
    // isHidden reports only a widget that is explicitly hidden, not one whose ancestor is hidden.
    // For the action, isVisible is used instead, because that is the action's own visibility flag.
    for (const char* name : {"imNew", "cbResidenzaComune", "EdResidenzaComune"})
        if (!window.find(name)->isHidden())
            actualShown << name;
    if (window.action("acDataMarkProvincia")->isVisible())
        actualShown << "acDataMarkProvincia";
    if (window.listTabShown())
        actualShown << "tsList";
    QCOMPARE(actualShown.join(u' '), shown.join(u' '));
    // Commands that stay as they are in every state.
    QVERIFY(window.action("acAppAbout")->isEnabled() && window.action("acAppExit")->isEnabled());
    // Print follows edit: enabled exactly when the row expects acDataEdit to be enabled.
    QCOMPARE(window.action("acDataPrint")->isEnabled(), enabled.contains("acDataEdit"));
}

// Rows give the command, the arrival of a stored card (an invalid date means no card), the answer
// to the year question, whether it is asked, and the arrival expected on the new card. When the
// stored card belongs to the previous year and the answer is no, new uses the last day of that
// year, while duplicate keeps the stored card's arrival. With no card at all the question is still
// asked, and either answer gives today. A card from this year means no question.
void GuestPagesTest::yearQuestion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QDate>("stored");
    QTest::addColumn<bool>("consent");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QDate>("arrival");
    // Today is 10/01/2026.
    const QDate today(2026, 1, 10);
    QTest::newRow("new, no card yet, yes") << "acDataNew" << QDate() << true << true << today;
    QTest::newRow("new, no card yet, no") << "acDataNew" << QDate() << false << true << today;
    QTest::newRow("new, last year, yes") << "acDataNew" << QDate(2025, 12, 20) << true << true << today;
    QTest::newRow("new, last year, no") << "acDataNew" << QDate(2025, 12, 20) << false << true << QDate(2025, 12, 31);
    QTest::newRow("new, this year") << "acDataNew" << QDate(2026, 1, 5) << true << false << today;
    QTest::newRow("duplicate, last year, yes") << "acDataDuplicate" << QDate(2025, 12, 20) << true << true << today;
    QTest::newRow("duplicate, last year, no")
        << "acDataDuplicate" << QDate(2025, 12, 20) << false << true << QDate(2025, 12, 20);
    QTest::newRow("duplicate, this year")
        << "acDataDuplicate" << QDate(2026, 1, 5) << true << false << QDate(2026, 1, 5);
}

// The answerer records each question and returns consent as the answer. After the first command,
// the data set must be inserting with the expected arrival, and the year box must show that
// arrival's year.
void GuestPagesTest::yearQuestion()
{
    QFETCH(QString, command);
    QFETCH(QDate, stored);
    QFETCH(bool, consent);
    QFETCH(bool, asked);
    QFETCH(QDate, arrival);
    GuestFixture fixture;
    if (stored.isValid())
        storeCard(fixture, stored);
    fixture.answerer().consent = consent;
    Window window(fixture);
    window.run(command.toLatin1());
    QCOMPARE(fixture.answerer().questions,
             asked ? QStringList{"ATTENZIONE - Vuoi iniziare la numerazione delle schede, con il nuovo anno? Tutti i "
                                 "contatori saranno azzerati."}
                   : QStringList{});
    QCOMPARE(window.guests.state(), db::DataSetState::Insert);
    QCOMPARE(window.guests.fieldByName("DataArrivo").toDateTime().date(), arrival);
    QCOMPARE(window.find<QLineEdit>("edAnno")->text(), QString::number(arrival.year()));
    // Asked again at the next command, from the year then stored.
    window.run("acDataCancel");
    fixture.answerer().questions.clear();
    window.run(command.toLatin1());
    QCOMPARE(fixture.answerer().questions.size(), asked ? 1 : 0);
}

// Rows give whether the card is a duplicate, whether the province switch is off, the answer,
// whether the resend question is asked, and whether the province stamp ends up cleared.
void GuestPagesTest::resendQuestion_data()
{
    QTest::addColumn<bool>("newCard");
    QTest::addColumn<bool>("provinceOff");
    QTest::addColumn<bool>("consent");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("unmarked");
    QTest::newRow("edited, yes") << false << false << true << true << true;
    QTest::newRow("edited, no") << false << false << false << true << false;
    QTest::newRow("edited, province switch off, yes") << false << true << true << true << true;
    QTest::newRow("new card") << true << false << true << false << false;
}

// Retypes the surname on an edited or duplicated card and saves. The save must succeed without
// errors before the question and the stamps are checked.
void GuestPagesTest::resendQuestion()
{
    QFETCH(bool, newCard);
    QFETCH(bool, provinceOff);
    QFETCH(bool, consent);
    QFETCH(bool, asked);
    QFETCH(bool, unmarked);
    if (provinceOff)
        WriteDesktopIni("[Features]\nDisableProvincia=1\n");
    GuestFixture fixture;
    storeCard(fixture, QDate(2026, 1, 9));
    fixture.answerer().consent = consent;
    Window window(fixture);
    // Shown, so the line edit can take focus and the key clicks.
    window.form.show();
    window.run(newCard ? "acDataDuplicate" : "acDataEdit");
    auto* surname = window.find<QLineEdit>("edCognome");
    surname->setFocus();
    // Selecting the text first makes the typed surname replace the stored one instead of being
    // appended to it.
    surname->selectAll();
    QTest::keyClicks(surname, "BIANCHI");
    window.run("acDataSave");
    QCOMPARE(fixture.answerer().errors, QStringList());
    QCOMPARE(window.guests.state(), db::DataSetState::Browse);
    QCOMPARE(window.value("Cognome").toString(), QStringLiteral("BIANCHI"));
    QCOMPARE(fixture.answerer().questions,
             asked ? QStringList{"La scheda dell'ospite è stata modificata.\r\nVuoi contrassegnare la scheda per "
                                 "reinviarla alla Provincia?"}
                   : QStringList{});
    const QString stamp = QStringLiteral("SELECT TSInvioProvincia FROM Ospite WHERE Cognome = 'BIANCHI'");
    // For an edited card, yes clears the province stamp and no keeps it. A duplicate is never
    // asked, and its stamp is null anyway. The question is still asked with the province switch
    // off.
    QCOMPARE(fixture.scalar(stamp).isNull(), unmarked || newCard);
    // The police stamp is cleared only on a saved duplicate. An edited card keeps its stamp, and
    // the original card of a duplicate keeps its own.
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioQuestura IS NULL").toInt(), newCard ? 1 : 0);
}

void GuestPagesTest::deleteAsks_data()
{
    QTest::addColumn<bool>("consent");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Two cards are stored. The second becomes current through storeCard's locate, so delete must act
// on that one only, and only when the answer is yes.
void GuestPagesTest::deleteAsks()
{
    QFETCH(bool, consent);
    GuestFixture fixture;
    storeCard(fixture, QDate(2026, 1, 8));
    storeCard(fixture, QDate(2026, 1, 9), {{"NumeroScheda", 2}, {"Cognome", "NERI"}});
    fixture.answerer().consent = consent;
    Window window(fixture);
    window.run("acDataDelete");
    QCOMPARE(fixture.answerer().questions, QStringList{"Sei sicuro di voler eliminare l'ospite selezionato?"});
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM Ospite WHERE Cognome = 'NERI'").toInt(), consent ? 0 : 1);
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM Ospite").toInt(), consent ? 1 : 2);
    QCOMPARE(window.guests.recordCount(), consent ? 1 : 2);
}

// Marking clears a stamp instead of setting one. The police mark clears TSInvioQuestura and shows
// the imNew marker, leaving the province stamp alone; the province mark then clears
// TSInvioProvincia. Neither mark opens editing.
void GuestPagesTest::markCommands()
{
    GuestFixture fixture;
    storeCard(fixture, QDate(2026, 1, 9));
    Window window(fixture);
    auto* marker = window.find<QLabel>("imNew");
    QVERIFY(marker->isHidden());
    // The toolbar's drop-down holds the two marks.
    auto* mark = window.find<QToolButton>("btMark");
    QCOMPARE(mark->text(), QStringLiteral("Contrassegna"));
    // The menu order is checked as well: province first, then police.
    QCOMPARE(mark->menu()->actions(),
             (QList<QAction*>{window.action("acDataMarkProvincia"), window.action("acDataMarkQuestura")}));
    window.run("acDataMarkQuestura");
    QVERIFY(!marker->isHidden());
    QVERIFY(fixture.scalar("SELECT TSInvioQuestura FROM Ospite").isNull());
    QVERIFY(!fixture.scalar("SELECT TSInvioProvincia FROM Ospite").isNull());
    window.run("acDataMarkProvincia");
    QVERIFY(fixture.scalar("SELECT TSInvioProvincia FROM Ospite").isNull());
    QCOMPARE(window.guests.state(), db::DataSetState::Browse);
}

void GuestPagesTest::printShowsTheCard()
{
    GuestFixture fixture;
    storeCard(fixture, QDate(2026, 1, 9), {{"Cognome", "GIALLI"}});
    Window window(fixture);
    // The handler runs when the preview dialog appears. It gathers the text of every prepared text
    // item on every page, then closes the dialog so the print command can return. allHandled fails
    // if no preview was shown.
    ModalWindows modals;
    QStringList printed;
    modals.expect(Answer::with<report::PreviewDialog>([&printed](report::PreviewDialog* preview) {
        for (const report::PreparedPage& page : preview->report().pages)
            for (const report::PreparedItem& item : page.items)
                if (const auto* text = std::get_if<report::PreparedText>(&item))
                    printed << text->text;
        preview->close();
    }));
    window.run("acDataPrint");
    QVERIFY(modals.allHandled());
    QVERIFY(printed.join(u' ').contains("GIALLI"));
    // The report module lives for the print only.
    QVERIFY(!DesktopReportModule);
}

// The room clear button stays enabled while browsing but must leave the field untouched. The
// document number clear button is disabled until editing starts.
void GuestPagesTest::clearButtonsOnlyWhileEditing()
{
    GuestFixture fixture;
    storeCard(fixture, QDate(2026, 1, 9), {{"Camera", "12"}});
    Window window(fixture);
    // Always enabled, yet nothing happens outside editing.
    auto* room = window.find<QToolButton>("btnCameraClear");
    QVERIFY(room->isEnabled());
    QTest::mouseClick(room, Qt::LeftButton);
    QCOMPARE(window.value("Camera").toString(), QStringLiteral("12"));
    QVERIFY(!window.find("bbDocumentoNumeroClear")->isEnabled());

    window.run("acDataEdit");
    QTest::mouseClick(room, Qt::LeftButton);
    QTest::mouseClick(window.find<QToolButton>("bbDocumentoNumeroClear"), Qt::LeftButton);
    // While editing, a clear empties both the field and the widget's text.
    QVERIFY(window.value("Camera").isNull());
    QVERIFY(window.value("DocumentoNumero").isNull());
    QVERIFY(window.find<QLineEdit>("edDocumentoNumero")->text().isEmpty());
    // Emptying a nation runs the nation rule: the municipality goes with it.
    QVERIFY(!window.value("NascitaComuneID").isNull());
    QTest::mouseClick(window.find<QToolButton>("bbNascitaNazioneClear"), Qt::LeftButton);
    QVERIFY(window.value("NascitaNazioneID").isNull());
    QVERIFY(window.value("NascitaComuneID").isNull());
    window.run("acDataCancel");
    // Cancel brings back the stored room, so clearing changed only the row being edited.
    QCOMPARE(window.value("Camera").toString(), QStringLiteral("12"));
}

// For an Italian residence, the municipality list is shown with a value, and the free-text place
// is hidden.
void GuestPagesTest::residencePlace()
{
    GuestFixture fixture;
    storeCard(fixture, QDate(2026, 1, 9));
    Window window(fixture);
    auto* list = window.find<widgets::BoundLookupBox>("cbResidenzaComune");
    auto* place = window.find<QLineEdit>("EdResidenzaComune");
    QVERIFY(!list->isHidden() && place->isHidden());
    QVERIFY(!list->currentText().isEmpty());

    window.run("acDataEdit");
    auto* nation = window.find<widgets::BoundLookupBox>("cbResidenzaNazione");
    nation->setCurrentIndex(nation->findText("FRANCIA"));
    // setCurrentIndex does not emit activated, which Qt sends for a user's choice. The signal is
    // emitted by hand so the nation rule runs as it would for a click.
    emit nation->activated(nation->currentIndex());
    Idle();
    // A foreign nation swaps the list for the free-text place and empties the municipality field.
    QVERIFY(list->isHidden() && !place->isHidden());
    QVERIFY(window.value("ResidenzaComuneID").isNull());
    QTest::keyClicks(place, "PARIGI");
    // Declines the resend question that saving an edited stored card asks.
    fixture.answerer().consent = false;
    window.run("acDataSave");
    QCOMPARE(fixture.answerer().errors, QStringList());
    // The typed place is stored in its own text column, while the municipality ID stays null.
    QCOMPARE(fixture.scalar("SELECT TEXT_COMUNE_RESIDENZA FROM Ospite").toString(), QStringLiteral("PARIGI"));
    QVERIFY(fixture.scalar("SELECT ResidenzaComuneID FROM Ospite").isNull());
}

void GuestPagesTest::failedSaveKeepsTheCard()
{
    GuestFixture fixture;
    storeCard(fixture, QDate(2026, 1, 9));
    Window window(fixture);
    window.form.show();
    // The window must be active for QApplication::focusWidget to report the card's first field.
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.run("acDataNew");
    // The card starts from the accommodation type.
    QCOMPARE(QApplication::focusWidget(), window.find("cbTipoAlloggiamento"));
    auto* surname = window.find<QLineEdit>("edCognome");
    surname->setFocus();
    QTest::keyClicks(surname, "ROSSI");
    // A card holding only a surname cannot be saved. One error is expected, and the newline
    // suggests it lists more than one problem. The card stays in insert mode with the surname kept
    // both in the field and in the widget, no row is added to the single stored one, and the list
    // tab stays unavailable.
    window.run("acDataSave");
    QCOMPARE(fixture.answerer().errors.size(), 1);
    QVERIFY(fixture.answerer().errors.first().contains(u'\n'));
    QCOMPARE(window.guests.state(), db::DataSetState::Insert);
    QCOMPARE(window.value("Cognome").toString(), QStringLiteral("ROSSI"));
    QCOMPARE(surname->text(), QStringLiteral("ROSSI"));
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM Ospite").toInt(), 1);
    QVERIFY(!window.listTabShown());
}

void GuestPagesTest::dateTypedIsChecked()
{
    GuestFixture fixture;
    storeCard(fixture, QDate(2026, 1, 9), {{"DataPartenza", days(QDate(2026, 1, 12))}});
    Window window(fixture);
    window.form.show();
    window.run("acDataEdit");
    auto* departure = window.find<widgets::BoundDateEdit>("dtDataPartenza");
    // Read-only outside editing, and the stored arrival cannot change.
    QVERIFY(!window.find("dtDataArrivo")->isEnabled());
    departure->lineEdit()->setFocus();
    departure->lineEdit()->selectAll();
    // Typed over the selected departure date: a day that does not exist, in the same dd/MM/yyyy
    // form as the valid date typed later.
    QTest::keyClicks(departure->lineEdit(), "31/02/2026");
    window.run("acDataSave");
    QCOMPARE(fixture.answerer().errors.size(), 1);
    // The failed save keeps editing open and the typed text in place, and the stored departure is
    // unchanged.
    QCOMPARE(window.guests.state(), db::DataSetState::Edit);
    QCOMPARE(departure->text(), QStringLiteral("31/02/2026"));
    QCOMPARE(fixture.scalar("SELECT DataPartenza FROM Ospite").toDouble(), days(QDate(2026, 1, 12)));
    departure->lineEdit()->selectAll();
    // The earlier selectAll is repeated so the valid date replaces the rejected text.
    QTest::keyClicks(departure->lineEdit(), "14/01/2026");
    fixture.answerer().errors.clear();
    window.run("acDataSave");
    QCOMPARE(fixture.answerer().errors, QStringList());
    QCOMPARE(fixture.scalar("SELECT DataPartenza FROM Ospite").toDouble(), days(QDate(2026, 1, 14)));
}

void GuestPagesTest::closingWhileEditingAsks()
{
    GuestFixture fixture;
    storeCard(fixture, QDate(2026, 1, 9));
    Window window(fixture);
    window.form.show();
    window.run("acDataNew");
    // The title bar's close button, refused and then agreed.
    window.form.close();
    QVERIFY(window.form.isVisible());
    QCOMPARE(window.guests.state(), db::DataSetState::Insert);
    fixture.answerer().consent = true;
    window.form.close();
    QVERIFY(!window.form.isVisible());
    QCOMPARE(fixture.answerer().questions.size(), 2);
}

// Lookup lists are filled when the window is built. The document type inserted before building
// appears, while the nation inserted afterwards never shows up, even after its data set is
// refreshed.
void GuestPagesTest::lookupCopies()
{
    GuestFixture fixture;
    TDesktopSQLModule& module = fixture.module();
    module.dbConnection.execute("INSERT INTO TipoDocumento (Codice, Descrizione) VALUES ('AAAAA', 'ALBO')");
    module.tblTipoDocumento.refresh();
    Window window(fixture);
    // Added after the window was made: not in its lists.
    module.dbConnection.execute("INSERT INTO Nazione (Nome, Sigla, CodiceQuestura) VALUES ('AAA', 'A', '1')");
    module.tblNazione.refresh();

    auto* nations = window.find<widgets::BoundLookupBox>("cbCittadinanza");
    // Italy comes first. The remaining nations follow, sorted without regard to case and without
    // Italy repeated.
    QCOMPARE(nations->itemText(0), QStringLiteral("ITALIA"));
    QStringList rest;
    for (int item = 1; item < nations->count(); ++item)
        rest << nations->itemText(item);
    QVERIFY(!rest.isEmpty() && !rest.contains("AAA") && !rest.contains("ITALIA"));
    QStringList sorted = rest;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(rest, sorted);

    auto* documents = window.find<widgets::BoundLookupBox>("cbDocumentoTipo");
    QCOMPARE(window.guests.isEmpty(), true);
    QStringList firstDocuments;
    for (int item = 0; item < 4; ++item)
        firstDocuments << documents->itemText(item);
    // The first three descriptions are read from the database by code rather than written here, so
    // only their order is tested, followed by the type added by this test.
    const QStringList expected = {
        module.dbConnection.scalar("SELECT Descrizione FROM TipoDocumento WHERE Codice = 'IDENT'").toString(),
        module.dbConnection.scalar("SELECT Descrizione FROM TipoDocumento WHERE Codice = 'PATEN'").toString(),
        module.dbConnection.scalar("SELECT Descrizione FROM TipoDocumento WHERE Codice = 'PASOR'").toString(), "ALBO"};
    QCOMPARE(firstDocuments, expected);
    auto* authorities = window.find<widgets::BoundLookupBox>("cbDocumentoEnte");
    QCOMPARE(authorities->itemText(0), QStringLiteral("COMUNE"));
    // The authority list's popup is at least 300 pixels wide.
    QVERIFY(authorities->view()->minimumWidth() >= 300);
}

void GuestPagesTest::typingFindsByShownText_data()
{
    // For example, "cbDocumentoTipo:PAS>PASSAPORTO ORDINARIO" types PAS into cbDocumentoTipo and
    // expects PASSAPORTO ORDINARIO to be chosen.
    QTest::addColumn<QStringList>("steps"); // "box:typed>expected", one box after the other
    QTest::addColumn<bool>("listOpen");
    // Nations in capitals and small letters, places once their nation is Italy, sexes,
    // document types and authorities.
    const QStringList steps = {"cbCittadinanza:GER>GERMANIA",
                               "cbNascitaNazione:gre>GRECIA",
                               "cbResidenzaNazione:ITA>ITALIA",
                               "cbResidenzaComune:PAD>PADOVA",
                               "cbDocumentoNazione:ITA>ITALIA",
                               "cbDocumentoComune:PAL>PALERMO",
                               "cbSesso:F>F",
                               "cbDocumentoTipo:PAS>PASSAPORTO ORDINARIO",
                               "cbDocumentoEnte:QU>QUESTURA"};
    QTest::newRow("list closed") << steps << false;
    QTest::newRow("list open") << steps << true;
}

// Each step is run with the popup closed and then with it open. In both cases every key typed must
// keep an entry that starts with the text typed so far, the final entry must be the expected one,
// and its key must reach the guest field.
void GuestPagesTest::typingFindsByShownText()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, listOpen);
    // Keys typed by a test always follow each other quickly enough to make one text.
    const auto restore = qScopeGuard(
        [interval = QApplication::keyboardInputInterval()] { QApplication::setKeyboardInputInterval(interval); });
    // An hour between keys. The scope guard puts back the previous interval however the test ends.
    QApplication::setKeyboardInputInterval(3600 * 1000);
    GuestFixture fixture;
    // GERMANIA and GEORGIA share the prefix "GE", so the third key has to pick between them. "gre"
    // is typed in small letters to check that matching ignores case.
    fixture.module().dbConnection.execute(
        "INSERT INTO Nazione (Nome, Sigla, CodiceQuestura) VALUES ('GERMANIA', 'D', '100000216'), "
        "('GEORGIA', 'GE', '100000360'), ('GRECIA', 'GR', '100000220')");
    fixture.module().dbConnection.execute("INSERT INTO Comune VALUES (5, 'PALERMO', 'PA', '419082053', NULL)");
    fixture.module().tblComune.refresh();
    fixture.module().tblNazione.refresh();
    Window window(fixture);
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    window.run("acDataNew");
    // Order matters: each municipality box becomes usable only after the step before it has chosen
    // Italy as its nation.
    for (const QString& step : std::as_const(steps)) {
        const QString boxName = step.section(u':', 0, 0);
        // Takes the text between the colon and the ">" sign. In "cbSesso:F>F", both the typed text
        // and the expected text are "F".
        const QString typed = step.section(u':', 1).section(u'>', 0, 0);
        const QString expected = step.section(u'>', 1);
        auto* box = window.find<widgets::BoundLookupBox>(qPrintable(boxName));
        Idle();
        QVERIFY2(box->isVisible() && box->isEnabled(), qPrintable(boxName));
        box->setFocus();
        if (listOpen) {
            // F4 opens the popup, and the keys then go to its view instead of the box.
            QTest::keyClick(box, Qt::Key_F4);
            QVERIFY(box->view()->isVisible());
        }
        QWidget* typedInto = listOpen ? static_cast<QWidget*>(box->view()) : box;
        // Each key finds an entry that begins with the text typed so far.
        for (int length = 1; length <= typed.size(); ++length) {
            QTest::keyClick(typedInto, typed.at(length - 1).toLatin1());
            const QString found = listOpen ? box->view()->currentIndex().data().toString() : box->currentText();
            QVERIFY2(found.startsWith(typed.left(length), Qt::CaseInsensitive),
                     qPrintable(boxName + ": " + typed.left(length) + " -> " + found));
        }
        if (listOpen) {
            // Return accepts the highlighted entry and closes the popup.
            QTest::keyClick(box->view(), Qt::Key_Return);
            QVERIFY(!box->view()->isVisible());
        }
        QVERIFY2(box->currentText() == expected, qPrintable(boxName + ": " + box->currentText()));
        // The entry is stored, not only shown.
        QVERIFY(!box->keyOf(box->currentIndex()).isNull());
        // The field shown by the box holds the key of the chosen entry.
        QCOMPARE(window.value(qPrintable(box->fieldName())), box->keyOf(box->currentIndex()));
    }
}

void GuestPagesTest::listGrid()
{
    GuestFixture fixture;
    Window window(fixture);
    auto* grid = window.find<widgets::DataGrid>("grGuestDefaultView");
    QCOMPARE(grid->view()->emptyText(), QStringLiteral("< Nessun elemento da visualizzare >"));
    QCOMPARE(grid->view()->model()->rowCount(), 0);
    QStringList captions;
    // Captions are read in on-screen order, skipping hidden sections, so the expected list is what
    // the user sees from left to right.
    for (int visual = 0; visual < grid->header()->count(); ++visual) {
        const int section = grid->header()->logicalIndex(visual);
        if (!grid->header()->isSectionHidden(section))
            captions << grid->view()->model()->headerData(section, Qt::Horizontal).toString();
    }
    QCOMPARE(captions, (QStringList{"Anno", "Num. scheda", "Prog. scheda", "Data arrivo", "Data partenza", "Cognome",
                                    "Nome", "Sesso", "Data nascita", "Num. documento", "N.Camera", "Data inserimento",
                                    "Data esportazione file Questura", "Data invio Provincia"}));
    QVERIFY(!grid->column("grGuestColAnno")->isFilterable());
    QVERIFY(grid->column("grGuestColCognome")->isFilterable());
    // The grid never edits cells itself.
    QVERIFY(grid->view()->editTriggers() == QAbstractItemView::NoEditTriggers);

    // The list and the card share the current row.
    storeCard(fixture, QDate(2026, 1, 8));
    storeCard(fixture, QDate(2026, 1, 9), {{"NumeroScheda", 2}, {"Cognome", "NERI"}});
    auto* pages = window.find<QTabWidget>("pcGuests");
    pages->setCurrentWidget(window.find("tsList"));
    // Selecting the first grid row moves the data set to the first card, and the card page shows
    // that same row.
    grid->view()->selectRow(0);
    QCOMPARE(window.value("Cognome").toString(), QStringLiteral("VERDI"));
    pages->setCurrentWidget(window.find("tsDetail"));
    QCOMPARE(window.find<QLineEdit>("edCognome")->text(), QStringLiteral("VERDI"));
}

void GuestPagesTest::gridModeEndsAtFirstSort()
{
    // Thirty guests, enough for a surname filter to match some rows but not all.
    GuestFixture fixture(30);
    Window window(fixture);
    auto* grid = window.find<widgets::DataGrid>("grGuestDefaultView");
    QVERIFY(grid->isGridMode());
    const int all = window.guests.recordCount();
    const QString surname = window.value("Cognome").toString();
    // In grid mode the filter row filters the guest data set itself.
    grid->setColumnFilter("grGuestColCognome", surname);
    const int matching = window.guests.recordCount();
    QVERIFY(matching > 0 && matching < all);
    QCOMPARE(grid->view()->model()->rowCount(), matching);

    // The header section for the surname is taken as the surname field's index in the data set.
    grid->header()->setSortIndicator(
        grid->column("grGuestColCognome") ? window.guests.fieldByName("Cognome").index() : 0, Qt::DescendingOrder);
    QVERIFY(!grid->isGridMode());
    // Out of grid mode the grid filters its own rows: the data set has them all again.
    QCOMPARE(window.guests.recordCount(), all);
    // After the sort, the grid's own filter still shows the same number of matching rows.
    QCOMPARE(grid->view()->model()->rowCount(), matching);
    // Whatever is done later.
    grid->setColumnFilter("grGuestColCognome", QString());
    window.run("acDataEdit");
    window.run("acDataCancel");
    // Even with the filter cleared, an edit and cancel done, and the sort removed, the grid stays
    // out of grid mode.
    grid->header()->setSortIndicator(-1, Qt::AscendingOrder);
    QVERIFY(!grid->isGridMode());
    QCOMPARE(grid->view()->model()->rowCount(), all);
}

void GuestPagesTest::listFollowsCurrentGuest_data()
{
    // Each step clicks the header, either on the caption or on the filter row below it, while the
    // current guest must stay the same.
    QTest::addColumn<bool>("chooseRow"); // click a row in the middle of the list first
    // A caption: a click on that column's header; "caption=text": the text typed into the
    // column's cell of the filter row.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("opened") << false << QStringList{};
    QTest::newRow("by surname") << false << QStringList{"Cognome"};
    QTest::newRow("by surname, then back") << false << QStringList{"Cognome", "Cognome"};
    QTest::newRow("by card progressive") << false << QStringList{"Prog. scheda"};
    QTest::newRow("row chosen, by card progressive") << true << QStringList{"Prog. scheda"};
    QTest::newRow("row chosen, by surname, by arrival") << true << QStringList{"Cognome", "Data arrivo"};
    QTest::newRow("sorted, then filtered") << false << QStringList{"Prog. scheda", "Cognome=COGNOME4"};
}

void GuestPagesTest::listFollowsCurrentGuest()
{
    QFETCH(bool, chooseRow);
    QFETCH(QStringList, steps);
    GuestFixture fixture;
    // One transaction for the 40 inserts, committed before the window is built.
    db::Transaction storing(fixture.module().dbConnection);
    // Surnames in the reverse order of the cards; progressives that mix the order up again.
    for (int card = 1; card <= 40; ++card)
        storeCard(fixture, QDate(2026, 1, 1 + card % 7),
                  {{"NumeroScheda", card},
                   {"ProgressivoScheda", card % 3 + 1},
                   {"Cognome", QStringLiteral("COGNOME%1").arg(80 - card)}});
    storing.commit();
    Window window(fixture);
    // Moves to the last record, which the check below expects to be card 40.
    window.guests.last();
    // The size and the showing give the grid a real viewport. The grid must then need a vertical
    // scroll bar, or the out-of-sight check would prove nothing.
    window.form.resize(1366, 768);
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    auto* pages = window.find<QTabWidget>("pcGuests");
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(window.find("tsList"))).center());
    QCOMPARE(pages->currentWidget(), window.find("tsList"));
    auto* grid = window.find<widgets::DataGrid>("grGuestDefaultView");
    QVERIFY(grid->view()->verticalScrollBar()->maximum() > 0);

    // The marker, the highlighted row and the rows in sight all show the current guest.
    const auto disagreement = [&]() -> QString {
        int guestRow = 0;
        // Looks for the grid row that holds the data set's current record. If none holds it,
        // guestRow ends at rowCount, so the marker check fails.
        while (guestRow < grid->view()->model()->rowCount() && grid->dataSetRow(guestRow) != window.guests.recNo())
            ++guestRow;
        const int marked = grid->rowIndicator()->markedRow();
        const QModelIndex highlighted = grid->view()->currentIndex();
        if (marked != guestRow)
            return QStringLiteral("marker on row %1, current guest on row %2").arg(marked).arg(guestRow);
        if (highlighted.row() != guestRow)
            return QStringLiteral("row %1 highlighted, current guest on row %2").arg(highlighted.row()).arg(guestRow);
        // The highlighted row must lie wholly inside the viewport.
        if (!grid->view()->viewport()->rect().contains(grid->view()->visualRect(highlighted)))
            return QStringLiteral("current guest's row %1 out of sight").arg(guestRow);
        return {};
    };
    QString problem = disagreement();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(window.value("Cognome").toString(), QStringLiteral("COGNOME40"));

    if (chooseRow) {
        // A click in the middle of the viewport picks a row other than the last card's.
        const QPoint middle(grid->view()->viewport()->width() / 2, grid->view()->viewport()->height() / 2);
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, middle);
        QVERIFY(window.value("Cognome").toString() != QStringLiteral("COGNOME40"));
    }
    const QVariant guest = window.value("ID");
    for (const QString& step : std::as_const(steps)) {
        const QString caption = step.section(u'=', 0, 0);
        int section = 0;
        // Header captions are searched from section 0 until one equals the step's caption.
        while (grid->view()->model()->headerData(section, Qt::Horizontal).toString() != caption)
            ++section;
        // The x position is the middle of the section. A y of 4 lands on the captions, and the
        // filter click adds the header height less 8 to reach the filter row.
        const QPoint click(grid->header()->sectionViewportPosition(section) + grid->header()->sectionSize(section) / 2,
                           4);
        if (step.contains(u'=')) {
            // The filter row lies below the captions.
            QTest::mouseClick(grid->header()->viewport(), Qt::LeftButton, {},
                              click + QPoint(0, grid->header()->height() - 8));
            // The filter text goes to whatever has focus after the click, which is the filter
            // cell's editor. In the last data row, COGNOME4 is a prefix of the current guest's
            // surname COGNOME40.
            QTest::keyClicks(QApplication::focusWidget(), step.section(u'=', 1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(grid->view()->model()->rowCount() < window.guests.recordCount());
        } else {
            QTest::mouseClick(grid->header()->viewport(), Qt::LeftButton, {}, click);
            QCOMPARE(grid->header()->sortIndicatorSection(), section);
        }
        // Neither a sort nor a filter may change which guest is current.
        QCOMPARE(window.value("ID"), guest);
        problem = disagreement();
        QVERIFY2(problem.isEmpty(), qPrintable(step + ": " + problem));
    }
    SaveWindowGrab(&window.form, QStringLiteral("guest-list-sorted"));
}

void GuestPagesTest::screenshots()
{
    GuestFixture fixture;
    // For card n, arrival is day 1 + n / 4 (integer division), so cards 1 to 3 share a day. Odd
    // and even cards alternate between two surnames, and rooms run from 101 to 130.
    for (int card = 1; card <= 30; ++card)
        storeCard(fixture, QDate(2026, 1, 1 + card / 4),
                  {{"NumeroScheda", card}, {"Cognome", card % 2 ? "VERDI" : "BRAMBILLA"}, {"Camera", 100 + card}});
    Window window(fixture);
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    Idle();
    SaveWindowGrab(&window.form, QStringLiteral("guest-card"));
    window.run("acDataEdit");
    SaveWindowGrab(&window.form, QStringLiteral("guest-card-editing"));
    // Every command of the card in sight, none behind the toolbar's extension.
    for (QAction* action : window.find<QToolBar>("tbrDetail")->actions())
        QVERIFY(!window.find<QToolBar>("tbrDetail")->widgetForAction(action)->isHidden());
    window.run("acDataCancel");
    // Cancel first, since the list tab is unavailable while editing.
    window.find<QTabWidget>("pcGuests")->setCurrentWidget(window.find("tsList"));
    Idle();
    SaveWindowGrab(&window.form, QStringLiteral("guest-list"));
}

DESKTOP_TEST_MAIN(GuestPagesTest)
#include "tst_guestpages.moc"
