/*
 * Checks how GuestFileLineReader turns one fixed-width guest line into a map of named columns, and
 * how GuestFileErrors and GuestFileErrorEntry format rejected lines. makeLine builds each line by
 * writing field texts at fixed 1-based positions, so a test can change one field and expect one
 * column or one message to change. lookups answers only for the codes makeLine uses by default,
 * and init pins the clock so the sending time in a row is known. A reader carries state from one
 * read to the next, as membersCarryResidence shows, so each test makes a fresh reader.
 */
#include "data/GuestFileLine.h"
#include "sysutils/Clock.h"
#include "sysutils/Exception.h"
#include "tests.h"

#include <QtTest>

using sysutils::DateTime;

namespace {

// A guest line built from its fields; overrides name a field and its text.
QString makeLine(const QVariantMap& overrides = {})
{
    // The defaults give a valid 317-character line in mode 2; "length" is not written into the
    // line but picks the layout and where the line is cut.
    QVariantMap f = {
        {"length", 317},
        {"type", "17"},
        {"arrival", "05/03/2014"},
        {"sex", "1"},
        {"birth", "01/01/1980"},
        {"birthComune", "405028060"},
        {"birthProvince", "PD"},
        {"birthNation", "100000100"},
        {"citizenship", "100000100"},
        {"comune", "405028060"},
        {"province", "PD"},
        {"nation", "100000100"},
        {"departure", "08/03/2014"},
        {"reason", "TURISMO"},
        {"means", "AUTO"},
        {"identifier", "ID-1"},
        {"mode", "2"},
        {"rooms", "  1"},
        {"available", "  2"},
        {"beds", "   3"},
        {"tax", "1"},
    };
    // Each override replaces the default with the same key; a key that no put call reads only adds
    // an unused entry.
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        f[it.key()] = it.value();
    // The grid has at least 328 cells, so every position of the long layout fits. A length of 316
    // still writes the mode at 317 and then loses it to the cut, while 329 leaves one trailing
    // blank cell.
    const int length = f["length"].toInt();
    // One cell per character, so that a character of two UTF-16 units takes one position.
    QStringList cells(std::max(length, 328), QStringLiteral(" "));
    // Writes one field from its 1-based position onward, one character per cell, so "MARE" plus an
    // emoji fills five cells although it is six UTF-16 units.
    const auto put = [&cells](int position, const QVariant& value) {
        const QString text = value.toString();
        for (qsizetype i = 0, at = position - 1; i < text.size(); ++at) {
            // A high surrogate and the low one after it share a cell, so later positions stay
            // counted in characters.
            const qsizetype units = text[i].isHighSurrogate() ? 2 : 1;
            cells[at] = text.mid(i, units);
            i += units;
        }
    };
    put(1, f["type"]);
    put(3, f["arrival"]);
    put(13, QStringLiteral("ROSSI MARIO"));
    put(93, f["sex"]);
    put(94, f["birth"]);
    put(104, f["birthComune"]);
    put(113, f["birthProvince"]);
    put(115, f["birthNation"]);
    put(124, f["citizenship"]);
    put(133, f["comune"]);
    put(142, f["province"]);
    put(144, f["nation"]);
    put(237, f["departure"]);
    put(247, f["reason"]);
    put(277, f["means"]);
    // Only length 328 selects the long layout, where rooms, available, beds and tax come first,
    // the identifier moves to 318 and the mode to 328; every other length puts the identifier at
    // 307 and the mode at 317.
    if (length == 328) {
        put(307, f["rooms"]);
        put(310, f["available"]);
        put(313, f["beds"]);
        put(317, f["tax"]);
        put(318, f["identifier"]);
        put(328, f["mode"]);
    } else {
        put(307, f["identifier"]);
        put(317, f["mode"]);
    }
    // Cells past the length are dropped; the joined string is longer in UTF-16 units than length
    // when a cell holds a surrogate pair.
    return cells.first(length).join(QString());
}

GuestFileLookups lookups()
{
    GuestFileLookups l;
    // Ids 16 to 20 map to the five names by offset, so type "17" gives names[1], CAPO FAMIGLIA;
    // any other id has no name, and the line is refused.
    l.accommodationTypeName = [](int id) -> std::optional<QString> {
        static const QStringList names = {"OSPITE SINGOLO", "CAPO FAMIGLIA", "CAPO GRUPPO", "FAMILIARE",
                                          "MEMBRO GRUPPO"};
        return id >= 16 && id <= 20 ? std::optional<QString>(names[id - 16]) : std::nullopt;
    };
    // Only the default codes resolve; any other code gives an empty string, which the reader
    // passes through, as the unknown-municipality row expects.
    l.comuneFromCodiceQuestura = [](const QString& code) {
        return code == "405028060" ? QString("PADOVA") : QString();
    };
    l.regioneFromProvincia = [](const QString& province) { return province == "PD" ? QString("05") : QString(); };
    l.siglaFromCodiceQuestura = [](const QString& code) { return code == "100000100" ? QString("I") : QString(); };
    return l;
}

// Dates in a row are compared as DateTime values at the start of the day, wrapped in QVariant.
QVariant day(int y, int m, int d)
{
    return QVariant::fromValue(DateTime::fromDate(QDate(y, m, d)));
}

} // namespace

class GuestFileTest : public QObject {
    Q_OBJECT

private slots:
    // Every row records the current time as DataInvio, so the clock is fixed for each test;
    // cleanup releases it so later tests see the real clock again.
    void init() { sysutils::setFixedNow(DateTime::fromDateTime(QDateTime(QDate(2014, 3, 9), QTime(10, 30)))); }
    void cleanup() { sysutils::setFixedNow(std::nullopt); }

    void fullLine();
    void faultyLines_data();
    void faultyLines();
    void acceptedVariants_data();
    void acceptedVariants();
    void otherModeGivesOnlyIdentifier();
    void membersCarryResidence();
    void errorEntry();
    void errorListKeepsTheFirstThousand_data();
    void errorListKeepsTheFirstThousand();
};

// The key lists must match exactly, so an extra or missing column fails even when every expected
// value agrees. In the default short line rooms, available, beds and tax are absent, so they come
// out as 0 and Camera as an empty string; the comune code 405028060 comes out as its last six
// digits, 028060.
void GuestFileTest::fullLine()
{
    GuestFileLineReader reader(lookups());
    const QVariantMap row = reader.read(makeLine(), 1);
    const QVariantMap expected = {
        {"CodiceIdentificativo", "ID-1"},
        {"TipoAlloggiamento", "CAPO FAMIGLIA"},
        {"DataArrivo", day(2014, 3, 5)},
        {"DataPartenza", day(2014, 3, 8)},
        {"DataNascita", day(1980, 1, 1)},
        {"ComuneResidenza", "PADOVA"},
        {"ProvinciaResidenza", "PD"},
        {"RegioneResidenza", "05"},
        {"StatoResidenza", "I"},
        {"DataInvio", QVariant::fromValue(sysutils::now())},
        {"Sesso", 1},
        {"CodComuneNascita", "028060"},
        {"SiglaProvNascita", "PD"},
        {"CodStatoNascita", "100"},
        {"CodCittadinanza", "100"},
        {"CodComuneResidenza", "028060"},
        {"SiglaProvResidenza", "PD"},
        {"CodStatoResidenza", "100"},
        {"TipoTurismo", "TURISMO"},
        {"Camera", ""},
        {"CamereOccup", 0},
        {"CamereDisp", 0},
        {"LettiDisp", 0},
        {"TassaDiSoggiorno", 0},
        {"MezzoTrasporto", "AUTO"},
        {"Modo", 2},
    };
    QCOMPARE(row.keys(), expected.keys());
    // Compared one by one so that a failure names the column.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(row[it.key()] == it.value(), qPrintable(it.key()));
    // No Tipologia column is written; a missing key reads as an invalid QVariant.
    QVERIFY(!row["Tipologia"].isValid());
}

// Each row breaks one rule of a line read as number 6 and gives the exact message. A length error
// puts the number in "(linea n 6)", the others in "[6]". Dates must be real calendar days, so 31
// February and year zero fail. The last row sets two faults and expects only the type message, so
// the type is checked before the sex.
void GuestFileTest::faultyLines_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<QString>("message"); // line number 6
    QTest::newRow("316 characters") << QVariantMap{{"length", 316}}
                                    << "Il record ha una lunghezza errata (316)(linea n 6)";
    QTest::newRow("329 characters") << QVariantMap{{"length", 329}}
                                    << "Il record ha una lunghezza errata (329)(linea n 6)";
    QTest::newRow("unknown type") << QVariantMap{{"type", "99"}} << "Tipo alloggiamento non valido. [6]";
    QTest::newRow("type not a number") << QVariantMap{{"type", "XX"}} << "Tipo alloggiamento non valido. [6]";
    QTest::newRow("31 February") << QVariantMap{{"arrival", "31/02/2014"}}
                                 << "Data di arrivo non valida o formato errato [6]";
    QTest::newRow("arrival with letters")
        << QVariantMap{{"arrival", "0a/03/2014"}} << "Data di arrivo non valida o formato errato [6]";
    QTest::newRow("year zero") << QVariantMap{{"arrival", "05/03/0000"}}
                               << "Data di arrivo non valida o formato errato [6]";
    QTest::newRow("sex zero") << QVariantMap{{"sex", "0"}} << "Sesso non valido o non supportato [6]";
    QTest::newRow("sex blank") << QVariantMap{{"sex", " "}} << "Sesso non valido o non supportato [6]";
    QTest::newRow("bad birth date") << QVariantMap{{"birth", "32/01/1980"}}
                                    << "Data di nascita non valida o formato errato [6]";
    QTest::newRow("mode 2 without departure")
        << QVariantMap{{"departure", "          "}} << "Data di partenza non valida o formato errato [6]";
    QTest::newRow("mode 1 with a year but no day") << QVariantMap{{"mode", "1"}, {"departure", "  /  /2014"}}
                                                   << "Data di partenza non valida o formato errato [6]";
    QTest::newRow("first failing check wins")
        << QVariantMap{{"type", "99"}, {"sex", "0"}} << "Tipo alloggiamento non valido. [6]";
}

// A read that returns counts as a failure; the thrown Exception must carry both the message and
// the kind name that the error list prints.
void GuestFileTest::faultyLines()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(QString, message);
    GuestFileLineReader reader(lookups());
    try {
        reader.read(makeLine(overrides), 6);
        QFAIL("accepted");
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(error.kindName(), QStringLiteral("Exception"));
    }
}

// Each row changes one or two fields and checks one column. Worked case: arrival and departure
// both 05/03/2014 give a departure of 06/03/2014, one day later. In mode 1 a departure with a
// blank year reads as no date, while a blank day with a year is refused in faultyLines. Letters in
// a rooms count read as 0 instead of failing.
void GuestFileTest::acceptedVariants_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("sex 3 sent unchanged") << QVariantMap{{"sex", "3"}} << "Sesso" << QVariant(3);
    QTest::newRow("mode 1 without departure")
        << QVariantMap{{"mode", "1"}, {"departure", "          "}} << "DataPartenza" << QVariant();
    QTest::newRow("mode 1 with departure") << QVariantMap{{"mode", "1"}} << "DataPartenza" << day(2014, 3, 8);
    QTest::newRow("same day leaves a day later")
        << QVariantMap{{"departure", "05/03/2014"}} << "DataPartenza" << day(2014, 3, 6);
    QTest::newRow("blank mode is mode 2") << QVariantMap{{"mode", " "}} << "Modo" << QVariant(2);
    QTest::newRow("long line rooms") << QVariantMap{{"length", 328}} << "CamereOccup" << QVariant(1);
    QTest::newRow("long line beds") << QVariantMap{{"length", 328}} << "LettiDisp" << QVariant(3);
    QTest::newRow("long line tax") << QVariantMap{{"length", 328}} << "TassaDiSoggiorno" << QVariant(1);
    QTest::newRow("long line identifier") << QVariantMap{{"length", 328}} << "CodiceIdentificativo" << QVariant("ID-1");
    QTest::newRow("letters in rooms count 0")
        << QVariantMap{{"length", 328}, {"rooms", "abc"}} << "CamereOccup" << QVariant(0);
    QTest::newRow("mode 1 with a day but no year")
        << QVariantMap{{"mode", "1"}, {"departure", "08/03/    "}} << "DataPartenza" << QVariant();
    QTest::newRow("short codes kept whole")
        << QVariantMap{{"birthNation", "12"}} << "CodStatoNascita" << QVariant("12");
    // A reason of five characters but six UTF-16 units is accepted, so the reader measures the
    // line in characters, not in code units.
    QTest::newRow("emoji in the reason is one character")
        << QVariantMap{{"reason", QStringLiteral("MARE\U0001F600")}} << "TipoTurismo"
        << QVariant(QStringLiteral("MARE\U0001F600"));
    QTest::newRow("rare Han character in a long line's identifier")
        << QVariantMap{{"length", 328}, {"identifier", QStringLiteral("ID-\U00020BB7")}} << "CodiceIdentificativo"
        << QVariant(QStringLiteral("ID-\U00020BB7"));
    QTest::newRow("unknown municipality is empty")
        << QVariantMap{{"comune", "999999999"}} << "ComuneResidenza" << QVariant("");
}

void GuestFileTest::acceptedVariants()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    GuestFileLineReader reader(lookups());
    const QVariantMap row = reader.read(makeLine(overrides), 1);
    QCOMPARE(row.value(column), value);
}

void GuestFileTest::otherModeGivesOnlyIdentifier()
{
    GuestFileLineReader reader(lookups());
    // Nothing but identifier and mode is read, so faulty fields do not matter.
    const QVariantMap row = reader.read(makeLine({{"mode", "5"}, {"type", "99"}, {"sex", "0"}}), 1);
    // The row holds exactly these two keys; no date or residence column appears, not even as null.
    QCOMPARE(row, (QVariantMap{{"CodiceIdentificativo", "ID-1"}, {"Modo", 5}}));
}

// Type 19 (FAMILIARE, index 19 minus 16, so 3) takes its residence from the last type 17 line the
// same reader read. Before any such line it gets empty residence values; after the type 17 line at
// number 2, the member at number 3 gets PADOVA and PD although its own comune is blank and its
// province is XX.
void GuestFileTest::membersCarryResidence()
{
    GuestFileLineReader reader(lookups());
    const QVariantMap first = reader.read(makeLine({{"type", "19"}}), 1);
    QCOMPARE(first["ComuneResidenza"], QVariant(""));
    QCOMPARE(first["CodStatoResidenza"], QVariant(""));
    // The result is unused; the call only sets the residence that the next member inherits.
    reader.read(makeLine({{"type", "17"}}), 2);
    // The member's own residence positions are not read.
    const QVariantMap member = reader.read(makeLine({{"type", "19"}, {"comune", "         "}, {"province", "XX"}}), 3);
    QCOMPARE(member["ComuneResidenza"], QVariant("PADOVA"));
    QCOMPARE(member["ProvinciaResidenza"], QVariant("PD"));
    QCOMPARE(member["SiglaProvResidenza"], QVariant("PD"));
    QCOMPARE(member["RegioneResidenza"], QVariant("05"));
    QCOMPARE(member["StatoResidenza"], QVariant("I"));
    QCOMPARE(member["CodComuneResidenza"], QVariant("028060"));
    QCOMPARE(member["CodStatoResidenza"], QVariant("100"));
}

void GuestFileTest::errorEntry()
{
    // Fixes the entry format: a header with the line number, then the message and the kind in
    // brackets, each ended by CRLF, followed by a blank line.
    QCOMPARE(GuestFileErrorEntry(5, "Sesso non valido o non supportato [5]", "Exception"),
             QStringLiteral("Errore imprevisto alla riga n. 5:\r\nSesso non valido o non supportato [5] "
                            "[Exception]\r\n\r\n"));
}

// Boundary rows: exactly 1000 faults need no closing note, 1001 do, and 400000 checks that the
// full count is printed while the list stays capped.
void GuestFileTest::errorListKeepsTheFirstThousand_data()
{
    QTest::addColumn<int>("faultyLines");
    QTest::addColumn<QString>("closingLine");
    QTest::newRow("one") << 1 << QString();
    QTest::newRow("a thousand") << 1000 << QString();
    QTest::newRow("a thousand and one")
        << 1001 << "Le righe con errori sono 1001 in tutto: sono elencate solo le prime 1000.\r\n";
    QTest::newRow("400 000") << 400000
                             << "Le righe con errori sono 400000 in tutto: sono elencate solo le prime 1000.\r\n";
}

void GuestFileTest::errorListKeepsTheFirstThousand()
{
    QFETCH(int, faultyLines);
    QFETCH(QString, closingLine);
    GuestFileErrors errors;
    QVERIFY(errors.isEmpty());
    QCOMPARE(errors.text(), QString());
    for (int line = 1; line <= faultyLines; ++line)
        errors.add(line * 2, QStringLiteral("Sesso non valido o non supportato [%1]").arg(line * 2), "Exception");
    QVERIFY(!errors.isEmpty());
    const QString text = errors.text();
    const int listed = std::min(faultyLines, 1000);
    QCOMPARE(text.count(QStringLiteral("Errore imprevisto alla riga n. ")), listed);
    QVERIFY(text.startsWith(GuestFileErrorEntry(2, "Sesso non valido o non supportato [2]", "Exception")));
    QVERIFY(text.endsWith(GuestFileErrorEntry(listed * 2, QStringLiteral("Sesso non valido o non supportato [%1]")
                                                              .arg(listed * 2),
                                              "Exception") +
                          closingLine));
}

REGISTER_TEST(GuestFileTest);
#include "tst_guestfile.moc"
