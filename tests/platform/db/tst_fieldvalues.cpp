/*
 * Tests how db fields convert values on write and read, how CompactRow stores and returns cell
 * values, and that FieldType ordinals stay fixed. Each field test builds a OneField, which is a
 * MemTable with one field, opened and put in insert state. It then writes through setValue or
 * setText and checks isNull, text, the stored QVariant type or the typed readers. Each data-driven
 * slot pairs a _data function, which declares columns and rows, with a body that reads them
 * through QFETCH, so column names and types must match on both sides. storedRowReadsBack works on
 * CompactRow directly, with no table.
 */
#include "db/CompactRow.h"
#include "db/Error.h"
#include "db/MemTable.h"
#include "sysutils/Exception.h"

#include <QTest>
#include <cmath>
#include <optional>

using db::FieldType;
using sysutils::DateTime;

// Registers FieldType with the meta-type system so QTest::addColumn<FieldType> and QFETCH can
// carry it in data rows.
Q_DECLARE_METATYPE(db::FieldType)

namespace {

// Builds a DateTime from calendar parts. Hour, minute and second default to zero, so at(2014, 3,
// 5) is midnight of that day.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return DateTime::fromDateAndTime(QDate(year, month, day), QTime(hour, minute, second));
}

// A table of one field, open and in insert state.
struct OneField {
    // Order matters here: the field definition must exist before open(), and append() puts the
    // table in insert state so setValue has a row to write to. The text rows use size as the cut
    // length, and the other tests pass 0.
    OneField(FieldType type, int size)
    {
        table.addFieldDef(QStringLiteral("F"), type, size);
        table.open();
        table.append();
    }
    // The field is looked up as "f" though it was defined as "F", so every test also relies on
    // name lookup ignoring case.
    db::Field& field() { return table.fieldByName(QStringLiteral("f")); }
    db::MemTable table;
};

} // namespace

class FieldValuesTest : public QObject {
    Q_OBJECT

private slots:
    void writeAndRead_data();
    void writeAndRead();
    void storedKinds_data();
    void storedKinds();
    void conversionErrors_data();
    void conversionErrors();
    void storedRowReadsBack_data();
    void storedRowReadsBack();
    void nullReadsAsZero();
    void typedReadsOfText();
    void fieldTypeOrder();
};

void FieldValuesTest::writeAndRead_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("null");
    QTest::addColumn<QString>("text");

    QTest::newRow("text cut to size") << FieldType::ftWideString << 5 << QVariant("ABCDEFGH") << false << "ABCDE";
    QTest::newRow("text within size") << FieldType::ftString << 5 << QVariant("ABC") << false << "ABC";
    QTest::newRow("memo never cut") << FieldType::ftWideMemo << 5 << QVariant("ABCDEFGH") << false << "ABCDEFGH";
    QTest::newRow("empty text is null") << FieldType::ftWideString << 10 << QVariant("") << true << "";
    QTest::newRow("number into text") << FieldType::ftWideString << 10 << QVariant(12.5) << false << "12.5";
    QTest::newRow("integer from text") << FieldType::ftInteger << 0 << QVariant(" 42") << false << "42";
    QTest::newRow("integer from hexadecimal") << FieldType::ftInteger << 0 << QVariant("$1F") << false << "31";
    QTest::newRow("empty text into integer") << FieldType::ftInteger << 0 << QVariant("") << true << "";
    QTest::newRow("half rounds to even") << FieldType::ftInteger << 0 << QVariant(2.5) << false << "2";
    QTest::newRow("other half rounds up") << FieldType::ftInteger << 0 << QVariant(3.5) << false << "4";
    QTest::newRow("64-bit from text") << FieldType::ftLargeint << 0 << QVariant("9223372036854775807") << false
                                      << "9223372036854775807";
    QTest::newRow("float from text") << FieldType::ftFloat << 0 << QVariant("12.5") << false << "12.5";
    QTest::newRow("float from integer") << FieldType::ftFloat << 0 << QVariant(3) << false << "3";
    QTest::newRow("date from text") << FieldType::ftDateTime << 0 << QVariant("05/03/2014") << false << "05/03/2014";
    QTest::newRow("date and time from text")
        << FieldType::ftDateTime << 0 << QVariant("05/03/2014 9.05.07") << false << "05/03/2014 9.05.07";
    QTest::newRow("date field drops the time")
        << FieldType::ftDate << 0 << QVariant::fromValue(at(2014, 3, 5, 18, 30)) << false << "05/03/2014";
    QTest::newRow("time field drops the date")
        << FieldType::ftTime << 0 << QVariant::fromValue(at(2014, 3, 5, 18, 30)) << false << "18.30.00";
    // An integer written to a date-time field is taken as a day count; this row expects 41703 to
    // show as 05/03/2014, the day that at(2014, 3, 5) builds.
    QTest::newRow("day count into date") << FieldType::ftDateTime << 0 << QVariant(41703) << false << "05/03/2014";
    QTest::newRow("boolean from word") << FieldType::ftBoolean << 0 << QVariant("true") << false << "True";
    QTest::newRow("boolean from letter") << FieldType::ftBoolean << 0 << QVariant("F") << false << "False";
    QTest::newRow("boolean from number") << FieldType::ftBoolean << 0 << QVariant(1) << false << "True";
    QTest::newRow("null clears") << FieldType::ftInteger << 0 << QVariant() << true << "";
}

void FieldValuesTest::writeAndRead()
{
    QFETCH(FieldType, type);
    QFETCH(int, size);
    QFETCH(QVariant, written);
    QFETCH(bool, null);
    QFETCH(QString, text);

    // The variable named table is the OneField wrapper; table.table is the MemTable inside it.
    OneField table(type, size);
    table.field().setValue(written);
    QCOMPARE(table.field().isNull(), null);
    QCOMPARE(table.field().text(), text);
    // What was written survives the post.
    table.table.post();
    // Reading again after post() checks that the same text comes back once the insert is
    // committed.
    QCOMPARE(table.field().text(), text);
}

// Columns are the field type, the value written, and the QMetaType id that value() must then hold.
// The field type picks the stored kind, not the written variant. For example, qlonglong 7 in a
// small-integer field is stored as Int, int 7 in an autoincrement field as LongLong, and 1.5 in a
// date-time field as DateTime.
void FieldValuesTest::storedKinds_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<int>("storedType");

    QTest::newRow("integer") << FieldType::ftInteger << QVariant("7") << int(QMetaType::Int);
    QTest::newRow("small integer") << FieldType::ftSmallint << QVariant(qlonglong(7)) << int(QMetaType::Int);
    QTest::newRow("autoincrement") << FieldType::ftAutoInc << QVariant(7) << int(QMetaType::LongLong);
    QTest::newRow("currency") << FieldType::ftCurrency << QVariant("1.25") << int(QMetaType::Double);
    QTest::newRow("memo") << FieldType::ftWideMemo << QVariant(7) << int(QMetaType::QString);
    QTest::newRow("date-time") << FieldType::ftDateTime << QVariant(1.5) << qMetaTypeId<DateTime>();
    QTest::newRow("boolean") << FieldType::ftBoolean << QVariant(0) << int(QMetaType::Bool);
}

void FieldValuesTest::storedKinds()
{
    QFETCH(FieldType, type);
    QFETCH(QVariant, written);
    QFETCH(int, storedType);

    OneField table(type, 0);
    table.field().setValue(written);
    // Compares the typeId() of value(), so this checks the kept representation, not the shown
    // text.
    QCOMPARE(table.field().value().typeId(), storedType);
}

// Each row gives text that setText must refuse and the exact message of the ConvertError it must
// throw. The rows cover trailing letters, 2147483648 (one more than the largest 32-bit int), a
// comma as decimal mark in a float field, and a day that does not exist.
void FieldValuesTest::conversionErrors_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("letters into integer") << FieldType::ftInteger << "abc"
                                          << "'abc' non è un numero intero valido";
    QTest::newRow("trailing letters") << FieldType::ftInteger << "12a"
                                      << "'12a' non è un numero intero valido";
    QTest::newRow("beyond 32 bits") << FieldType::ftInteger << "2147483648"
                                    << "'2147483648' non è un numero intero valido";
    QTest::newRow("comma into float") << FieldType::ftFloat << "1,5"
                                      << "'1,5' non è un numero valido";
    QTest::newRow("no such day") << FieldType::ftDateTime << "31/02/2014"
                                 << "'31/02/2014' non è una data e ora valida";
    QTest::newRow("word into boolean") << FieldType::ftBoolean << "forse"
                                       << "'forse' non è un valore vero/falso valido";
}

void FieldValuesTest::conversionErrors()
{
    QFETCH(FieldType, type);
    QFETCH(QString, text);
    QFETCH(QString, message);

    OneField table(type, 0);
    // Writes a known value first, so the final check can show that the refused setText left it
    // unchanged.
    table.field().setValue(QVariant(1));
    try {
        table.field().setText(text);
        // Reached only when setText returns normally, which fails the row.
        QFAIL("no error");
    } catch (const sysutils::ConvertError& error) {
        QCOMPARE(error.message(), message);
    }
    // A refused value leaves the one written before.
    QCOMPARE(table.field().toInt(), 1);
}

// The single column is the QVariant stored in the middle cell of a three-cell row. Rows cover
// integer and 64-bit extremes, NaN and the largest double, a date before day zero, and empty
// versus null strings. They also cover text whose UTF-8 form fills or just passes a slot, unpaired
// surrogates, a 100000-character string, raw bytes, and a QDate as another type.
void FieldValuesTest::storedRowReadsBack_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("null") << QVariant();
    QTest::newRow("integer") << QVariant(-2147483647 - 1);
    QTest::newRow("large integer") << QVariant(qlonglong(9223372036854775807LL));
    QTest::newRow("negative large integer") << QVariant(qlonglong(-9223372036854775807LL - 1));
    QTest::newRow("float") << QVariant(-1234.0625);
    QTest::newRow("huge float") << QVariant(1.7976931348623157e308);
    QTest::newRow("not a number") << QVariant(std::nan(""));
    QTest::newRow("date and time") << QVariant::fromValue(at(2026, 12, 31, 23, 59, 59));
    QTest::newRow("date before the day zero") << QVariant::fromValue(DateTime(-700000.25));
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("empty text") << QVariant(QStringLiteral(""));
    QTest::newRow("null text") << QVariant(QString());
    QTest::newRow("text filling a slot") << QVariant(QStringLiteral("ROSSINI"));
    QTest::newRow("text just longer") << QVariant(QStringLiteral("AX100000"));
    QTest::newRow("accented text") << QVariant(QStringLiteral("Forlì"));
    QTest::newRow("text beyond the basic plane") << QVariant(QStringLiteral("Rossi \U0001F600"));
    QTest::newRow("two-byte letters past a slot") << QVariant(QStringLiteral("àèìò"));
    QTest::newRow("three-byte signs filling a slot") << QVariant(QStringLiteral("€€x"));
    QTest::newRow("letter beyond the basic plane alone") << QVariant(QStringLiteral("\U00010348"));
    QTest::newRow("lone surrogate") << QVariant(QString(QChar(0xD800)));
    QTest::newRow("lone low surrogate after a letter") << QVariant(QStringLiteral("a") + QChar(0xDC00));
    QTest::newRow("high surrogate at the end") << QVariant(QStringLiteral("Rossi") + QChar(0xD83D));
    QTest::newRow("long text") << QVariant(QString(100000, u'x'));
    QTest::newRow("bytes") << QVariant(QByteArray("\0\1\2", 3));
    QTest::newRow("other type") << QVariant(QDate(2026, 12, 13));
}

// Every value reads back with its type from a stored row, also from a copy that outlives the
// row it was taken from, and its neighbours are untouched.
void FieldValuesTest::storedRowReadsBack()
{
    QFETCH(QVariant, value);
    // The known cells on either side let the last two checks catch a middle value whose encoding
    // spills into its neighbours.
    const db::Row cells = {QVariant(QStringLiteral("prima della cella")), value, QVariant(7)};
    // Held in an optional so reset() destroys the original before any read; every check below then
    // reads only from copy.
    std::optional<db::CompactRow> stored(cells);
    const db::CompactRow copy = *stored;
    stored.reset();

    QCOMPARE(copy.cellCount(), 3);
    const QVariant read = copy.value(1);
    QCOMPARE(read.typeId(), value.typeId());
    // NaN never compares equal to itself, so for that row only the NaN-ness is checked and the key
    // comparison is skipped.
    if (value.typeId() == QMetaType::Double && std::isnan(value.toDouble())) {
        QVERIFY(std::isnan(read.toDouble()));
    } else {
        QCOMPARE(read, value);
        // The key of the stored cell must equal the key built from the written value, so keys stay
        // consistent with the values read back.
        QVERIFY(copy.key(1) == db::KeyValue::of(value));
    }
    // QString equality does not tell a null string from an empty one, so this check keeps the
    // "empty text" and "null text" rows distinct.
    if (value.typeId() == QMetaType::QString)
        QCOMPARE(read.toString().isNull(), value.toString().isNull());
    QCOMPARE(copy.value(0), cells[0]);
    QCOMPARE(copy.value(2), cells[2]);
}

// A freshly appended integer field holds an invalid QVariant. Each typed reader then returns its
// zero (0, 0, 0.0, false, day 0) and text() returns a null QString, with no throw.
void FieldValuesTest::nullReadsAsZero()
{
    OneField table(FieldType::ftInteger, 0);
    db::Field& field = table.field();
    QVERIFY(field.isNull());
    QVERIFY(!field.value().isValid());
    QCOMPARE(field.toInt(), 0);
    QCOMPARE(field.toInt64(), 0);
    QCOMPARE(field.toDouble(), 0.0);
    QCOMPARE(field.toBool(), false);
    QCOMPARE(field.toDateTime().days(), 0.0);
    QCOMPARE(field.text(), QString());
}

// Typed readers convert stored text when called: "12" reads as 12 and 12.0, and a dd/MM/yyyy date
// reads as the day count at() builds. Text that is no number throws ConvertError from toInt(), not
// from setText, because a string field accepted it.
void FieldValuesTest::typedReadsOfText()
{
    OneField table(FieldType::ftWideString, 20);
    db::Field& field = table.field();
    field.setText(QStringLiteral("12"));
    QCOMPARE(field.toInt(), 12);
    QCOMPARE(field.toDouble(), 12.0);
    field.setText(QStringLiteral("05/03/2014"));
    QCOMPARE(field.toDateTime().days(), at(2014, 3, 5).days());
    field.setText(QStringLiteral("dodici"));
    QVERIFY_THROWS_EXCEPTION(sysutils::ConvertError, field.toInt());
}

void FieldValuesTest::fieldTypeOrder()
{
    // The ordinals travel on the wire: the order is fixed.
    QCOMPARE(int(FieldType::ftUnknown), 0);
    QCOMPARE(int(FieldType::ftString), 1);
    QCOMPARE(int(FieldType::ftAutoInc), 14);
    QCOMPARE(int(FieldType::ftWideString), 24);
    QCOMPARE(int(FieldType::ftLargeint), 25);
    QCOMPARE(int(FieldType::ftWideMemo), 39);
    QCOMPARE(int(FieldType::ftSingle), 51);
    // fieldTypeCount is one past the last ordinal (ftSingle is 51), so adding or removing a type
    // changes this count.
    QCOMPARE(db::fieldTypeCount, 52);
    // fieldTypeName returns the enumerator's own spelling.
    QCOMPARE(db::fieldTypeName(FieldType::ftFixedWideChar), QStringLiteral("ftFixedWideChar"));
    QCOMPARE(db::fieldTypeName(FieldType::ftSingle), QStringLiteral("ftSingle"));
}

// QTEST_GUILESS_MAIN supplies main() with a QCoreApplication. The .moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(FieldValuesTest)
#include "tst_fieldvalues.moc"
