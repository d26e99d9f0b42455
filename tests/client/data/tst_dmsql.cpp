/*
 * Tests the client's SQL data module on a fresh fixture database. Each test builds its own
 * ModuleFixture, stores rows through the direct connection, opens the module, and checks its data
 * sets, lookups, counters and save rules. Data-driven tests pair a _data function, which adds
 * columns and rows, with a test that fetches them. day turns a date into the day number stored in
 * date columns, and column reads one field down a whole data set.
 */
#include "ModuleFixture.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"
#include "tests.h"

#include <QtTest>

using sysutils::DateTime;

namespace {

QVariant day(int y, int m, int d)
{
    // The result is a QVariant, so it can stand in rows beside a null arrival.
    return DateTime::fromDate(QDate(y, m, d)).days();
}

QStringList column(db::DataSet& dataSet, const QString& name)
{
    QStringList values;
    // This moves the cursor to the first row and leaves it past the end. Callers that need the
    // current row read it before calling this.
    for (dataSet.first(); !dataSet.isEof(); dataSet.next())
        values << dataSet.fieldByName(name).text();
    return values;
}

} // namespace

class DesktopSQLModuleTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnEmptyDatabase();
    void startsOnLatestCard();
    void latestYearFirstEndsAsAllAtOnce_data();
    void latestYearFirstEndsAsAllAtOnce();
    void counters();
    void nameLookupsFailQuietly();
    void facilitySaveRules_data();
    void facilitySaveRules();
    void facilityTypeChangesRoomTypes();
    void newRoomHasZeroFlags();
    void birthMunicipalityList_data();
    void birthMunicipalityList();
    void birthListFollowsTheCurrentGuest();
    void sortOrders();
    void guestLookups();
    void missingTableStopsOpening();
};

void DesktopSQLModuleTest::opensOnEmptyDatabase()
{
    ModuleFixture fixture;
    TDesktopSQLModule& module = fixture.open();
    // With no guests, the latest registration year comes out as 0.
    QCOMPARE(module.AnnoUltimaReg(), 0);
    QVERIFY(module.tblOspite.isActive());
    QVERIFY(module.tblOspite.isEmpty());
    QCOMPARE(column(module.cdsSesso, "Text"), (QStringList{"M", "F"}));
    QVERIFY(module.QryTipoCamere.isActive());
}

void DesktopSQLModuleTest::startsOnLatestCard()
{
    ModuleFixture fixture;
    // The module starts on the 2014 arrival, not on the highest card or on the row stored last;
    // the third guest has no arrival at all.
    fixture.addGuest({{"NumeroScheda", 9}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2013, 12, 1)}});
    const qint64 latest =
        fixture.addGuest({{"NumeroScheda", 1}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2014, 1, 2)}});
    fixture.addGuest({{"NumeroScheda", 2}, {"ProgressivoScheda", 1}});
    TDesktopSQLModule& module = fixture.open();
    QCOMPARE(module.tblOspite.fieldByName("ID").toInt64(), latest);
    QCOMPARE(module.AnnoUltimaReg(), 2014);
}

using Guests = QList<QVariantList>; // card, progressive, arrival

void DesktopSQLModuleTest::latestYearFirstEndsAsAllAtOnce_data()
{
    QTest::addColumn<Guests>("guests");
    QTest::addColumn<bool>("olderPending");
    // This gives a date and time as a day number. For example, 23:59:59.999 on 31 December 2013
    // sits just under the day of 1 January 2014.
    const auto moment = [](int y, int m, int d, QTime time) {
        return QVariant(DateTime::fromDateTime(QDateTime(QDate(y, m, d), time)).days());
    };
    // The later rows put arrivals a millisecond or 1e-9 of a day on either side of New Year, and
    // negative day numbers before 1900. A split by year on the stored value must still give the
    // same rows, order and Anno as reading them all at once.
    QTest::newRow("no guest") << Guests{} << false;
    // With only null arrivals, no guests are expected to be held back.
    QTest::newRow("no arrival stored") << Guests{{2, 1, QVariant()}, {1, 1, QVariant()}} << false;
    // The two guests on card 7 share their place: the one stored first comes first.
    QTest::newRow("years with their edges")
        << Guests{{7, 1, day(2014, 3, 2)},
                  {9, 1, moment(2013, 12, 31, QTime(23, 59, 59, 999))},
                  {3, 1, QVariant(day(2014, 1, 1).toDouble() - 1e-9)},
                  {1, 1, day(2014, 1, 1)},
                  {2, 1, QVariant()},
                  {7, 1, day(2014, 3, 1)},
                  {8, 2, day(2012, 5, 5)},
                  {5, 1, moment(2014, 12, 31, QTime(23, 59, 59, 999))}}
        << true;
    // Before day zero the time counts backwards from the day: -363.25 is 1 January 1899, 6:00.
    QTest::newRow("before 1900") << Guests{{4, 1, -363.25}, {8, 1, -364.75}, {2, 1, 1.5}, {1, 1, -800}} << true;
}

// Opened on the latest year's guests first, the guest data set shows the last card, and once
// the older guests are read it holds every guest in the same order on the same last row.
void DesktopSQLModuleTest::latestYearFirstEndsAsAllAtOnce()
{
    QFETCH(Guests, guests);
    QFETCH(bool, olderPending);
    ModuleFixture fixture;
    for (const QVariantList& guest : guests)
        fixture.addGuest({{"NumeroScheda", guest[0]}, {"ProgressivoScheda", guest[1]}, {"DataArrivo", guest[2]}});
    // The module opened the usual way; its current row and its order of IDs are what the other one
    // must end with.
    db::Query& all = fixture.open().tblOspite;
    // Read before column() runs, because column() leaves the cursor past the end.
    const QVariant last = all.fieldByName("ID").value();
    const QStringList order = column(all, "ID");

    // A second module on the same database, built directly so it can open in LatestYearFirst mode.
    // The fixture's module stays open beside it.
    TDesktopSQLModule module(nullptr, TGuestOpening::LatestYearFirst);
    db::Query& latest = module.tblOspite;
    QCOMPARE(module.OlderGuestsPending(), olderPending);
    QCOMPARE(latest.fieldByName("ID").value(), last);
    // A shorter first read is expected only when older guests exist.
    if (olderPending)
        QVERIFY(latest.recordCount() < all.recordCount());
    module.ReadOlderGuests();
    QVERIFY(!module.OlderGuestsPending());
    QCOMPARE(latest.fieldByName("ID").value(), last);
    // The cursor must be back on the last row, not just on a row with the same ID.
    QCOMPARE(latest.recNo(), latest.recordCount() - 1);
    QCOMPARE(column(latest, "ID"), order);
    QCOMPARE(column(latest, "Anno"), column(all, "Anno"));
    // Changes go to the table as before.
    QVERIFY(latest.isUpdatable());
}

void DesktopSQLModuleTest::counters()
{
    ModuleFixture fixture;
    TDesktopSQLModule& module = fixture.open();
    module.CounterSet("ReportC59Num", 41);
    // CounterGet gives one more than the stored value: 41 reads as 42, twice in a row, and names
    // match regardless of case.
    QCOMPARE(module.CounterGet("ReportC59Num"), 42);
    QCOMPARE(module.CounterGet("reportc59num"), 42);
    // A counter never set reads as 0.
    QCOMPARE(module.CounterGet("Altro"), 0);
    module.CounterSet("Altro", 7);
    // Two counters have been set, yet Contatore holds a single row.
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM Contatore").toInt(), 1);
    fixture.direct().execute("UPDATE Contatore SET Valore = NULL");
    // A null stored value reads as 0, not 1.
    QCOMPARE(module.CounterGet("ReportC59Num"), 0);
}

void DesktopSQLModuleTest::nameLookupsFailQuietly()
{
    ModuleFixture fixture;
    TDesktopSQLModule& module = fixture.open();
    QCOMPARE(module.ComuneFromCodiceQuestura("405028060"), QStringLiteral("PADOVA"));
    // An unknown code gives an empty string instead of an exception.
    QCOMPARE(module.ComuneFromCodiceQuestura("000000000"), QString());
    // The province code matches regardless of case: rm finds RM.
    QCOMPARE(module.RegioneFromProvincia("rm"), QStringLiteral("12"));
    QCOMPARE(module.SiglaFromCodiceQuestura("100000215"), QStringLiteral("F"));
    fixture.direct().execute("DROP TABLE ProvinciaRegione");
    // With the table gone, the lookup still returns empty instead of throwing.
    QCOMPARE(module.RegioneFromProvincia("PD"), QString());
}

void DesktopSQLModuleTest::facilitySaveRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("stars");
    QTest::addColumn<QVariant>("district");
    QTest::addColumn<QString>("message"); // empty: saved
    const QString stars = "Il campo Stelle è obbligatorio";
    const QString district = "Il campo Circoscrizione non è formalmente valido";
    // Stars are checked before the district and are required only for type 1. Type 1 therefore
    // reports stars, while type 2 reaches the district check.
    QTest::newRow("type 1 without stars, bad district") << 1 << QVariant() << QVariant("x") << stars;
    QTest::newRow("type 2 without stars, bad district") << 2 << QVariant() << QVariant("x") << district;
    QTest::newRow("type 2 without stars") << 2 << QVariant() << QVariant("0") << QString();
    QTest::newRow("district 12") << 1 << QVariant("3") << QVariant("12") << QString();
    // Leading blanks are accepted; a sign, dashes, a trailing letter, an empty value or null are
    // rejected.
    QTest::newRow("district with leading blanks") << 1 << QVariant("3") << QVariant("  12") << QString();
    QTest::newRow("district -1") << 1 << QVariant("3") << QVariant("-1") << district;
    QTest::newRow("district ----") << 1 << QVariant("3") << QVariant("----") << district;
    QTest::newRow("district 12a") << 1 << QVariant("3") << QVariant("12a") << district;
    QTest::newRow("district empty") << 1 << QVariant("3") << QVariant("") << district;
    QTest::newRow("district null") << 1 << QVariant("3") << QVariant() << district;
}

void DesktopSQLModuleTest::facilitySaveRules()
{
    QFETCH(int, type);
    QFETCH(QVariant, stars);
    QFETCH(QVariant, district);
    QFETCH(QString, message);
    ModuleFixture fixture;
    db::Table& facility = fixture.open().tblStruttura;
    facility.edit();
    facility.fieldByName("TipologiaID").setInt(type);
    facility.fieldByName("Stelle").setValue(stars);
    facility.fieldByName("Circoscrizione").setValue(district);
    facility.fieldByName("Denominazione").setText("Hotel Bellavista");
    // A failed post must leave the row in Edit with the typed values and nothing stored. A
    // successful one must be readable through the direct connection.
    try {
        facility.post();
        QVERIFY2(message.isEmpty(), "saved");
        QCOMPARE(fixture.scalar("SELECT Denominazione FROM Struttura WHERE FID = 0").toString(),
                 QStringLiteral("Hotel Bellavista"));
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(facility.state(), db::DataSetState::Edit);
        QCOMPARE(facility.fieldByName("Denominazione").text(), QStringLiteral("Hotel Bellavista"));
        QVERIFY(fixture.scalar("SELECT Denominazione FROM Struttura WHERE FID = 0").isNull());
    }
}

void DesktopSQLModuleTest::facilityTypeChangesRoomTypes()
{
    ModuleFixture fixture;
    TDesktopSQLModule& module = fixture.open();
    QVERIFY(column(module.QryTipoCamere, "TIPO").contains("SUITE"));
    module.tblStruttura.edit();
    // Saving type 3, with 0 as a valid district, refreshes the room types to only SINGOLA and
    // DOPPIA.
    module.tblStruttura.fieldByName("TipologiaID").setInt(3);
    module.tblStruttura.fieldByName("Circoscrizione").setText("0");
    module.tblStruttura.post();
    QCOMPARE(column(module.QryTipoCamere, "TIPO"), (QStringList{"SINGOLA", "DOPPIA"}));
}

void DesktopSQLModuleTest::newRoomHasZeroFlags()
{
    ModuleFixture fixture;
    db::Table& rooms = fixture.open().tblCamere;
    rooms.append();
    int flags = 0;
    // After append, every field that is not null must be 0. There must be 26 of them, with
    // N_POSTI_LETTO left null.
    for (db::Field* field : rooms.fields()) {
        if (field->isNull())
            continue;
        QCOMPARE(field->toInt(), 0);
        ++flags;
    }
    QCOMPARE(flags, 26);
    QVERIFY(rooms.fieldByName("N_POSTI_LETTO").isNull());
    rooms.fieldByName("CAMERA_N").setText("101");
    rooms.post();
    // The three flags add up to 0 when read back, so the zeros reached the table.
    QCOMPARE(fixture.scalar("SELECT RISCALDAMENTO + COLAZIONE_COMPRESA + VANO_SOGGIORNO FROM CAMERE").toInt(), 0);
}

void DesktopSQLModuleTest::birthMunicipalityList_data()
{
    QTest::addColumn<QVariant>("birth");
    QTest::addColumn<bool>("listed"); // the municipality that existed until 1/1/1990
    // A birth on the municipality's last day still lists it, so that end date counts as included;
    // a null birth date does not list it.
    QTest::newRow("born on its last day") << day(1990, 1, 1) << true;
    QTest::newRow("born the day after") << day(1990, 1, 2) << false;
    QTest::newRow("no birth date") << QVariant() << false;
}

void DesktopSQLModuleTest::birthMunicipalityList()
{
    QFETCH(QVariant, birth);
    QFETCH(bool, listed);
    ModuleFixture fixture;
    fixture.addGuest({{"NumeroScheda", 1},
                      {"ProgressivoScheda", 1},
                      {"DataArrivo", day(2014, 1, 2)},
                      {"NascitaData", birth},
                      {"NascitaComuneID", 2}});
    TDesktopSQLModule& module = fixture.open();
    // Only the birth list depends on the birth date. tblComune leaves the ended municipality out,
    // and tblComuneAll lists every municipality by name.
    QCOMPARE(column(module.tblComuneNascita, "Comune").contains("VECCHIO COMUNE"), listed);
    QVERIFY(column(module.tblComuneNascita, "Comune").contains("PADOVA"));
    // The guest's birth municipality and province lookups come out empty when the municipality is
    // not in the birth list.
    QCOMPARE(module.tblOspite.fieldByName("NascitaComuneNome").text(), listed ? "VECCHIO COMUNE" : "");
    QCOMPARE(module.tblOspite.fieldByName("NascitaProvincia").text(), listed ? "PD" : "");
    QVERIFY(!column(module.tblComune, "Comune").contains("VECCHIO COMUNE"));
    QCOMPARE(column(module.tblComuneAll, "Comune"), (QStringList{"PADOVA", "ROMA", "VECCHIO COMUNE"}));
}

void DesktopSQLModuleTest::birthListFollowsTheCurrentGuest()
{
    ModuleFixture fixture;
    fixture.addGuest({{"NumeroScheda", 1},
                      {"ProgressivoScheda", 1},
                      {"DataArrivo", day(2014, 1, 2)},
                      {"NascitaData", day(1950, 6, 1)},
                      {"NascitaComuneID", 2}});
    fixture.addGuest({{"NumeroScheda", 2},
                      {"ProgressivoScheda", 1},
                      {"DataArrivo", day(2014, 1, 3)},
                      {"NascitaData", day(2000, 6, 1)},
                      {"NascitaComuneID", fixture.padova}});
    TDesktopSQLModule& module = fixture.open();
    db::Query& guests = module.tblOspite;
    const auto listed = [&module] { return column(module.tblComuneNascita, "Comune").contains("VECCHIO COMUNE"); };
    // The module starts on card 2, born in 2000, which is after the old municipality ended.
    QVERIFY(!listed());

    // Moving back to card 1, born in 1950, refilters the list.
    guests.prior();
    QVERIFY(listed());
    QCOMPARE(guests.fieldByName("NascitaComuneNome").text(), QStringLiteral("VECCHIO COMUNE"));
    QCOMPARE(guests.fieldByName("NascitaProvincia").text(), QStringLiteral("PD"));

    guests.edit();
    // Changing the birth date during the edit refilters the list at once, before any post, and
    // clears the name lookup.
    guests.fieldByName("NascitaData").setValue(day(1995, 6, 1));
    QVERIFY(!listed());
    QVERIFY(guests.fieldByName("NascitaComuneNome").isNull());
    // Cancelling restores the stored birth date, and with it the list.
    guests.cancel();
    QVERIFY(listed());
}

void DesktopSQLModuleTest::sortOrders()
{
    ModuleFixture fixture;
    // A type outside the known ones, which must rank INT_MAX.
    fixture.direct().execute("INSERT INTO TipoEnte (Tipo) VALUES ('Comune')");
    TDesktopSQLModule& module = fixture.open();
    const auto orderOf = [](db::DataSet& list, const QString& keyField, const QString& key) {
        return list.locate(keyField, key) ? list.fieldByName("SortOrder").toInt() : -1;
    };
    QCOMPARE(orderOf(module.tblNazione, "CodiceQuestura", "100000100"), 0);
    // The Italia row added by the fixture, with its own code, ranks INT_MAX.
    QCOMPARE(orderOf(module.tblNazione, "CodiceQuestura", "999999999"), INT_MAX); // "Italia"
    QCOMPARE(orderOf(module.tblTipoDocumento, "Codice", "IDENT"), 0);
    QCOMPARE(orderOf(module.tblTipoDocumento, "Codice", "PATEN"), 1);
    QCOMPARE(orderOf(module.tblTipoDocumento, "Codice", "PASOR"), 2);
    QCOMPARE(orderOf(module.tblTipoEnte, "Tipo", "PREFETTURA"), 2);
    QCOMPARE(orderOf(module.tblTipoEnte, "Tipo", "QUESTURA"), INT_MAX);
    // The added type, ranked INT_MAX, must sit on the last row.
    module.tblTipoEnte.last();
    QCOMPARE(module.tblTipoEnte.fieldByName("Tipo").text(), QStringLiteral("Comune"));
    QCOMPARE(module.tblTipoEnte.fieldByName("SortOrder").toInt(), INT_MAX);
}

void DesktopSQLModuleTest::guestLookups()
{
    ModuleFixture fixture;
    // No municipality has ID 99, so its lookups must come out null without failing the open.
    fixture.addGuest({{"NumeroScheda", 1},
                      {"ProgressivoScheda", 1},
                      {"DataArrivo", day(2014, 1, 2)},
                      {"ResidenzaComuneID", 99},
                      {"ResidenzaNazioneID", fixture.italia},
                      {"NascitaComuneID", fixture.padova},
                      {"DocumentoTipoID", fixture.ident}});
    db::Query& guests = fixture.open().tblOspite;
    QCOMPARE(guests.fieldByName("Anno").toInt(), 2014);
    QVERIFY(guests.fieldByName("ResidenzaComuneNome").isNull());
    QVERIFY(guests.fieldByName("ResidenzaProvincia").isNull());
    QCOMPARE(guests.fieldByName("ResidenzaNazioneNome").text(), QStringLiteral("ITALIA"));
    QCOMPARE(guests.fieldByName("NascitaComuneNome").text(), QStringLiteral("PADOVA"));
    QCOMPARE(guests.fieldByName("NascitaProvincia").text(), QStringLiteral("PD"));
    QCOMPARE(guests.fieldByName("DocumentoTipoDescrizione").text(), QStringLiteral("CARTA DI IDENTITA'"));
    // No issuing-body type was stored, so this lookup is null.
    QVERIFY(guests.fieldByName("DocumentoEnteTipo").isNull());
    // Anno and the lookups stand between Commenti and Camera.
    QCOMPARE(guests.fieldByName("Anno").index(), guests.fieldByName("Commenti").index() + 1);
    QCOMPARE(guests.fieldByName("Camera").index(), guests.fieldByName("DocumentoEnteTipo").index() + 1);
}

void DesktopSQLModuleTest::missingTableStopsOpening()
{
    ModuleFixture fixture;
    // Dropping a table the module reads makes open() throw an exception derived from
    // std::exception.
    fixture.direct().execute("DROP TABLE CAMERE");
    QVERIFY_THROWS_EXCEPTION(std::exception, fixture.open());
}

// This registers the class before main runs. The .moc include supplies the Q_OBJECT code for a
// class declared in this file.
REGISTER_TEST(DesktopSQLModuleTest);
#include "tst_dmsql.moc"
