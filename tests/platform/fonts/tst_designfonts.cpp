/*
 * Checks, for each row of family names, that fonts::standIn, a QFont built in code and a QLabel
 * given the family by a style sheet all report the same expected family. fonts::mapDesignFonts
 * runs once in initTestCase, before any row.
 */
#include "fonts/DesignFonts.h"

#include <QFontInfo>
#include <QLabel>
#include <QtTest>

class DesignFontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fonts::mapDesignFonts(); }
    void windowsShowTheStandIns_data();
    void windowsShowTheStandIns();
};

void DesignFontsTest::windowsShowTheStandIns_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
    // Tahoma is expected to map to itself, so the requested and expected families match.
    QTest::newRow("Tahoma") << "Tahoma"
                            << "Tahoma";
    QTest::newRow("Segoe UI") << "Segoe UI"
                              << "DejaVu Sans";
    QTest::newRow("Candara") << "Candara"
                             << "DejaVu Sans";
    // This family is not in the other rows and is expected to come back unchanged.
    QTest::newRow("another family") << "DejaVu Serif"
                                    << "DejaVu Serif";
}

// Fonts named in code and in style sheets alike.
void DesignFontsTest::windowsShowTheStandIns()
{
    QFETCH(QString, family);
    QFETCH(QString, shown);
    QCOMPARE(fonts::standIn(family), shown);
    QCOMPARE(QFontInfo(QFont(family, 9)).family(), shown);
    QLabel label(QStringLiteral("Trasferimento dati"));
    label.setStyleSheet(QStringLiteral("font-family: \"%1\"; font-size: 17px;").arg(family));
    // ensurePolished applies the style sheet now; without it label.font() would still hold the
    // default font and not the styled family.
    label.ensurePolished();
    QCOMPARE(QFontInfo(label.font()).family(), shown);
}

QTEST_MAIN(DesignFontsTest)
#include "tst_designfonts.moc"
