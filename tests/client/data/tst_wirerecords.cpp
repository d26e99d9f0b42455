/*
 * Unit tests for the wire records of rooms (TCameraObj) and price lists (TPrezzoObj), and for the
 * QVariant helpers that fill their nullable fields. The helpers turn an invalid QVariant into a
 * null TNullInt, TNullDouble or TNullDate, and turn any other value into a set one. Each object's
 * Save writes an rpc::Record that the tests inspect by key and kind, or turn into JSON text that
 * is compared in full. The JSON cases check two rules together: keys come out in a fixed order,
 * and only fields marked null are left out.
 */
#include "data/UObjCamere.h"
#include "data/UObjPrezzi.h"
#include "rpc/JsonWriter.h"
#include "rpc/Record.h"
#include "sysutils/Exception.h"
#include "tests.h"

#include <QtTest>

using sysutils::DateTime;

namespace {

// Runs the object's Save into a new, empty record, so the record holds only what Save writes.
template <typename T> rpc::Record saved(const T& object)
{
    rpc::Record record;
    object.Save(record);
    return record;
}

// Wraps the saved record in an rpc::Value and serialises it, so the result is the exact text sent
// on the wire.
template <typename T> QByteArray json(const T& object)
{
    return rpc::writeJson(rpc::Value(saved(object)));
}

// Collects the names by index rather than by lookup, so comparing the list also checks the order
// Save writes them in.
QStringList keysOf(const rpc::Record& record)
{
    QStringList keys;
    for (int i = 0; i < record.count(); ++i)
        keys << record.name(i);
    return keys;
}

// A fixed time with non-zero seconds, used both for the date conversions and for DATA_INVIO, where
// the JSON below expects it written back to the second.
const DateTime sendTime = DateTime::fromDateAndTime(QDate(2014, 3, 1), QTime(10, 5, 7));

} // namespace

class WireRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void variantToBoolean_data();
    void variantToBoolean();
    void nullableValuesFromVariants();
    void nullableValuesToVariants();
    void unconvertibleValueIsRefused();
    void roomWritesEveryKeyInOrder();
    void roomRecordLeavesNullsOut();
    void priceListWritesEveryKeyInOrder();
    void priceRecordLeavesNullsOut();
};

REGISTER_TEST(WireRecordsTest);

// Only a Boolean true, or a number or text equal to 1, counts as true; 2 and -1 count as false, as
// does an invalid QVariant.
void WireRecordsTest::variantToBoolean_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty") << QVariant() << false;
    QTest::newRow("Boolean true") << QVariant(true) << true;
    QTest::newRow("Boolean false") << QVariant(false) << false;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("2") << QVariant(2) << false;
    QTest::newRow("-1") << QVariant(-1) << false;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("64-bit 1") << QVariant(qlonglong(1)) << true;
    QTest::newRow("double 1") << QVariant(1.0) << true;
    // Text is accepted too: the string "1" converts to true just as the integer 1 does.
    QTest::newRow("text 1") << QVariant(QString("1")) << true;
}

// Runs once per row added by variantToBoolean_data.
void WireRecordsTest::variantToBoolean()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QCOMPARE(VariantToBoolean(value), expected);
}

// An invalid QVariant gives a null value whose Value is still zero; any convertible value, zero
// included, gives a set value.
void WireRecordsTest::nullableValuesFromVariants()
{
    const TNullInt noBeds = VariantToNullInt(QVariant());
    QVERIFY(noBeds.isNull);
    QCOMPARE(noBeds.Value, 0);
    const TNullInt beds = VariantToNullInt(3);
    QVERIFY(!beds.isNull);
    QCOMPARE(beds.Value, 3);

    const TNullDouble noPrice = VariantToNullDouble(QVariant());
    QVERIFY(noPrice.isNull);
    QCOMPARE(noPrice.Value, 0.0);
    const TNullDouble zero = VariantToNullDouble(0.0);
    QVERIFY(!zero.isNull);
    QCOMPARE(zero.Value, 0.0);
    // Numeric text is parsed: "12.5" gives 12.5.
    QCOMPARE(VariantToNullDouble(QString("12.5")).Value, 12.5);

    QVERIFY(VariantToNullDate(QVariant()).isNull);
    const TNullDate sent = VariantToNullDate(QVariant::fromValue(sendTime));
    QVERIFY(!sent.isNull);
    QCOMPARE(sent.Value, sendTime);

    // A default-constructed TNullInt counts as set, not null; the price-list test below relies on
    // this, since the fields it leaves untouched are still written.
    const TNullInt unassigned;
    QVERIFY(!unassigned.isNull);
    QCOMPARE(unassigned.Value, 0);
}

// The way back: a null value gives an invalid QVariant whatever its Value holds, and a set value
// gives a QVariant of that value.
void WireRecordsTest::nullableValuesToVariants()
{
    QVERIFY(!NullIntToVariant({true, 0}).isValid());
    QVERIFY(!NullDoubleToVariant({true, 0}).isValid());
    QVERIFY(!NullDateToVariant({true, DateTime()}).isValid());
    QCOMPARE(NullIntToVariant({false, 4}), QVariant(4));
    // A set double of zero comes back as a double QVariant, so it is written as 0 instead of being
    // left out.
    QCOMPARE(NullDoubleToVariant({false, 0}), QVariant(0.0));
    QCOMPARE(NullDateToVariant({false, sendTime}).value<DateTime>(), sendTime);
}

// Text that is not a number raises ConvertError instead of turning into null or zero.
void WireRecordsTest::unconvertibleValueIsRefused()
{
    QVERIFY_THROWS_EXCEPTION(sysutils::ConvertError, VariantToNullDouble(QString("dieci")));
    QVERIFY_THROWS_EXCEPTION(sysutils::ConvertError, VariantToNullInt(QString("due")));
}

// A default-constructed room writes every key below, in this order, and with the expected value
// kinds.
void WireRecordsTest::roomWritesEveryKeyInOrder()
{
    const QStringList keys = {"CODSTRUTTURA",
                              "ID",
                              "PIANO",
                              "CAMERA_N",
                              "CAMERA_TIPO",
                              "N_POSTI_LETTO",
                              "N_POSTI_LETTO_AGG",
                              "VANO_SOGGIORNO",
                              "N_LETTI_VANO_SOGGIORNO",
                              "BAGNO_PRIV_COMPL",
                              "PREZZO_MIN",
                              "PREZZO_MAX",
                              "ARIA_CONDIZIONATA",
                              "ASCIUGACAPELLI",
                              "CASSETTA_DI_SICUREZZA",
                              "FRIGO_BAR",
                              "INSONORIZZAZIONE",
                              "PRESA_PC",
                              "RADIO_FILODIFF",
                              "SERVIZI_WIFI",
                              "TELEFONO_CHIAMATA_DIR",
                              "TELEFONO_NO_ESTERNO",
                              "TELEVISORE",
                              "VASCA_IDROMASSAGGIO",
                              "TIPO_UNITA_ABIT",
                              "INDIRIZZO",
                              "N_CAMERE_PERNOTTAMENTO",
                              "CUCINA_VANO_SEPARATO",
                              "ANGOLO_COTTURA",
                              "PREZZO_GIORNO_MIN",
                              "PREZZO_GIORNO_MAX",
                              "PREZZO_SETTIM_MIN",
                              "PREZZO_SETTIM_MAX",
                              "PREZZO_MESE_MIN",
                              "PREZZO_MESE_MAX",
                              "PARCHEGGIO_CUSTODITO",
                              "PARCO_GIARDINO",
                              "TELEFONO",
                              "CAMERE_PER_PERNOTTAMENTO",
                              "CUCINA_SOGGIORNO_VANO_DIST",
                              "CUCINA_SOGGIORNO_VANO_PERNOT",
                              "CUCINA_VANO_PERNOT",
                              "SALOTTO_VANO_SEPARATO",
                              "RISCALDAMENTO",
                              "AUMENTO_PERC_LETTO_AGG",
                              "PREZZO_MEZZA_PENSIONE",
                              "PREZZO_PENSIONE_COMPLETA",
                              "COLAZIONE_COMPRESA",
                              "COLAZIONE_IMPORTO",
                              "SALOTTO_PERMANENTE",
                              "DATA_INVIO"};
    // No field is assigned here, yet the DATA_INVIO and price keys are still present, because
    // default fields count as set.
    const rpc::Record record = saved(TCameraObj());
    QCOMPARE(keysOf(record), keys);
    // The kinds of a default room: text for the strings, Integer for the int fields, Float for the
    // prices, DateTime for the send time.
    QCOMPARE(record.value("CODSTRUTTURA").kind(), rpc::ValueKind::String);
    QCOMPARE(record.value("ID").kind(), rpc::ValueKind::Integer);
    QCOMPARE(record.value("N_POSTI_LETTO").kind(), rpc::ValueKind::Integer);
    QCOMPARE(record.value("PREZZO_MIN").kind(), rpc::ValueKind::Float);
    QCOMPARE(record.value("DATA_INVIO").kind(), rpc::ValueKind::DateTime);
}

// Fields set to null by an invalid QVariant are left out of the JSON; every other field is
// written, whether assigned or default.
void WireRecordsTest::roomRecordLeavesNullsOut()
{
    TCameraObj room;
    room.PIANO = "1";
    room.CAMERA_N = "12";
    room.CAMERA_TIPO = "DOPPIA";
    room.N_POSTI_LETTO = VariantToNullInt(2);
    room.N_POSTI_LETTO_AGG = VariantToNullInt(QVariant());
    // VariantToBoolean(2) gives false, so VANO_SOGGIORNO appears as false below.
    room.VANO_SOGGIORNO = VariantToBoolean(2);
    room.N_LETTI_VANO_SOGGIORNO = VariantToNullInt(QVariant());
    room.BAGNO_PRIV_COMPL = VariantToBoolean(1);
    // Null, so PREZZO_MIN is missing from the JSON, while PREZZO_MAX, set to 0.0, appears as 0.
    room.PREZZO_MIN = VariantToNullDouble(QVariant());
    room.PREZZO_MAX = VariantToNullDouble(0.0);
    room.ARIA_CONDIZIONATA = VariantToBoolean(true);
    room.ASCIUGACAPELLI = VariantToBoolean(QVariant());
    room.N_CAMERE_PERNOTTAMENTO = VariantToNullInt(QVariant());
    room.PREZZO_GIORNO_MIN = VariantToNullDouble(45.5);
    // An integer QVariant still makes a double; it is written as 60 with no fraction.
    room.PREZZO_GIORNO_MAX = VariantToNullDouble(60);
    room.PREZZO_SETTIM_MIN = VariantToNullDouble(QVariant());
    room.PREZZO_SETTIM_MAX = VariantToNullDouble(QVariant());
    room.PREZZO_MESE_MIN = VariantToNullDouble(QVariant());
    room.PREZZO_MESE_MAX = VariantToNullDouble(QVariant());
    room.CAMERE_PER_PERNOTTAMENTO = VariantToNullInt(1);
    room.RISCALDAMENTO = true;
    room.AUMENTO_PERC_LETTO_AGG = VariantToNullDouble(10);
    room.PREZZO_MEZZA_PENSIONE = VariantToNullDouble(QVariant());
    room.PREZZO_PENSIONE_COMPLETA = VariantToNullDouble(QVariant());
    room.COLAZIONE_COMPRESA = true;
    room.COLAZIONE_IMPORTO = VariantToNullDouble(QVariant());
    // Written as a date and time in ISO form, with no zone suffix.
    room.DATA_INVIO = VariantToNullDate(QVariant::fromValue(sendTime));

    // Of the keys listed above, N_POSTI_LETTO_AGG, N_LETTI_VANO_SOGGIORNO, PREZZO_MIN,
    // N_CAMERE_PERNOTTAMENTO, the three PREZZO_SETTIM/MESE pairs, both PENSIONE prices and
    // COLAZIONE_IMPORTO are absent, being the fields set to null.
    QCOMPARE(json(room),
             QByteArray(R"({"CODSTRUTTURA":"","ID":0,"PIANO":"1","CAMERA_N":"12","CAMERA_TIPO":"DOPPIA",)"
                        R"("N_POSTI_LETTO":2,"VANO_SOGGIORNO":false,"BAGNO_PRIV_COMPL":true,"PREZZO_MAX":0,)"
                        R"("ARIA_CONDIZIONATA":true,"ASCIUGACAPELLI":false,"CASSETTA_DI_SICUREZZA":false,)"
                        R"("FRIGO_BAR":false,"INSONORIZZAZIONE":false,"PRESA_PC":false,"RADIO_FILODIFF":false,)"
                        R"("SERVIZI_WIFI":false,"TELEFONO_CHIAMATA_DIR":false,"TELEFONO_NO_ESTERNO":false,)"
                        R"("TELEVISORE":false,"VASCA_IDROMASSAGGIO":false,"TIPO_UNITA_ABIT":"","INDIRIZZO":"",)"
                        R"("CUCINA_VANO_SEPARATO":false,"ANGOLO_COTTURA":false,"PREZZO_GIORNO_MIN":45.5,)"
                        R"("PREZZO_GIORNO_MAX":60,"PARCHEGGIO_CUSTODITO":false,"PARCO_GIARDINO":false,)"
                        R"("TELEFONO":false,"CAMERE_PER_PERNOTTAMENTO":1,"CUCINA_SOGGIORNO_VANO_DIST":false,)"
                        R"("CUCINA_SOGGIORNO_VANO_PERNOT":false,"CUCINA_VANO_PERNOT":false,)"
                        R"("SALOTTO_VANO_SEPARATO":false,"RISCALDAMENTO":true,"AUMENTO_PERC_LETTO_AGG":10,)"
                        R"("COLAZIONE_COMPRESA":true,"SALOTTO_PERMANENTE":false,"DATA_INVIO":"2014-03-01T10:05:07"})"));
}

// The keys are built as CodStruttura, then the four prices of each of the eight kinds in that
// nesting order (SUITES_NB_MIN, SUITES_NB_MAX, ...), then the extra keys.
void WireRecordsTest::priceListWritesEveryKeyInOrder()
{
    QStringList keys = {"CodStruttura"};
    for (const char* kind :
         {"SUITES", "JSUITES", "DOPPIE", "DSINGOLE", "SINGOLE", "APPART", "PENS_MEZZA", "PENS_COMPL"})
        for (const char* price : {"NB_MIN", "NB_MAX", "CB_MIN", "CB_MAX"})
            keys << QString("%1_%2").arg(kind, price);
    keys << "IMP_PRANZO"
         << "IMP_CENA"
         << "IMP_PRIMACOLAZ"
         << "COLAZIONE_INCLUSA"
         << "AP_LETTO_AGG_DOPPIA"
         << "AP_LETTO_AGG_SINGOLA"
         << "AP_LETTO_AGG_APPART"
         << "DATA_INVIO";
    // 1 + 8 × 4 + 8 = 41, which guards the loops that build the list.
    QCOMPARE(keys.size(), 41);
    const rpc::Record record = saved(TPrezzoObj());
    QCOMPARE(keysOf(record), keys);
    // COLAZIONE_INCLUSA is the one Boolean of a price list.
    QCOMPARE(record.value("COLAZIONE_INCLUSA").kind(), rpc::ValueKind::Boolean);
}

// Only fields set to null, here through a braced {true, 0}, are left out; untouched prices are
// default, count as set, and come out as 0.
void WireRecordsTest::priceRecordLeavesNullsOut()
{
    TPrezzoObj prices;
    // Null is marked by the flag alone; the zero in Value plays no part.
    const TNullDouble none{true, 0};
    prices.SUITES_NB_MIN = none;
    prices.SUITES_NB_MAX = none;
    prices.SUITES_CB_MIN = none;
    prices.SUITES_CB_MAX = none;
    prices.JSUITES_NB_MIN = VariantToNullDouble(120);
    prices.DOPPIE_NB_MIN = VariantToNullDouble(50);
    prices.DOPPIE_NB_MAX = VariantToNullDouble(70.5);
    prices.IMP_CENA = none;
    // A false Boolean is still written, as false.
    prices.COLAZIONE_INCLUSA = false;
    prices.AP_LETTO_AGG_APPART = none;
    // A null send time leaves DATA_INVIO out altogether, so the JSON closes after
    // AP_LETTO_AGG_SINGOLA.
    prices.DATA_INVIO = VariantToNullDate(QVariant());

    // The four SUITES prices, IMP_CENA, AP_LETTO_AGG_APPART and DATA_INVIO are missing, and every
    // unassigned price shows as 0.
    QCOMPARE(json(prices),
             QByteArray(R"({"CodStruttura":"","JSUITES_NB_MIN":120,"JSUITES_NB_MAX":0,"JSUITES_CB_MIN":0,)"
                        R"("JSUITES_CB_MAX":0,"DOPPIE_NB_MIN":50,"DOPPIE_NB_MAX":70.5,"DOPPIE_CB_MIN":0,)"
                        R"("DOPPIE_CB_MAX":0,"DSINGOLE_NB_MIN":0,"DSINGOLE_NB_MAX":0,"DSINGOLE_CB_MIN":0,)"
                        R"("DSINGOLE_CB_MAX":0,"SINGOLE_NB_MIN":0,"SINGOLE_NB_MAX":0,"SINGOLE_CB_MIN":0,)"
                        R"("SINGOLE_CB_MAX":0,"APPART_NB_MIN":0,"APPART_NB_MAX":0,"APPART_CB_MIN":0,)"
                        R"("APPART_CB_MAX":0,"PENS_MEZZA_NB_MIN":0,"PENS_MEZZA_NB_MAX":0,"PENS_MEZZA_CB_MIN":0,)"
                        R"("PENS_MEZZA_CB_MAX":0,"PENS_COMPL_NB_MIN":0,"PENS_COMPL_NB_MAX":0,)"
                        R"("PENS_COMPL_CB_MIN":0,"PENS_COMPL_CB_MAX":0,"IMP_PRANZO":0,"IMP_PRIMACOLAZ":0,)"
                        R"("COLAZIONE_INCLUSA":false,"AP_LETTO_AGG_DOPPIA":0,"AP_LETTO_AGG_SINGOLA":0})"));
}

#include "tst_wirerecords.moc"
