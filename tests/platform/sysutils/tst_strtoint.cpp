/*
 * Tests the strict integer parsers: strToInt gives a 32-bit value and strToInt64 a 64-bit one,
 * each returning an empty optional for text it rejects. Rows cover decimal and the two hexadecimal
 * prefixes, the limits of each width, and input that is blank, partial or not ASCII. Each value is
 * checked only when the row expects success.
 */
#include "sysutils/StrToInt.h"

#include <QTest>

class StrToIntTest : public QObject {
    Q_OBJECT

private slots:
    void int32_data();
    void int32();
    void int64_data();
    void int64();
};

void StrToIntTest::int32_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << "42" << true << 42;
    // Leading blanks are skipped, but a trailing blank later is an error.
    QTest::newRow("leading blanks and sign") << "  -17" << true << -17;
    QTest::newRow("dollar hexadecimal") << "$1F" << true << 31;
    QTest::newRow("0x hexadecimal") << "0x7fffffff" << true << 2147483647;
    // A hexadecimal pattern fills the 32 bits directly, so all ones is -1, not an overflow.
    QTest::newRow("full pattern") << "$FFFFFFFF" << true << -1;
    QTest::newRow("smallest") << "-2147483648" << true << -2147483647 - 1;
    // Decimal text past the int range is rejected rather than wrapped, unlike the full hexadecimal
    // pattern above.
    QTest::newRow("one too many") << "2147483648" << false << 0;
    // Nine hexadecimal digits need more than 32 bits and are rejected.
    QTest::newRow("hexadecimal too long") << "$100000000" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("letters after") << "12a" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("dashes") << "----" << false << 0;
    // Only ASCII digits count; an Arabic-Indic one is not a number.
    QTest::newRow("digit of another script") << QStringLiteral("\u0661") << false << 0;
}

void StrToIntTest::int32()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const auto result = sysutils::strToInt(text);
    QCOMPARE(result.has_value(), valid);
    // Rejected rows carry 0 only to fill the column.
    if (valid)
        QCOMPARE(*result, value);
}

void StrToIntTest::int64_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("value");

    QTest::newRow("beyond 32 bits") << "4294967296" << true << Q_INT64_C(4294967296);
    QTest::newRow("largest") << "9223372036854775807" << true << Q_INT64_C(9223372036854775807);
    QTest::newRow("smallest") << "-9223372036854775808" << true << (-Q_INT64_C(9223372036854775807) - 1);
    QTest::newRow("one too many") << "9223372036854775808" << false << Q_INT64_C(0);
    QTest::newRow("full pattern") << "$FFFFFFFFFFFFFFFF" << true << Q_INT64_C(-1);
    // With 64 bits, eight F's no longer reach the sign bit, so the same text that gives -1 as a
    // 32-bit int gives 4294967295 here.
    QTest::newRow("32-bit pattern stays positive") << "$FFFFFFFF" << true << Q_INT64_C(4294967295);
    QTest::newRow("not a number") << "abc" << false << Q_INT64_C(0);
}

void StrToIntTest::int64()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    const auto result = sysutils::strToInt64(text);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, value);
}

QTEST_GUILESS_MAIN(StrToIntTest)
#include "tst_strtoint.moc"
