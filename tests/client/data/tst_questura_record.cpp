/*
 * Checks QuesturaRecord, which turns one QuesturaGuest into a 168-character line, and
 * QuesturaTextBuilder, which orders such lines by card and joins them. record fills a guest from a
 * name-to-value map through the member pointers of QuesturaGuestFields, so a case names only the
 * values it needs. head gives a complete type-17 guest; headOfFamily checks its whole line, and
 * each fields case changes some values of head and checks the text at one position. Widths count
 * characters, not QChars, so an emoji or rare Han character takes one place.
 */
#include "data/QuesturaRecord.h"
#include "sysutils/Characters.h"
#include "sysutils/DateTime.h"
#include "tests.h"

#include <QtTest>

using sysutils::DateTime;

namespace {

QVariant day(int y, int m, int d)
{
    // Here dates are DateTime values, as QuesturaGuest takes them, not day counts.
    return QVariant::fromValue(DateTime::fromDate(QDate(y, m, d)));
}

// A head of family born and resident in Italy with an identity card from an Italian town.
QVariantMap head()
{
    // Type 17 writes the document fields, so this guest fills all 168 positions; codes are given
    // directly, as the record takes codes rather than ids.
    return {{"TipoAlloggiamentoID", 17},
            {"DataArrivo", day(2014, 3, 5)},
            {"DataPartenza", day(2014, 3, 8)},
            {"Cognome", "Rossi"},
            {"Nome", "Mario"},
            {"Sesso", 1},
            {"NascitaData", day(1970, 12, 1)},
            {"NascitaComuneCodice", "405028060"},
            {"NascitaComuneProvincia", "PD"},
            {"NascitaNazioneCodice", "100000100"},
            {"CittadinanzaNazioneCodice", "100000100"},
            {"DocumentoTipoCodice", "IDENT"},
            {"DocumentoNumero", "AX123456"},
            {"DocumentoComuneCodice", "405028061"},
            {"DocumentoNazioneCodice", "100000100"}};
}

QString record(const QVariantMap& fields)
{
    QuesturaGuest guest;
    // Names missing from fields set the member to an invalid QVariant.
    for (const auto& [name, member] : QuesturaGuestFields())
        guest.*member = fields.value(name);
    return QuesturaRecord(guest);
}

QString pad(const QString& text, int width)
{
    // Counts characters, so an emoji adds one place and gets one pad space fewer than its two
    // QChars suggest; unlike the other file's pad, this never cuts.
    return text + QString(width - sysutils::characterCount(text), u' ');
}

// Each is a surrogate pair: two QChars but one character.
const QString emoji = QStringLiteral("\U0001F600");
const QString rareHan = QStringLiteral("\U00020BB7");

} // namespace

class QuesturaRecordTest : public QObject {
    Q_OBJECT

private slots:
    void headOfFamily();
    void fields_data();
    void fields();
    void grouping();
};

void QuesturaRecordTest::headOfFamily()
{
    const QString expected = "17" + QString("05/03/2014") + "3 " + pad("Rossi", 50) + pad("Mario", 30) + "1" +
                             "01/12/1970" + "405028060" + "PD" + "100000100" + "100000100" + "IDENT" +
                             pad("AX123456", 20) + "405028061";
    // The expected line is all BMP characters, so its QChar count equals its character count.
    QCOMPARE(expected.size(), 168);
    QCOMPARE(record(head()), expected);
}

// Each case changes the head and names the positions (from 1) whose text it expects.
void QuesturaRecordTest::fields_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    // Position 13 is the two-character stay; a stay of zero days is written as 1.
    QTest::newRow("departure on arrival day") << QVariantMap{{"DataPartenza", day(2014, 3, 5)}} << 13 << "1 ";
    QTest::newRow("12 days") << QVariantMap{{"DataPartenza", day(2014, 3, 17)}} << 13 << "12";
    // 5 March to 6 July is 123 days; only the first two digits are kept.
    QTest::newRow("123 days cut") << QVariantMap{{"DataPartenza", day(2014, 7, 6)}} << 13 << "12";
    QTest::newRow("departure before arrival counts without sign")
        << QVariantMap{{"DataPartenza", day(2014, 3, 1)}} << 13 << "4 ";
    // Arrival 5 March, departure 6 March plus 0.9: 1.9 days, written as 1.
    QTest::newRow("fraction of a day cut off")
        << QVariantMap{{"DataPartenza",
                        QVariant::fromValue(DateTime(DateTime::fromDate(QDate(2014, 3, 6)).days() + 0.9))}}
        << 13 << "1 ";
    // Position 15 starts the 50-character surname; the expected text runs into the name to show
    // nothing spills over.
    QTest::newRow("long surname cut") << QVariantMap{{"Cognome", QString(60, u'X')}} << 15
                                      << QString(50, u'X') + "Mario";
    QTest::newRow("accented name is one character")
        << QVariantMap{{"Nome", "Niccolò"}} << 65 << pad("Niccolò", 30) + "1";
    QTest::newRow("emoji in surname is one character")
        << QVariantMap{{"Cognome", "Rossi" + emoji}} << 15 << pad("Rossi" + emoji, 50) + "Mario";
    QTest::newRow("surname of 50 characters ending in an emoji")
        << QVariantMap{{"Cognome", QString(49, u'X') + emoji}} << 15 << QString(49, u'X') + emoji + "Mario";
    // The 51st character does not fit and is dropped whole, not split into half a surrogate pair.
    QTest::newRow("emoji beyond the width cut whole")
        << QVariantMap{{"Cognome", QString(50, u'X') + emoji}} << 15 << QString(50, u'X') + "Mario";
    QTest::newRow("rare Han character in first name")
        << QVariantMap{{"Nome", rareHan + "Li"}} << 65 << pad(rareHan + "Li", 30) + "1";
    // Position 95 is the sex, written as a space when absent.
    QTest::newRow("no sex is a blank") << QVariantMap{{"Sesso", QVariant()}} << 95 << " 01/12/1970";
    // Positions 106–116 hold birth town and province, and 117 starts the birth nation.
    QTest::newRow("born abroad: no municipality")
        << QVariantMap{{"NascitaNazioneCodice", "100000215"}} << 106 << QString(11, u' ') + "100000215";
    QTest::newRow("born in Italy, town without code")
        << QVariantMap{{"NascitaComuneCodice", QVariant()}} << 106 << QString(9, u' ') + "PD";
    // A trailing space makes the code differ from head's, so no town is written; the nation field
    // keeps only its first 9 characters.
    QTest::newRow("Italy by exact code only")
        << QVariantMap{{"NascitaNazioneCodice", "100000100 "}} << 106 << QString(11, u' ') + "100000100";
    QTest::newRow("document from abroad") << QVariantMap{{"DocumentoNazioneCodice", "100000215"}} << 160 << "100000215";
    // Position 135 starts the 34 document characters, all blank for type 19.
    QTest::newRow("family member: no document") << QVariantMap{{"TipoAlloggiamentoID", 19}} << 135 << QString(34, u' ');
    QTest::newRow("group member: no document") << QVariantMap{{"TipoAlloggiamentoID", 20}} << 1 << "20";
    // Missing dates become day zero of DateTime, 30/12/1899, and the stay is written as 1.
    QTest::newRow("no dates: day zero") << QVariantMap{{"DataArrivo", QVariant()}, {"DataPartenza", QVariant()}} << 3
                                        << "30/12/18991 ";
    // Only the first two digits of the type are kept, so the date still starts at position 3.
    QTest::newRow("type out of range keeps the width")
        << QVariantMap{{"TipoAlloggiamentoID", 123}} << 1 << "1205/03/2014";
}

void QuesturaRecordTest::fields()
{
    QFETCH(QVariantMap, changes);
    QFETCH(int, position);
    QFETCH(QString, text);
    QVariantMap fields = head();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        fields[it.key()] = it.value();
    const QString result = record(fields);
    const sysutils::CharacterIndex characters(result);
    QCOMPARE(characters.size(), 168);
    // position counts from 1; mid takes characters, not QChars.
    QCOMPARE(characters.mid(position - 1, sysutils::characterCount(text)).toString(), text);
}

void QuesturaRecordTest::grouping()
{
    // Card numbers with types, in reading order; heads (17, 18) lead their card.
    QuesturaTextBuilder builder;
    const QList<std::tuple<int, int, QString>> rows = {
        {0, 16, "orphan"}, {3, 19, "m3a"}, {3, 17, "h3"},  {3, 19, "m3b"},
        {4, 18, "h4a"},    {4, 20, "m4"},  {4, 18, "h4b"}, {5, 16, "s5"},
    };
    for (const auto& [card, type, record] : rows)
        builder.add(card, type, record);
    // The expected text puts each head ahead of the other rows of its card, h4b (added later)
    // ahead of h4a, the card-0 row after h3 among the card-3 rows, and CRLF only between lines.
    QCOMPARE(builder.takeText(), QStringLiteral("h3\r\norphan\r\nm3a\r\nm3b\r\nh4b\r\nh4a\r\nm4\r\ns5"));
    // takeText empties the builder, so a second call returns nothing.
    QCOMPARE(builder.takeText(), QString());
    builder.add(1, 16, "one");
    // A single line gets no CRLF.
    QCOMPARE(builder.takeText(), QStringLiteral("one"));
}

REGISTER_TEST(QuesturaRecordTest);
#include "tst_questura_record.moc"
