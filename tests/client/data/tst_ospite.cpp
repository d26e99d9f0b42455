/*
 * Tests the rules of the guest table in TDesktopSQLModule on a database from ModuleFixture, with
 * the clock fixed by sysutils::setFixedNow so that the default dates can be predicted. Stored
 * guests are added through the fixture, and the module is then opened. Most tests replace
 * YearState, so that the module sees an open year of 2014 with the given choice. New cards come
 * from append and from setting TipoAlloggiamentoID. The tests check the card number and
 * progressive the module assigns, the values it copies or clears, and whether post or
 * OspiteMarkReset accept or refuse a card. cleanup drops the fixture and gives the real clock
 * back, so that no test sees another's database or time.
 */
#include "ModuleFixture.h"
#include "sysutils/Clock.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"
#include "tests.h"

#include <QtTest>

using sysutils::DateTime;

namespace {

QVariant day(int y, int m, int d)
{
    // Dates are stored as a day count, so this returns the number the fields and queries compare
    // with.
    return DateTime::fromDate(QDate(y, m, d)).days();
}

QDate dateOf(const db::Field& field)
{
    // A null date field gives an invalid QDate, which compares equal to QDate() in the expected
    // columns.
    return field.isNull() ? QDate() : field.toDateTime().date();
}

// Fills what a complete single guest needs beyond the new-card defaults.
void completeGuest(db::DataSet& guest, const ModuleFixture& fixture)
{
    const auto set = [&guest](const char* name, const QVariant& value) { guest.fieldByName(name).setValue(value); };
    set("DataPartenza", guest.fieldByName("DataArrivo").toDateTime().days() + 2);
    set("CittadinanzaNazioneID", fixture.italia);
    set("Cognome", "Rossi");
    set("Nome", "Mario");
    set("Sesso", 1);
    set("NascitaData", day(1970, 1, 1));
    set("NascitaComuneID", fixture.padova);
    set("NascitaNazioneID", fixture.italia);
    set("ResidenzaComuneID", fixture.padova);
    set("ResidenzaNazioneID", fixture.italia);
    set("DocumentoTipoID", fixture.ident);
    set("DocumentoNumero", "AX1");
    set("DocumentoComuneID", fixture.padova);
    set("DocumentoNazioneID", fixture.italia);
}

} // namespace

class OspiteRulesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultsOnlyFailWithElevenLines();
    void failedCheckKeepsTheCard();
    void newCardIsStoredWithEntryTime();
    void numbering_data();
    void numbering();
    void numberingAtTheEdgesOfTheYear_data();
    void numberingAtTheEdgesOfTheYear();
    void memberWithoutCardOfTheYear();
    void typeChangedBackAndForth();
    void storedCardKeepsItsNumber();
    void twoProgramsStoreCards_data();
    void twoProgramsStoreCards();
    void storedCardCannotTakeAnotherGuestsPlace_data();
    void storedCardCannotTakeAnotherGuestsPlace();
    void declinedNewNumbering_data();
    void declinedNewNumbering();
    void nationChangeClearsMunicipality();
    void duplicate_data();
    void duplicate();
    void markReset();

private:
    void addCardsOf2014();
    QString placeOf(const QString& surname);

    std::unique_ptr<ModuleFixture> fixture_;
    TGuestYearState year_;
};

void OspiteRulesTest::init()
{
    // Every default date below comes from this moment; append fills arrival with its day.
    sysutils::setFixedNow(DateTime::fromDateTime(QDateTime(QDate(2014, 5, 20), QTime(10, 0))));
    fixture_ = std::make_unique<ModuleFixture>();
    // The open year and a choice of 0; declinedNewNumbering shows that 0 keeps new cards in the
    // open year after it has ended.
    year_ = {2014, 0};
}

void OspiteRulesTest::cleanup()
{
    fixture_.reset();
    sysutils::setFixedNow(std::nullopt);
}

void OspiteRulesTest::defaultsOnlyFailWithElevenLines()
{
    TDesktopSQLModule& module = fixture_->open();
    module.tblOspite.append();
    try {
        module.tblOspite.post();
        QFAIL("stored");
    } catch (const sysutils::Exception& error) {
        // The default card fails eleven checks, each message ending with CRLF, so the count of
        // CRLF is the count of failures.
        QCOMPARE(error.message().count("\r\n"), 11);
        QVERIFY(error.message().startsWith("Manca la data di partenza\r\nManca la cittadinanza\r\n"));
        QVERIFY(error.message().endsWith("Stato documento mancante\r\n"));
    }
}

void OspiteRulesTest::failedCheckKeepsTheCard()
{
    TDesktopSQLModule& module = fixture_->open();
    // The lambda reads year_ each time it is called, so a change to year_ would be seen.
    module.YearState = [this] { return year_; };
    module.tblOspite.append();
    completeGuest(module.tblOspite, *fixture_);
    module.tblOspite.fieldByName("Nome").clear();
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, module.tblOspite.post());
    // A refused post leaves the card in Insert with its values, so the user can correct it and
    // post again.
    QCOMPARE(module.tblOspite.state(), db::DataSetState::Insert);
    QCOMPARE(module.tblOspite.fieldByName("Cognome").text(), QStringLiteral("Rossi"));
    // The entry time is only set by a post that succeeds.
    QVERIFY(module.tblOspite.fieldByName("TSInserimento").isNull());
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite").toInt(), 0);
    module.tblOspite.fieldByName("Nome").setText("Mario");
    module.tblOspite.post();
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite").toInt(), 1);
}

void OspiteRulesTest::newCardIsStoredWithEntryTime()
{
    TDesktopSQLModule& module = fixture_->open();
    module.YearState = [this] { return year_; };
    module.tblOspite.append();
    QCOMPARE(dateOf(module.tblOspite.fieldByName("DataArrivo")), QDate(2014, 5, 20));
    // 16 is the default type of a new card; numbering_data shows that 16 and 17 open a card while
    // 19 and 20 join the last one.
    QCOMPARE(module.tblOspite.fieldByName("TipoAlloggiamentoID").toInt(), 16);
    completeGuest(module.tblOspite, *fixture_);
    module.tblOspite.post();
    // The entry time is the clock at the moment of the post, compared as a day count with its
    // fraction.
    QCOMPARE(fixture_->scalar("SELECT TSInserimento FROM Ospite").toDouble(), sysutils::now().days());

    // A change keeps the entry time.
    sysutils::setFixedNow(DateTime::fromDateTime(QDateTime(QDate(2014, 5, 21), QTime(8, 0))));
    module.tblOspite.edit();
    module.tblOspite.fieldByName("Nome").setText("Maria");
    module.tblOspite.post();
    QCOMPARE(fixture_->scalar("SELECT TSInserimento FROM Ospite").toDouble(),
             DateTime::fromDateTime(QDateTime(QDate(2014, 5, 20), QTime(10, 0))).days());
}

// Cards 1 to 7 of 2014, card 7 with progressives 1 to 3; 80 cards of 2013.
void OspiteRulesTest::addCardsOf2014()
{
    // The year before reaches card 80, so a new card of 2014 gets 8 only if the numbering looks
    // within the year alone.
    for (int n = 1; n <= 80; ++n)
        fixture_->addGuest({{"NumeroScheda", n}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2013, 6, 1)}});
    for (int n = 1; n <= 6; ++n)
        fixture_->addGuest({{"NumeroScheda", n}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2014, 5, 1)}});
    // Only progressive 3 has a departure and a residence municipality, so a new member shows
    // whether values are copied from the last line of the card.
    for (int p = 1; p <= 3; ++p)
        fixture_->addGuest({{"NumeroScheda", 7},
                            {"ProgressivoScheda", p},
                            {"DataArrivo", day(2014, 5, 10)},
                            {"DataPartenza", p == 3 ? day(2014, 5, 25) : QVariant()},
                            {"ResidenzaComuneID", p == 3 ? QVariant(3) : QVariant()},
                            {"ResidenzaNazioneID", fixture_->italia}});
}

// "card/progressive" of the guest stored with that surname.
QString OspiteRulesTest::placeOf(const QString& surname)
{
    // Both numbers are joined as text in SQL, so the tests compare strings such as "7/4".
    return fixture_
        ->scalar("SELECT NumeroScheda || '/' || ProgressivoScheda FROM Ospite WHERE Cognome = :Cognome",
                 {{"Cognome", surname}})
        .toString();
}

void OspiteRulesTest::numbering_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("progressive");
    QTest::addColumn<QDate>("arrival");
    QTest::newRow("single guest opens card 8") << 16 << 8 << 1 << QDate(2014, 5, 20);
    QTest::newRow("head of family opens card 8") << 17 << 8 << 1 << QDate(2014, 5, 20);
    // A member joins the last card, 7, as progressive 4, and takes its arrival instead of today.
    QTest::newRow("family member joins card 7") << 19 << 7 << 4 << QDate(2014, 5, 10);
    QTest::newRow("group member joins card 7") << 20 << 7 << 4 << QDate(2014, 5, 10);
}

void OspiteRulesTest::numbering()
{
    QFETCH(int, type);
    QFETCH(int, card);
    QFETCH(int, progressive);
    QFETCH(QDate, arrival);
    addCardsOf2014();
    TDesktopSQLModule& module = fixture_->open();
    module.YearState = [this] { return year_; };
    db::Query& guest = module.tblOspite;
    guest.append();
    guest.fieldByName("TipoAlloggiamentoID").setInt(type);
    QCOMPARE(guest.fieldByName("NumeroScheda").toInt(), card);
    QCOMPARE(guest.fieldByName("ProgressivoScheda").toInt(), progressive);
    QCOMPARE(dateOf(guest.fieldByName("DataArrivo")), arrival);
    // Types 19 and 20 are the joining ones; they also copy the departure and municipality of
    // progressive 3.
    if (type >= 19) {
        QCOMPARE(dateOf(guest.fieldByName("DataPartenza")), QDate(2014, 5, 25));
        QCOMPARE(guest.fieldByName("ResidenzaComuneID").toInt(), 3);
    }
}

void OspiteRulesTest::numberingAtTheEdgesOfTheYear_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("arrival");
    QTest::addColumn<bool>("sameYear");
    // Gives the day count of a moment, with the time of day as a fraction.
    const auto moment = [](int y, int m, int d, QTime time) {
        return DateTime::fromDateTime(QDateTime(QDate(y, m, d), time)).days();
    };
    const double newYear2014 = DateTime::fromDate(QDate(2014, 1, 1)).days();
    QTest::newRow("last millisecond of the year before")
        << 2014 << moment(2013, 12, 31, QTime(23, 59, 59, 999)) << false;
    // An instant 1e-9 days before midnight is expected to count as the first day of the year, not
    // as the last moment of the year before.
    QTest::newRow("a hair before midnight reads as the first day") << 2014 << newYear2014 - 1e-9 << true;
    QTest::newRow("first moment of the year") << 2014 << newYear2014 << true;
    QTest::newRow("last millisecond of the year") << 2014 << moment(2014, 12, 31, QTime(23, 59, 59, 999)) << true;
    QTest::newRow("first day of the year after") << 2014 << DateTime::fromDate(QDate(2015, 1, 1)).days() << false;
    // Before day zero the time counts backwards from the day: -363.25 is 1 January 1899, 6:00.
    QTest::newRow("morning of 1 January 1899") << 1899 << -363.25 << true;
    QTest::newRow("evening of 31 December 1898") << 1899 << -364.75 << false;
    // Day 1.5 is noon of the last day of 1899 and 2.5 noon of the first day of 1900, on either
    // side of the year's end.
    QTest::newRow("noon of 31 December 1899") << 1899 << 1.5 << true;
    QTest::newRow("noon of 1 January 1900") << 1899 << 2.5 << false;
}

// The year's last card is found among the guests whose arrival falls in the year, to the moment.
void OspiteRulesTest::numberingAtTheEdgesOfTheYear()
{
    QFETCH(int, year);
    QFETCH(double, arrival);
    QFETCH(bool, sameYear);
    // Card 1 lies in the year in every row, so the answer is 2 when card 9 falls outside the year
    // and 10 when it falls inside.
    fixture_->addGuest({{"NumeroScheda", 1}, {"ProgressivoScheda", 1}, {"DataArrivo", day(year, 6, 1)}});
    fixture_->addGuest({{"NumeroScheda", 9}, {"ProgressivoScheda", 1}, {"DataArrivo", arrival}});
    TDesktopSQLModule& module = fixture_->open();
    module.YearState = [this] { return year_; };
    db::Query& guest = module.tblOspite;
    guest.append();
    // The arrival is set first, so that the type change numbers the card against the year of that
    // arrival.
    guest.fieldByName("DataArrivo").setValue(day(year, 6, 2));
    guest.fieldByName("TipoAlloggiamentoID").setInt(16);
    QCOMPARE(guest.fieldByName("NumeroScheda").toInt(), sameYear ? 10 : 2);
}

void OspiteRulesTest::memberWithoutCardOfTheYear()
{
    // The only stored card belongs to the year before, so 2014 has no card that a member could
    // join.
    fixture_->addGuest({{"NumeroScheda", 5}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2013, 12, 30)}});
    TDesktopSQLModule& module = fixture_->open();
    module.YearState = [this] { return year_; };
    db::Query& guest = module.tblOspite;
    guest.append();
    // Because of that, a new card of 2014 starts at 1.
    QCOMPARE(guest.fieldByName("NumeroScheda").toInt(), 1); // the first card of 2014
    try {
        // Setting the type throws at once; the message says that there is no head of family or
        // group to join.
        guest.fieldByName("TipoAlloggiamentoID").setInt(19);
        QFAIL("accepted");
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), QStringLiteral("Nessun CapoGruppo/CapoFamiglia inserito"));
    }
    // The refused type leaves the card with the numbers it had.
    QCOMPARE(guest.fieldByName("NumeroScheda").toInt(), 1);
    QCOMPARE(guest.fieldByName("ProgressivoScheda").toInt(), 1);
}

void OspiteRulesTest::typeChangedBackAndForth()
{
    fixture_->addGuest(
        {{"NumeroScheda", 3}, {"ProgressivoScheda", 1}, {"TipoAlloggiamentoID", 16}, {"DataArrivo", day(2014, 5, 2)}});
    TDesktopSQLModule& module = fixture_->open();
    module.YearState = [this] { return year_; };
    db::Query& guest = module.tblOspite;
    guest.append();
    // A member may join even a card opened by a single guest (type 16), taking the next
    // progressive, 2.
    guest.fieldByName("TipoAlloggiamentoID").setInt(19); // joins the single guest's card
    QCOMPARE(guest.fieldByName("NumeroScheda").toInt(), 3);
    QCOMPARE(guest.fieldByName("ProgressivoScheda").toInt(), 2);
    guest.fieldByName("TipoAlloggiamentoID").setInt(16);
    // Turning back into a single guest opens the next card, 4/1; the arrival copied from card 3
    // stays.
    QCOMPARE(guest.fieldByName("NumeroScheda").toInt(), 4);
    QCOMPARE(guest.fieldByName("ProgressivoScheda").toInt(), 1);
    QCOMPARE(dateOf(guest.fieldByName("DataArrivo")), QDate(2014, 5, 2));
}

void OspiteRulesTest::storedCardKeepsItsNumber()
{
    fixture_->addGuest(
        {{"NumeroScheda", 3}, {"ProgressivoScheda", 2}, {"TipoAlloggiamentoID", 19}, {"DataArrivo", day(2014, 5, 2)}});
    TDesktopSQLModule& module = fixture_->open();
    // Edit works on the stored row, since it is the only one in the table.
    module.tblOspite.edit();
    module.tblOspite.fieldByName("TipoAlloggiamentoID").setInt(17);
    // A stored card keeps its number even when the new type would open a card.
    QCOMPARE(module.tblOspite.fieldByName("NumeroScheda").toInt(), 3);
    QCOMPARE(module.tblOspite.fieldByName("ProgressivoScheda").toInt(), 2);
}

void OspiteRulesTest::twoProgramsStoreCards_data()
{
    QTest::addColumn<int>("laterType");
    QTest::addColumn<int>("earlierType");
    QTest::addColumn<QString>("laterPlace");
    QTest::addColumn<QString>("earlierPlace");
    // The later columns are for the desk that starts second but stores first, so it takes the
    // number this desk was shown.
    QTest::newRow("two new cards") << 17 << 16 << "8/1" << "9/1";
    QTest::newRow("two members of the last card") << 19 << 20 << "7/4" << "7/5";
    QTest::newRow("a member while the other opens a card") << 16 << 19 << "8/1" << "7/4";
    // Type 18 opens a card, like 16 and 17: the desk that stores second with it takes 8/1.
    QTest::newRow("a new card while the other adds a member") << 19 << 18 << "7/4" << "8/1";
}

// Two reception desks on one database: this program starts a card, the other starts one,
// stores it first, and then this one stores its own.
void OspiteRulesTest::twoProgramsStoreCards()
{
    QFETCH(int, laterType);
    QFETCH(int, earlierType);
    QFETCH(QString, laterPlace);
    QFETCH(QString, earlierPlace);
    addCardsOf2014();
    db::Query& here = fixture_->open().tblOspite;
    // A second module on the same database, acting as the other desk.
    TDesktopSQLModule otherDesk;
    db::Query& there = otherDesk.tblOspite;

    here.append();
    here.fieldByName("TipoAlloggiamentoID").setInt(earlierType);
    completeGuest(here, *fixture_);
    here.fieldByName("Cognome").setText("QUI");
    there.append();
    there.fieldByName("TipoAlloggiamentoID").setInt(laterType);
    completeGuest(there, *fixture_);
    there.fieldByName("Cognome").setText("ALTRO");

    there.post();
    // This desk stores last; post gives it the next free place instead of the one shown when it
    // started.
    here.post();
    QCOMPARE(placeOf("ALTRO"), laterPlace);
    QCOMPARE(placeOf("QUI"), earlierPlace);
    // The card shows the place it was stored on.
    QCOMPARE(QStringLiteral("%1/%2")
                 .arg(here.fieldByName("NumeroScheda").toInt())
                 .arg(here.fieldByName("ProgressivoScheda").toInt()),
             earlierPlace);
    // Counts the groups of year, card and progressive that hold more than one guest; zero means
    // that the two posts took different places.
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM (SELECT 1 FROM Ospite GROUP BY YEAR(DataArrivo), "
                              "NumeroScheda, ProgressivoScheda HAVING COUNT(*) > 1)")
                 .toInt(),
             0);
}

void OspiteRulesTest::storedCardCannotTakeAnotherGuestsPlace_data()
{
    QTest::addColumn<QDate>("storedArrival");
    QTest::addColumn<QString>("message");
    QTest::newRow("moved from 2013 onto card 1 of 2014")
        << QDate(2013, 5, 19) << "La scheda n. 1 dell'anno 2014 ha già un ospite con il progressivo 1.";
    // Two guests on one place before the rule existed: either can still be changed in place.
    QTest::newRow("a twin stored before the rule") << QDate(2014, 5, 19) << QString();
}

void OspiteRulesTest::storedCardCannotTakeAnotherGuestsPlace()
{
    QFETCH(QDate, storedArrival);
    QFETCH(QString, message);
    db::Query& guest = fixture_->open().tblOspite;
    // Both are stored by the module itself, so they take the places it assigns, the first 1/1.
    for (const char* surname : {"PRIMO", "SECONDO"}) {
        guest.append();
        completeGuest(guest, *fixture_);
        guest.fieldByName("Cognome").setText(surname);
        guest.post();
    }
    // Written straight to the database, outside the rules, to put SECONDO on card 1 with the given
    // arrival.
    fixture_->direct().execute("UPDATE Ospite SET NumeroScheda = 1, DataArrivo = :Arrivo WHERE Cognome = 'SECONDO'",
                               {{"Arrivo", day(storedArrival.year(), storedArrival.month(), storedArrival.day())}});
    // The refresh makes the open table show the change made outside it before the guest is
    // located.
    guest.refresh();
    QVERIFY(guest.locate("Cognome", "SECONDO"));
    guest.edit();
    guest.fieldByName("DataArrivo").setValue(day(2014, 5, 18));
    try {
        guest.post();
        // Only the row with an empty message expects the post to succeed.
        QVERIFY2(message.isEmpty(), "stored");
        QCOMPARE(fixture_->scalar("SELECT DataArrivo FROM Ospite WHERE Cognome = 'SECONDO'"), day(2014, 5, 18));
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), message);
        // A refused post stays in Edit, and the database keeps the old arrival.
        QCOMPARE(guest.state(), db::DataSetState::Edit);
        QCOMPARE(fixture_->scalar("SELECT DataArrivo FROM Ospite WHERE Cognome = 'SECONDO'"),
                 day(storedArrival.year(), storedArrival.month(), storedArrival.day()));
    }
}

void OspiteRulesTest::declinedNewNumbering_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QDate>("arrival");
    QTest::addColumn<int>("card");
    // With choice 0 and the year ended, a new card stays in the open year: arrival on its last
    // day, card 2 after the stored card 1.
    QTest::newRow("declined: last day of the open year") << 0 << QDate(2014, 12, 31) << 2;
    // With choice 1 a new card starts the new year: arrival today and card 1.
    QTest::newRow("accepted: today, first card of the year") << 1 << QDate(2015, 1, 3) << 1;
}

void OspiteRulesTest::declinedNewNumbering()
{
    QFETCH(int, choice);
    QFETCH(QDate, arrival);
    QFETCH(int, card);
    // The clock is moved into the next year, past the open year 2014 that YearState returns.
    sysutils::setFixedNow(DateTime::fromDate(QDate(2015, 1, 3)));
    fixture_->addGuest({{"NumeroScheda", 1}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2014, 12, 30)}});
    TDesktopSQLModule& module = fixture_->open();
    // The lambda captures choice by value, so the module keeps it after the test row's variables
    // are gone.
    module.YearState = [choice] { return TGuestYearState{2014, choice}; };
    module.tblOspite.append();
    QCOMPARE(dateOf(module.tblOspite.fieldByName("DataArrivo")), arrival);
    QCOMPARE(module.tblOspite.fieldByName("NumeroScheda").toInt(), card);
}

void OspiteRulesTest::nationChangeClearsMunicipality()
{
    TDesktopSQLModule& module = fixture_->open();
    module.YearState = [this] { return year_; };
    db::Query& guest = module.tblOspite;
    guest.append();
    completeGuest(guest, *fixture_);
    guest.fieldByName("NascitaNazioneID").setValue(fixture_->italia);
    // Setting the same nation again leaves the municipality as it was.
    QCOMPARE(guest.fieldByName("NascitaComuneID").toInt(), 1);
    guest.fieldByName("ResidenzaNazioneID").setValue(fixture_->francia);
    // A nation other than Italy clears the municipality that goes with it.
    QVERIFY(guest.fieldByName("ResidenzaComuneID").isNull());
    guest.fieldByName("DocumentoNazioneID").clear();
    // Clearing the nation also clears the municipality.
    QVERIFY(guest.fieldByName("DocumentoComuneID").isNull());
    // "Italia" is another nation than ITALIA.
    guest.fieldByName("NascitaNazioneID")
        .setValue(fixture_->scalar("SELECT ID FROM Nazione WHERE Nome = 'Italia' "
                                   "AND CodiceQuestura = '999999999'"));
    QVERIFY(guest.fieldByName("NascitaComuneID").isNull());
}

void OspiteRulesTest::duplicate_data()
{
    QTest::addColumn<QDate>("sourceArrival");
    QTest::addColumn<int>("sourceType");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QDate>("arrival");
    QTest::addColumn<QDate>("departure");
    QTest::newRow("card of the open year") << QDate(2014, 5, 1) << 16 << 0 << QDate(2014, 5, 1) << QDate(2014, 5, 4);
    QTest::newRow("card of an older year") << QDate(2013, 5, 1) << 16 << 0 << QDate(2014, 5, 20) << QDate();
    QTest::newRow("family member") << QDate(2014, 5, 1) << 19 << 0 << QDate(2014, 5, 1) << QDate(2014, 5, 4);
}

void OspiteRulesTest::duplicate()
{
    QFETCH(QDate, sourceArrival);
    QFETCH(int, sourceType);
    QFETCH(int, choice);
    QFETCH(QDate, arrival);
    QFETCH(QDate, departure);
    fixture_->addGuest(
        {{"NumeroScheda", 1}, {"ProgressivoScheda", 1}, {"TipoAlloggiamentoID", 17}, {"DataArrivo", day(2014, 5, 1)}});
    // The source is either another card 1/1 or a family member 1/2, and it carries values the
    // duplicate must copy or clear.
    const qint64 source = fixture_->addGuest({{"NumeroScheda", 1},
                                              {"ProgressivoScheda", sourceType == 19 ? 2 : 1},
                                              {"TipoAlloggiamentoID", sourceType},
                                              {"DataArrivo", DateTime::fromDate(sourceArrival).days()},
                                              {"DataPartenza", DateTime::fromDate(sourceArrival.addDays(3)).days()},
                                              {"Cognome", "Bianchi"},
                                              {"ResidenzaComuneID", fixture_->padova},
                                              {"ResidenzaNazioneID", fixture_->francia},
                                              {"TSInvioQuestura", day(2014, 5, 2)},
                                              {"Camera", "12"},
                                              {"CAMERE_OCCUPATE", 2}});
    TDesktopSQLModule& module = fixture_->open();
    module.YearState = [choice] { return TGuestYearState{2014, choice}; };
    db::Query& guest = module.tblOspite;
    QVERIFY(guest.locate("ID", source));
    // Duplicate works on the row the table is positioned on, found by its ID just above.
    module.OspitiDuplicate();
    QCOMPARE(guest.state(), db::DataSetState::Insert);
    // The copy is always a single guest, even when its source was a family member.
    QCOMPARE(guest.fieldByName("TipoAlloggiamentoID").toInt(), 16);
    QCOMPARE(guest.fieldByName("NumeroScheda").toInt(), 2);
    QCOMPARE(guest.fieldByName("ProgressivoScheda").toInt(), 1);
    // Dates are copied only from a card of the open year; from an older year the arrival is today
    // and there is no departure.
    QCOMPARE(dateOf(guest.fieldByName("DataArrivo")), arrival);
    QCOMPARE(dateOf(guest.fieldByName("DataPartenza")), departure);
    QCOMPARE(guest.fieldByName("Cognome").text(), QStringLiteral("Bianchi"));
    QCOMPARE(guest.fieldByName("Camera").text(), QStringLiteral("12"));
    QCOMPARE(guest.fieldByName("CAMERE_OCCUPATE").toInt(), 2);
    // The copy has no ID and no send time of its own, so it is stored as a new card that has not
    // been sent.
    QVERIFY(guest.fieldByName("TSInvioQuestura").isNull());
    QVERIFY(guest.fieldByName("ID").isNull());
    // The municipality came with a nation other than Italy, so it was cleared again.
    QVERIFY(guest.fieldByName("ResidenzaComuneID").isNull());
    QCOMPARE(guest.fieldByName("ResidenzaNazioneID").value(), fixture_->francia);
}

void OspiteRulesTest::markReset()
{
    // An imported card without a document: stored, but it fails the checks.
    fixture_->addGuest({{"NumeroScheda", 1},
                        {"ProgressivoScheda", 1},
                        {"TipoAlloggiamentoID", 16},
                        {"DataArrivo", day(2014, 5, 1)},
                        {"TSInvioQuestura", day(2014, 5, 2)},
                        {"TSInvioProvincia", day(2014, 5, 3)}});
    TDesktopSQLModule& module = fixture_->open();
    module.YearState = [this] { return year_; };
    // The card fails the checks, so the mark is refused and TSInvioProvincia stays set, on screen
    // and in the database.
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, module.OspiteMarkReset(true, false));
    QCOMPARE(module.tblOspite.state(), db::DataSetState::Browse);
    QVERIFY(!module.tblOspite.fieldByName("TSInvioProvincia").isNull());
    QVERIFY(!fixture_->scalar("SELECT TSInvioProvincia FROM Ospite").isNull());

    // Completed, it can be marked again; while it is edited nothing happens.
    module.tblOspite.edit();
    completeGuest(module.tblOspite, *fixture_);
    // While the card is being edited the call leaves it in Edit and changes nothing.
    module.OspiteMarkReset(true, true);
    QCOMPARE(module.tblOspite.state(), db::DataSetState::Edit);
    module.tblOspite.post();
    // Once posted and complete, the card has its TSInvioProvincia cleared and keeps
    // TSInvioQuestura.
    module.OspiteMarkReset(true, false);
    QVERIFY(fixture_->scalar("SELECT TSInvioProvincia FROM Ospite").isNull());
    QVERIFY(!fixture_->scalar("SELECT TSInvioQuestura FROM Ospite").isNull());
}

REGISTER_TEST(OspiteRulesTest);
#include "tst_ospite.moc"
