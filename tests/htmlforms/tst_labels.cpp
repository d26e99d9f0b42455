/*
 * Tests label objects that a form page builds from object tags of type label. It covers how
 * TLabelObj reads and writes alignment words and component names on the LabelControl that FLabel
 * points to, how a loaded page registers these objects by id, and how the control draws a turned
 * caption. The alignment and name tests build a bare control and object by hand, pointing FLabel
 * at the local control before any setter runs. The page test goes through a FormPage whose viewer
 * gets the object-tag handler before content is loaded. Pictures are judged by the box around
 * their dark pixels, not by exact pixels.
 */
#include "FormPage.h"
#include "InkBox.h"
#include "LabelControl.h"
#include "LabelTag.h"
#include "TLabelObj.h"
#include "htmlview/PagePanel.h"
#include "sysutils/Exception.h"

#include <QPainter>
#include <QtTest>

using namespace htmlview;

namespace {

// Answers object tags as the HTML form view does.
void installLabelTags(THtmlViewer& viewer)
{
    // The lambda ignores the second attribute list and hands the panel, the tag's attributes and
    // the wantPanel flag to AddLabelTag. It holds the viewer by reference, so it must not be
    // called after the viewer is gone.
    viewer.OnObjectTag = [&viewer](ObjectPanel* panel, const AttributeList& attributes, const AttributeList&,
                                   bool& wantPanel) { AddLabelTag(viewer, panel, attributes, wantPanel); };
}

// The box around the dark pixels of a widget's picture.
QRect inkBox(QWidget* widget)
{
    // Filling with white before rendering gives a known background, so only what the widget paints
    // can count as ink.
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget->render(&image);
    return inkBox(image, image.rect(), 128);
}

} // namespace

class LabelsTest : public QObject {
    Q_OBJECT

private slots:
    void alignmentWords_data();
    void alignmentWords();
    void invalidName();
    void labelObjectsOfThePage();
    void turnedCaption();
};

// Each row starts from HAlign right and VAlign bottom, writes its words in order and expects the
// read value. A word that is not valid for that axis leaves the value unchanged: middle
// horizontally, left vertically. An empty word resets to left or top, and the case of a written
// word does not matter, so CENTER reads back as center.
void LabelsTest::alignmentWords_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("CENTER") << "HAlign" << QStringList{"CENTER"} << "center";
    QTest::newRow("right") << "HAlign" << QStringList{"right"} << "right";
    QTest::newRow("middle is ignored") << "HAlign" << QStringList{"right", "middle"} << "right";
    QTest::newRow("empty is left") << "HAlign" << QStringList{"right", ""} << "left";
    QTest::newRow("Bottom") << "VAlign" << QStringList{"Bottom"} << "bottom";
    QTest::newRow("vertical center") << "VAlign" << QStringList{"center"} << "center";
    QTest::newRow("left is no vertical word") << "VAlign" << QStringList{"bottom", "left"} << "bottom";
    QTest::newRow("empty is top") << "VAlign" << QStringList{"bottom", ""} << "top";
}

void LabelsTest::alignmentWords()
{
    QFETCH(QString, property);
    QFETCH(QStringList, written);
    QFETCH(QString, read);
    LabelControl label;
    TLabelObj object;
    object.FLabel = &label;
    // Starting from values other than left and top makes both a reset and an ignored word show in
    // the result.
    object.SetHAlign(QStringLiteral("right"));
    object.SetVAlign(QStringLiteral("bottom"));
    for (const QString& word : written)
        property == u"HAlign" ? object.SetHAlign(word) : object.SetVAlign(word);
    QCOMPARE(property == u"HAlign" ? object.HAlign() : object.VAlign(), read);
    // The other alignment stays as it was.
    QCOMPARE(property == u"HAlign" ? object.VAlign() : object.HAlign(),
             property == u"HAlign" ? QStringLiteral("bottom") : QStringLiteral("right"));
}

// Names that start with a digit, hold a space or hold a non-ASCII letter are refused with an
// exception that quotes the name in doubled single quotes. The previous name stays. An empty name
// is accepted and clears the control's objectName.
void LabelsTest::invalidName()
{
    LabelControl label;
    TLabelObj object;
    object.FLabel = &label;
    object.SetName(QStringLiteral("lblTotale_2"));
    for (const QString& name : {QStringLiteral("2abc"), QStringLiteral("a b"), QStringLiteral("città")}) {
        try {
            object.SetName(name);
            QFAIL("no error");
        } catch (const sysutils::Exception& error) {
            QCOMPARE(error.message(), QStringLiteral("''%1'' is not a valid component name").arg(name));
        }
        QCOMPARE(object.Name(), QStringLiteral("lblTotale_2"));
    }
    object.SetName(QString());
    QCOMPARE(label.objectName(), QString());
}

// Two labels use the id lblA in different case. The id list keeps one entry, found by the
// lower-case id, and that entry is the later tag named second: ids match without case and a later
// duplicate replaces an earlier one. The third label has no id and is not listed, yet all three
// controls remain children of the page panel.
void LabelsTest::labelObjectsOfThePage()
{
    FormPage page{QString()};
    installLabelTags(page.viewer());
    page.viewer().LoadFromString("<p><object type=label id=lblA name=first caption='Primo' width=100 height=20>"
                                 "</object><object type=label ID=LBLA name=second caption=Secondo HAlign=Right "
                                 "VAlign=center Angle=90 width=100 height=40></object>"
                                 "<object type=label name=third caption=Terzo></object>");
    const QList<LabelControl*> labels = page.viewer().PagePanelWidget()->findChildren<LabelControl*>();
    QCOMPARE(labels.size(), 3); // every label stays on the page
    QCOMPARE(page.document().IDNameList.Count(), 1);
    auto* object = dynamic_cast<TLabelObj*>(page.document().IDNameList.Find(QStringLiteral("lbla")));
    QVERIFY(object);
    QCOMPARE(object->Name(), QStringLiteral("second"));
    QCOMPARE(object->caption(), QStringLiteral("Secondo"));
    QCOMPARE(object->HAlign(), QStringLiteral("right"));
    QCOMPARE(object->VAlign(), QStringLiteral("center"));
    QCOMPARE(object->Angle(), 90);
    QCOMPARE(object->YPosition(), 0);
    QVERIFY(object->FLabel->isVisible());
    page.viewer().Clear(); // frees the object with the page
    QCOMPARE(page.document().IDNameList.Count(), 0);
}

// Without turning, the caption's ink is more than three times wider than high and sits at the top
// left. After turning by 90 and aligning right and bottom, it is more than three times higher than
// wide and ends within 10 pixels of the right and bottom edges of the 200 by 200 widget.
void LabelsTest::turnedCaption()
{
    LabelControl label;
    label.resize(200, 200);
    label.setCaption(QStringLiteral("Totale posti letto"));
    const QRect level = inkBox(&label);
    QVERIFY(level.width() > 3 * level.height());
    QVERIFY(level.left() < 5 && level.top() < 10);

    label.setAngle(90);
    label.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    const QRect turned = inkBox(&label);
    QVERIFY(turned.height() > 3 * turned.width());
    QVERIFY(turned.right() > 190 && turned.bottom() > 190);
}

QTEST_MAIN(LabelsTest)
#include "tst_labels.moc"
