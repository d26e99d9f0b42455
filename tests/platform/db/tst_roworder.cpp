/*
 * Checks db::orderedPositions, which takes a row count, a key width and a callback giving each
 * row's key values, and returns the row indices in sorted order. The cases cover nulls, equal rows
 * kept in reading order, whole and fractional numbers mixed, sysutils::DateTime values, text
 * compared without regard to case, later keys breaking ties, and no rows.
 */
#include "db/RowOrder.h"
#include "sysutils/DateTime.h"

#include <QTest>

namespace {

using Keys = QList<QVariantList>;

// The positions of the rows ordered by their keys.
QList<int> order(const Keys& rows)
{
    // The width comes from the first row, so every row needs as many keys; with no rows it is 0
    // and rows.front() is not touched.
    const int width = rows.isEmpty() ? 0 : static_cast<int>(rows.front().size());
    const std::vector<int> positions = db::orderedPositions(
        static_cast<int>(rows.size()), width, [&rows](int row, int key) { return db::KeyValue::of(rows[row][key]); });
    return QList<int>(positions.begin(), positions.end());
}

} // namespace

class RowOrderTest : public QObject {
    Q_OBJECT

private slots:
    void orderOfKeys_data()
    {
        QTest::addColumn<Keys>("rows");
        QTest::addColumn<QList<int>>("expected");
        // Traced: rows 5 {null,1} and 1 {null,3} come first, ordered by their second key; rows 2
        // and 4, both {2013,9}, keep reading order; then 3 {2014,1} before 0 {2014,7}.
        QTest::newRow("whole numbers, nulls first, ties as read")
            << Keys{{2014, 7}, {QVariant(), 3}, {2013, 9}, {2014, 1}, {2013, 9}, {QVariant(), 1}}
            << QList<int>{5, 1, 2, 4, 3, 0};
        QTest::newRow("already in order") << Keys{{1}, {2}, {2}, {40}} << QList<int>{0, 1, 2, 3};
        QTest::newRow("numbers with fractions among whole ones")
            << Keys{{2.5}, {2}, {-1.25}, {QVariant()}} << QList<int>{3, 2, 1, 0};
        QTest::newRow("dates by day and time")
            << Keys{{QVariant::fromValue(sysutils::DateTime(41703.75))}, {QVariant::fromValue(sysutils::DateTime(41703))},
                    {QVariant::fromValue(sysutils::DateTime(41000.5))}}
            << QList<int>{2, 1, 0};
        // Traced: the null row 5 first, then the number at row 3, then the texts: BIANCHI, then
        // rossi and Rossi, equal without regard to case and so in reading order 0 then 2, then
        // verdi.
        QTest::newRow("texts without regard to case, after numbers")
            << Keys{{"rossi"}, {"BIANCHI"}, {"Rossi"}, {5}, {"verdi"}, {QVariant()}} << QList<int>{5, 3, 1, 0, 2, 4};
        QTest::newRow("second key decides ties of the first")
            << Keys{{"ITALIA", 2}, {"FRANCIA", 1}, {"ALBANIA", 1}, {"ITALIA", 1}} << QList<int>{2, 1, 3, 0};
        QTest::newRow("no rows") << Keys{} << QList<int>{};
    }

    void orderOfKeys()
    {
        QFETCH(Keys, rows);
        QFETCH(QList<int>, expected);
        QCOMPARE(order(rows), expected);
    }
};

QTEST_GUILESS_MAIN(RowOrderTest)
#include "tst_roworder.moc"
