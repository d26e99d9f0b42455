/*
 * Table-driven Qt tests for OspiteCheckText, which looks at a guest card through a field getter
 * and a context and returns one CR LF terminated message per broken rule. Each case starts from
 * completeGuest, overlays the row's changed fields, builds an OspiteCheckContext through newCard,
 * and compares the split message lines with the expected list, so the order of the messages
 * matters as much as their text. init pins the clock to 30/04/2015 09:15 so every date limit in
 * the rows is fixed, and cleanup releases it.
 */
#include "data/OspiteCheck.h"
#include "sysutils/Clock.h"
#include "sysutils/DateTime.h"
#include "tests.h"

#include <QtTest>

using sysutils::DateTime;

namespace {

// Builds a date-only DateTime wrapped in a QVariant, the form the date fields of a card take in
// these tests.
QVariant day(int y, int m, int d)
{
    return QVariant::fromValue(DateTime::fromDate(QDate(y, m, d)));
}

// A complete single guest, born and resident in Italy, arriving today (30/04/2015).
QVariantMap completeGuest()
{
    // Baseline for every row of rules(): with the default inserting context it yields no message
    // at all, as the "complete new card" row checks.
    return {{"TipoAlloggiamentoID", 16},
            {"NumeroScheda", 1},
            {"ProgressivoScheda", 1},
            {"DataArrivo", day(2015, 4, 30)},
            {"DataPartenza", day(2015, 5, 2)},
            {"CittadinanzaNazioneID", 1},
            {"Cognome", "Rossi"},
            {"Nome", "Mario"},
            {"Sesso", 1},
            {"NascitaData", day(1970, 1, 1)},
            {"NascitaNazioneID", 1},
            {"NascitaNazioneNome", "ITALIA"},
            {"NascitaComuneID", 5},
            {"ResidenzaNazioneID", 1},
            {"ResidenzaNazioneNome", "ITALIA"},
            {"ResidenzaComuneID", 5},
            {"DocumentoTipoID", 1},
            {"DocumentoNumero", "AX1"},
            {"DocumentoNazioneID", 1},
            {"DocumentoNazioneNome", "ITALIA"},
            {"DocumentoComuneID", 5},
            {"CAMERE_OCCUPATE", 1}};
}

// The getter uses QVariantMap::value, so a name absent from the map comes back as an invalid
// QVariant and behaves exactly like a field blanked to null.
QStringList check(const QVariantMap& fields, const OspiteCheckContext& context)
{
    const QString text = OspiteCheckText([&fields](const QString& name) { return fields.value(name); }, context);
    // An empty text means the card passed every rule.
    if (text.isEmpty())
        return {};
    // The text must end with CR LF; the last terminator is chopped before splitting so no trailing
    // empty item appears, e.g. "A\r\nB\r\n" becomes "A\r\nB" and then {"A", "B"}.
    if (!text.endsWith("\r\n"))
        return {"<text does not end with CR LF>"};
    return text.chopped(2).split("\r\n");
}

// Builds a context for a card being inserted; giving a count turns the occupied-rooms rule on and
// makes the facility report that count, while giving nothing leaves the rule off and the facility
// reporting no value.
OspiteCheckContext newCard(std::optional<int> checkCamereOcc = std::nullopt)
{
    OspiteCheckContext context;
    context.inserting = true;
    context.checkCamere = checkCamereOcc.has_value();
    // The optional is captured by value, so the callback stays valid after this function returns.
    context.facilityCheckCamereOcc = [checkCamereOcc] { return checkCamereOcc; };
    return context;
}

} // namespace

class OspiteCheckTest : public QObject {
    Q_OBJECT

private slots:
    // With now fixed on 30/04/2015 the limits are, for instance, 28/02 as the earliest arrival and
    // 30/10 as the latest departure on a new card.
    void init() { sysutils::setFixedNow(DateTime::fromDateTime(QDateTime(QDate(2015, 4, 30), QTime(9, 15)))); }
    void cleanup() { sysutils::setFixedNow(std::nullopt); }

    void defaultsOnly_data();
    void defaultsOnly();
    void rules_data();
    void rules();
};

// Runs the same minimal card twice, once with the occupied-rooms rule off and once on with a
// facility count of 1.
void OspiteCheckTest::defaultsOnly_data()
{
    QTest::addColumn<bool>("roomsRule");
    QTest::newRow("eleven lines") << false;
    QTest::newRow("twelve with the occupied-rooms rule") << true;
}

void OspiteCheckTest::defaultsOnly()
{
    QFETCH(bool, roomsRule);
    // Only the four fields a new card is given by default; all the other required fields are
    // absent, so each of their messages must appear, in the order the checker emits them.
    const QVariantMap defaults = {
        {"TipoAlloggiamentoID", 16}, {"NumeroScheda", 3}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2015, 4, 30)}};
    QStringList expected = {"Manca la data di partenza",
                            "Manca la cittadinanza",
                            "Manca il cognome",
                            "Manca il nome",
                            "Manca il sesso",
                            "Manca la data di nascita",
                            "Manca lo stato di nascita",
                            "Nazione di residenza mancante",
                            "Tipo di documento mancante",
                            "Numero documento mancante",
                            "Stato documento mancante"};
    // The rooms message comes after all the document messages and only when the rule is on.
    if (roomsRule)
        expected << "valore \"Camere Occupate\" mancante";
    QCOMPARE(check(defaults, newCard(roomsRule ? std::optional<int>(1) : std::nullopt)), expected);
}

void OspiteCheckTest::rules_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("context"); // "new", "stored", "future-off", "rooms:N", "rooms:none"
    QTest::addColumn<QStringList>("lines");
    // An invalid QVariant, used to blank a field of the baseline guest.
    const QVariant none;
    QTest::newRow("complete new card") << QVariantMap() << "new" << QStringList();
    // Type 19 is excused from the residence and document fields, so clearing all of them yields no
    // message.
    QTest::newRow("member without residence and document")
        << QVariantMap{{"TipoAlloggiamentoID", 19},  {"ResidenzaNazioneID", none},   {"ResidenzaNazioneNome", none},
                       {"ResidenzaComuneID", none},  {"DocumentoTipoID", none},      {"DocumentoNumero", none},
                       {"DocumentoNazioneID", none}, {"DocumentoNazioneNome", none}, {"DocumentoComuneID", none}}
        << "new" << QStringList();
    QTest::newRow("group member likewise")
        << QVariantMap{{"TipoAlloggiamentoID", 20}, {"DocumentoNumero", none}} << "new" << QStringList();
    // Without a type the type message comes first and the residence and document rules still
    // apply; an empty document number counts as missing just like a null one.
    QTest::newRow("no type: residence rules apply")
        << QVariantMap{{"TipoAlloggiamentoID", none}, {"DocumentoNumero", ""}} << "new"
        << QStringList{"Tipo di alloggiamento non selezionato", "Numero documento mancante"};
    QTest::newRow("born abroad without town")
        << QVariantMap{{"NascitaNazioneNome", "FRANCIA"}, {"NascitaComuneID", none}} << "new" << QStringList();
    QTest::newRow("born in Italy without town")
        << QVariantMap{{"NascitaComuneID", none}} << "new" << QStringList{"Manca il comune di nascita"};
    // The town rules for Italy match the nation name exactly: a different case or a trailing space
    // counts as another country, so the missing towns are not reported.
    QTest::newRow("Italia in other case is not Italy")
        << QVariantMap{{"NascitaNazioneNome", "Italia"},    {"NascitaComuneID", none},
                       {"ResidenzaNazioneNome", "italia"},  {"ResidenzaComuneID", none},
                       {"DocumentoNazioneNome", "ITALIA "}, {"DocumentoComuneID", none}}
        << "new" << QStringList();
    QTest::newRow("resident in Italy without town")
        << QVariantMap{{"ResidenzaComuneID", none}} << "new" << QStringList{"Luogo di residenza mancante"};
    QTest::newRow("document from Italy without town")
        << QVariantMap{{"DocumentoComuneID", none}} << "new" << QStringList{"Comune di rilascio documento mancante"};
    // "stored" turns off the insertion-only limits but the arrival-after-departure rule still
    // applies.
    QTest::newRow("departure before arrival") << QVariantMap{{"DataPartenza", day(2015, 4, 29)}} << "stored"
                                              << QStringList{"La data di arrivo è superiore alla data di partenza"};
    // A departure on the arrival day is accepted, so the ordering rule is strict.
    QTest::newRow("departure on arrival day")
        << QVariantMap{{"DataPartenza", day(2015, 4, 30)}} << "new" << QStringList();
    QTest::newRow("arrival tomorrow, future refused")
        << QVariantMap{{"DataArrivo", day(2015, 5, 1)}} << "future-off"
        << QStringList{"La data di arrivo non può essere successiva alla data odierna"};
    // Arrival at 0.99 of a day past the start of 30 April lies later than the fixed 09:15 yet on
    // the same day, and is still not refused as a future date.
    QTest::newRow("arrival today late in the day, future refused")
        << QVariantMap{{"DataArrivo",
                        QVariant::fromValue(DateTime(DateTime::fromDate(QDate(2015, 4, 30)).days() + 0.99))}}
        << "future-off" << QStringList();
    QTest::newRow("arrival tomorrow, future allowed")
        << QVariantMap{{"DataArrivo", day(2015, 5, 1)}} << "new" << QStringList();
    // Counting back from 30 April, 27 February is refused and 28 February passes; the two-month
    // limit applies only when inserting, as the stored row after them shows.
    QTest::newRow("27 February on 30 April")
        << QVariantMap{{"DataArrivo", day(2015, 2, 27)}} << "new"
        << QStringList{"La data di arrivo non può essere più di 2 mesi antecedente alla data di registrazione"};
    QTest::newRow("28 February on 30 April") << QVariantMap{{"DataArrivo", day(2015, 2, 28)}} << "new" << QStringList();
    QTest::newRow("27 February on a stored card")
        << QVariantMap{{"DataArrivo", day(2015, 2, 27)}} << "stored" << QStringList();
    // Six months from 30 April is 30 October: that day passes and 31 October is refused.
    QTest::newRow("departure six months ahead")
        << QVariantMap{{"DataPartenza", day(2015, 10, 30)}} << "new" << QStringList();
    QTest::newRow("departure a day later")
        << QVariantMap{{"DataPartenza", day(2015, 10, 31)}} << "new"
        << QStringList{"La data di partenza non può essere superiore a 6 mesi dalla data di registrazione"};
    QTest::newRow("born yesterday") << QVariantMap{{"NascitaData", day(2015, 4, 29)}} << "new" << QStringList();
    // Birth must fall strictly before the registration day; yesterday passes and today is refused.
    QTest::newRow("born today")
        << QVariantMap{{"NascitaData", day(2015, 4, 30)}} << "new"
        << QStringList{"La data di nascita non può essere uguale o superiore alla data di registrazione"};
    QTest::newRow("born before 1754") << QVariantMap{{"NascitaData", day(1753, 12, 31)}} << "stored"
                                      << QStringList{"La data di nascita è inferiore al minimo consentito (1/1/1754)"};
    // Arrival and departure share a lower bound of 1/1/1900, reported arrival first.
    QTest::newRow("dates before 1900")
        << QVariantMap{{"DataArrivo", day(1899, 12, 30)}, {"DataPartenza", day(1899, 12, 31)}} << "stored"
        << QStringList{"La data di arrivo è inferiore al minimo consentito (1/1/1900)",
                       "La data di partenza è inferiore al minimo consentito (1/1/1900)"};
    // Missing card number, progressive and arrival are reported in that order even on a stored
    // card.
    QTest::newRow("no card number, progressive or arrival")
        << QVariantMap{{"NumeroScheda", none}, {"ProgressivoScheda", none}, {"DataArrivo", none}} << "stored"
        << QStringList{"Manca il numero della scheda", "Manca il progressivo della scheda", "Manca la data di arrivo"};
    // One day past 31/12/9999 breaks both the not-after-today rule and the upper bound, and the
    // two messages appear in that order.
    QTest::newRow("born after 9999")
        << QVariantMap{{"NascitaData",
                        QVariant::fromValue(DateTime(DateTime::fromDate(QDate(9999, 12, 31)).days() + 1))}}
        << "stored"
        << QStringList{"La data di nascita non può essere uguale o superiore alla data di registrazione",
                       "La data di nascita è superiore al massimo consentito (31/12/9999)"};
    // rooms:N sets the facility count to N; with 0 the facility type does not ask for rooms, and
    // with none the type is unknown, and in both cases a missing count goes unreported.
    QTest::newRow("rooms asked and missing")
        << QVariantMap{{"CAMERE_OCCUPATE", none}} << "rooms:1" << QStringList{"valore \"Camere Occupate\" mancante"};
    QTest::newRow("rooms not asked by the type")
        << QVariantMap{{"CAMERE_OCCUPATE", none}} << "rooms:0" << QStringList();
    QTest::newRow("facility type unknown") << QVariantMap{{"CAMERE_OCCUPATE", none}} << "rooms:none" << QStringList();
    // A type 19 card is not asked for the rooms count even when the facility asks for it.
    QTest::newRow("members give no rooms")
        << QVariantMap{{"TipoAlloggiamentoID", 19}, {"CAMERE_OCCUPATE", none}} << "rooms:1" << QStringList();
}

void OspiteCheckTest::rules()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QString, context);
    QFETCH(QStringList, lines);
    QVariantMap fields = completeGuest();
    // Overlaying keeps every field not named by the row at its baseline value; an invalid value in
    // the row blanks the field.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        fields[it.key()] = it.value();
    OspiteCheckContext settings = newCard();
    // Only "stored" marks the card as already saved; "future-off" also keeps inserting on while
    // refusing future arrivals.
    settings.inserting = context != "stored";
    settings.arrivoNoSupOggi = context == "future-off";
    // Room contexts rebuild the settings from scratch, which resets inserting to true and
    // arrivoNoSupOggi to false; checkCamere is forced on even for rooms:none, where newCard alone
    // would leave it off.
    if (context.startsWith("rooms:")) {
        const QString value = context.mid(6);
        settings = newCard(value == "none" ? std::nullopt : std::optional<int>(value.toInt()));
        settings.checkCamere = true;
    }
    QCOMPARE(check(fields, settings), lines);
}

REGISTER_TEST(OspiteCheckTest);
#include "tst_ospitecheck.moc"
