/*
 * Tests for the character helpers, which count by Unicode characters rather than UTF-16 units, and
 * for the conversions between QString and the single-byte ANSI code page. Data-driven slots pair
 * each *_data table with a check that fetches its columns. The texts use surrogate pairs and lone
 * surrogates, so the counting and conversions must treat a pair as one character and must not
 * split or drop it.
 */
#include "sysutils/AnsiCodePage.h"
#include "sysutils/Characters.h"

#include <QtTest>

namespace {

// Lies outside the 16-bit range, so QString stores it as a surrogate pair of two units, which the
// functions under test must count as one character.
const QString emoji = QStringLiteral("\U0001F600");
// Also a surrogate pair, used where the text holds only such characters.
const QString rareHan = QStringLiteral("\U00020BB7");

} // namespace

class CharactersTest : public QObject {
    Q_OBJECT

private slots:
    void widths_data();
    void widths();
    void characterIndex();
    void toAnsi_data();
    void toAnsi();
    void fromAnsi();
};

void CharactersTest::widths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("plain") << "Rossi" << 3 << "Ros"
                           << "ssi";
    QTest::newRow("shorter than the width") << "Li" << 5 << "Li"
                                            << "Li";
    QTest::newRow("emoji last") << "ab" + emoji << 3 << "ab" + emoji << "ab" + emoji;
    // The first three characters of a, b, emoji, c are a, b and the emoji, which fills units 2 and
    // 3, so cutting after three units would split the pair.
    QTest::newRow("emoji not split on the left") << "ab" + emoji + "c" << 3 << "ab" + emoji << "b" + emoji + "c";
    QTest::newRow("emoji not split on the right") << "a" + emoji + "bc" << 3 << "a" + emoji + "b" << emoji + "bc";
    QTest::newRow("rare Han characters") << rareHan + rareHan + rareHan << 2 << rareHan + rareHan << rareHan + rareHan;
    // An unpaired high surrogate has no partner to join, so it counts as a character by itself:
    // count 1 keeps it on the left and keeps only y on the right.
    QTest::newRow("lone surrogate is one character")
        << QString(QChar(0xD800)) + "xy" << 1 << QString(QChar(0xD800)) << "y";
}

void CharactersTest::widths()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QCOMPARE(sysutils::leftCharacters(text, count).toString(), left);
    QCOMPARE(sysutils::rightCharacters(text, count).toString(), right);
    // The left part must hold exactly count characters, or every character when the text is
    // shorter, as with Li and count 5.
    QCOMPARE(sysutils::characterCount(left), std::min<qsizetype>(count, sysutils::characterCount(text)));
}

void CharactersTest::characterIndex()
{
    // Nine UTF-16 units but seven characters: 1, 2, emoji, 4, 5, rare Han, 7.
    const QString line = "12" + emoji + "45" + rareHan + "7";
    const sysutils::CharacterIndex index(line);
    QCOMPARE(index.size(), 7);
    QCOMPARE(index.mid(2, 1).toString(), emoji);
    // Positions are in characters, so start 3 skips 1, 2 and the emoji whatever their unit widths.
    QCOMPARE(index.mid(3, 3).toString(), "45" + rareHan);
    // A length running past the end is clamped: from position 6 only the 7 remains.
    QCOMPARE(index.mid(6, 5).toString(), QStringLiteral("7"));
    // A start beyond the last character gives an empty result, not an error.
    QCOMPARE(index.mid(9, 2).toString(), QString());
    const sysutils::CharacterIndex plain(QStringLiteral("abc"));
    QCOMPARE(plain.size(), 3);
    QCOMPARE(plain.mid(1, 5).toString(), QStringLiteral("bc"));
}

void CharactersTest::toAnsi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << "Rossi 12" << QByteArray("Rossi 12");
    QTest::newRow("Latin letters of the code page") << "Città Müller" << QByteArray("Citt\xE0 M\xFCller");
    QTest::newRow("signs of 0x80 to 0x9F") << "€ Š œ ‘’ —" << QByteArray("\x80 \x8A \x9C \x91\x92 \x97");
    // Letters missing from the code page fall back to their base letter, while ó, present in the
    // page, keeps its own byte.
    QTest::newRow("marked letters give their base letter") << "Łódź Ő ř"
                                                           << QByteArray("L\xF3"
                                                                         "dz O r");
    // An e followed by a combining acute is composed into é before lookup, so it gives one byte,
    // not e plus a substitute.
    QTest::newRow("decomposed letters are composed first") << QString("e\u0301") << QByteArray("\xE9");
    QTest::newRow("letters with a stroke") << "Đorđe" << QByteArray("Dorde");
    // Characters with no base letter in the code page each become one question mark, the space
    // between them kept.
    QTest::newRow("no base letter gives ?") << "Ωμέγα 北" << QByteArray("????? ?");
    QTest::newRow("emoji is one ?") << "a" + emoji + "b" << QByteArray("a?b");
    QTest::newRow("rare Han is one ?") << rareHan << QByteArray("?");
    // An unpaired low surrogate becomes one question mark, like a whole pair.
    QTest::newRow("lone surrogate is one ?") << QString(QChar(0xDC00)) << QByteArray("?");
}

void CharactersTest::toAnsi()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QByteArray written = sysutils::toAnsi(text);
    QCOMPARE(written, bytes);
    // Whatever the input, the substitute is a question mark and never the 0x1A control byte.
    QVERIFY(!written.contains('\x1A'));
}

void CharactersTest::fromAnsi()
{
    // Byte 0x81 comes back as U+0081 rather than being dropped or replaced, so no byte is lost.
    QCOMPARE(sysutils::fromAnsi("Citt\xE0 \x80\x81\x9F"), QStringLiteral("Città €\u0081Ÿ"));
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte.append(static_cast<char>(byte));
    // Every one of the 256 bytes survives a trip through fromAnsi and back unchanged.
    QCOMPARE(sysutils::toAnsi(sysutils::fromAnsi(everyByte)), everyByte);
    // Gives as a QString the text toAnsi would write, here with each letter missing from the code
    // page replaced by its base letter.
    QCOMPARE(sysutils::ansiRepresentable(QStringLiteral("Łódź")), QStringLiteral("Lódz"));
}

QTEST_GUILESS_MAIN(CharactersTest)
#include "tst_characters.moc"
