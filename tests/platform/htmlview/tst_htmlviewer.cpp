/*
 * Qt Test cases for the HTML viewer. Each test builds a TestViewer, loads markup from a string and
 * checks one area: how controls group into forms, submitting and restoring form data, the ID list,
 * tab order, object and script callbacks, where editors are placed, limits on hostile input, and
 * printing. TestViewer sets MakeProbeControls as the control factory, so each control it builds is
 * a ProbeControl that a test can reach by id through the document's IDNameList. OnFormSubmit
 * stores the last submission. The tests read a submission only after running the event loop,
 * because SubmitTheForm posts it rather than delivering it at once.
 */
#include "ProbeControl.h"
#include "htmlview/PagePanel.h"
#include "htmlview/THtmlViewer.h"
#include "htmlview/ThtmlForm.h"
#include "htmlview/ViewerControls.h"
#include "sysutils/Exception.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QtTest>

using namespace htmlview;

namespace {

// What OnFormSubmit passes on and the tests compare: the action, the method, and the name=value
// lines in the order they were submitted.
struct Submission {
    QString action;
    QString method;
    QStringList results;
};

// A viewer with probe controls, shown offscreen.
class TestViewer {
public:
    // The control factory and the submit handler are set before any page is loaded, so every
    // control on a page is a probe. show() gives the editors real geometry, which the layout and
    // printing tests measure.
    explicit TestViewer(QSize size = QSize(600, 400))
    {
        viewer.ControlFactory = MakeProbeControls;
        // Only the action, the method and the result lines are kept; the other two string
        // arguments are ignored. The lambda captures this, so it must not outlive the TestViewer.
        viewer.OnFormSubmit = [this](const QString& action, const QString&, const QString&, const QString& method,
                                     const QStringList& results) {
            delivered = Submission{action, method, results};
        };
        viewer.resize(size);
        viewer.show();
    }

    // The lookup ignores case: idListReplacesAndFrees finds id Field under "FIELD". The
    // dynamic_cast gives null for entries that are not probes, such as an image input.
    ProbeControl* probe(const QString& id)
    {
        return dynamic_cast<ProbeControl*>(viewer.SectionList().IDNameList.Find(id));
    }
    QStringList names(const ThtmlForm& form) const
    {
        // The names come in ControlList order, which is the order the form holds its controls in.
        QStringList names;
        for (TFormControlObj* control : form.ControlList)
            names << control->FName;
        return names;
    }
    // The controls' names, form by form: "a b|c".
    QString formsByName() const
    {
        // With forms a b and c this gives "a b|c". A form with no controls adds an empty part, so
        // a page whose only form is empty gives "", the same as a page with no forms.
        QStringList forms;
        for (const auto& form : viewer.htmlFormList())
            forms << names(*form).join(u' ');
        return forms.join(u'|');
    }
    QStringList submit(const QString& buttonLine = QString())
    {
        // The old delivery is cleared first, so a result left from an earlier call cannot pass for
        // this one.
        delivered.reset();
        // Submits the first form. The page must have at least one form, because front() is called
        // without checking.
        viewer.htmlFormList().front()->SubmitTheForm(buttonLine);
        // The delivery is posted, so it arrives only once the event loop runs here.
        QCoreApplication::processEvents();
        return delivered ? delivered->results : QStringList{QStringLiteral("(nothing delivered)")};
    }

    THtmlViewer viewer;
    // Empty until OnFormSubmit fires; submit() empties it again before each submission.
    std::optional<Submission> delivered;
};

// An object the ID list frees, which tells when it is freed.
class FreedObject : public TIDObject {
public:
    // Keeps a reference to the caller's flag, so the flag must outlive this object.
    explicit FreedObject(bool& freed)
        : freed_(freed)
    {
    }
    ~FreedObject() override { freed_ = true; }
    int GetYPosition() const override { return 0; }
    // Returning true hands this object to the ID list to delete, unlike form controls, which stay
    // alive when their entry is replaced.
    bool FreedByIDList() const override { return true; }

private:
    bool& freed_;
};

QString repeated(const QString& text, int count)
{
    return text.repeated(count);
}

// True when every pixel of row y is pure white. The printing test uses it to show that a page
// starts between lines of text, not across one.
bool isWhiteRow(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != Qt::white)
            return false;
    return true;
}

} // namespace

class HtmlViewerTest : public QObject {
    Q_OBJECT

private slots:
    void formsOfControls_data();
    void formsOfControls();
    void submissionIsPostedInControlOrder();
    void restoreHandsEachControlItsLinesWithCounts();
    void refusedValueLeavesTheOthersRestored();
    void resetReturnsToThePageValues();
    void idListReplacesAndFrees();
    void tabIndexComesFirstInTheTabOrder();
    void objectTagsScriptsAndParseEnd();
    void parseEndFailureLeavesTheViewerEmpty();
    void hiddenAndImageInputs();
    void editorsGoWhereTheLayoutPutsThem();
    void boundedInput_data();
    void boundedInput();
    void printingBreaksBetweenLinesAtAScale();
    void widePagePrintsSmallerToKeepItsRightEdge();
    void printPreviewPrintsThePage();
};

// The rows show how controls group into forms. Controls outside any form still form groups, split
// wherever a real form comes between them ("a|b|c d"). A form opened inside a table before its
// rows still collects the inputs in the cells.
void HtmlViewerTest::formsOfControls_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("forms");
    QTest::newRow("two forms") << "<form><input name=a><p><input name=b></form><form><input name=c></form>"
                               << "a b|c";
    QTest::newRow("outside any form") << "<input name=a><form><input name=b></form><input name=c><input name=d>"
                                      << "a|b|c d";
    QTest::newRow("form emptied by a table")
        << "<table><form action=x><tr><td><input name=a><td><input name=b></tr></form></table>"
        << "a b";
    QTest::newRow("form without controls") << "<form></form><p>text"
                                           << "";
}

void HtmlViewerTest::formsOfControls()
{
    QFETCH(QString, html);
    QFETCH(QString, forms);
    TestViewer test;
    test.viewer.LoadFromString(html);
    QCOMPARE(test.formsByName(), forms);
}

// b carries disabled and is left out of the delivery. c carries disabled=no and is still sent.
void HtmlViewerTest::submissionIsPostedInControlOrder()
{
    TestViewer test;
    test.viewer.LoadFromString("<form action='/send' method=post><input name=a value=1>"
                               "<input name=b value=2 disabled><input type=hidden name=h value='x=y'>"
                               "<input name=c value=3 disabled=no></form>");
    ThtmlForm& form = *test.viewer.htmlFormList().front();
    form.SubmitTheForm(QStringLiteral("go=Invia"));
    QVERIFY(!test.delivered); // posted, not yet delivered
    QCoreApplication::processEvents();
    QVERIFY(test.delivered);
    // The button line passed to SubmitTheForm comes after every control's line. The hidden value
    // keeps its own '=' whole: "h=x=y".
    QCOMPARE(test.delivered->results, QStringList({"a=1", "h=x=y", "c=3", "go=Invia"}));
    QCOMPARE(test.delivered->action, QStringLiteral("/send"));
    QCOMPARE(test.delivered->method, QStringLiteral("post"));
    // GetFormSubmission lists every control, the disabled b included, and has no button line.
    QCOMPARE(form.GetFormSubmission(), QStringList({"a=1", "b=2", "h=x=y", "c=3"}));
}

void HtmlViewerTest::restoreHandsEachControlItsLinesWithCounts()
{
    TestViewer test;
    test.viewer.LoadFromString("<form><input id=a name=City><input id=b name=zip><input id=c name=other>"
                               "<input type=hidden name=h value=old></form>");
    // Names match without regard to case, so "city=B" reaches City. Lines with no '=' or an empty
    // name are skipped. A second line for a name comes after the first and wins.
    test.viewer.SetFormData({{"City=A", "no equals sign", "zip=35100", "city=B", "=x", "h=new"}});
    // Each restored entry is "index:value", where the index counts the lines given for that
    // control's name: 0 for "City=A", 1 for "city=B".
    QCOMPARE(test.probe("a")->restored, QStringList({"0:A", "1:B"}));
    QCOMPARE(test.probe("a")->editor().text(), QStringLiteral("B"));
    QCOMPARE(test.probe("b")->restored, QStringList({"0:35100"}));
    QCOMPARE(test.probe("c")->restored, QStringList());
    // c received no line, so it keeps its empty value and submits "other=". The hidden h now
    // carries the restored value, not the page's.
    QCOMPARE(test.submit(), QStringList({"City=B", "zip=35100", "other=", "h=new"}));
}

void HtmlViewerTest::refusedValueLeavesTheOthersRestored()
{
    TestViewer test;
    test.viewer.LoadFromString("<input id=a name=a><input id=b name=b><input id=c name=c>");
    // SetFormData returns the lines it could not apply, here "b=fail", and keeps going with the
    // rest. The later "B=2" still reaches b, whatever the case of the name.
    QCOMPARE(test.viewer.SetFormData({{"a=1", "b=fail", "B=2", "c=3"}}), QStringList{"b=fail"});
    QCOMPARE(test.probe("a")->editor().text(), QStringLiteral("1"));
    QCOMPARE(test.probe("b")->editor().text(), QStringLiteral("2"));
    QCOMPARE(test.probe("c")->editor().text(), QStringLiteral("3"));
}

void HtmlViewerTest::resetReturnsToThePageValues()
{
    TestViewer test;
    test.viewer.LoadFromString("<input id=a name=a value=first>");
    test.probe("a")->editor().setText(QStringLiteral("typed"));
    // ResetControls puts back the value from the page's value attribute, dropping what was typed.
    test.viewer.htmlFormList().front()->ResetControls();
    QCOMPARE(test.probe("a")->editor().text(), QStringLiteral("first"));
}

void HtmlViewerTest::idListReplacesAndFrees()
{
    TestViewer test;
    test.viewer.LoadFromString("<input id=Field name=a>");
    ThtDocument& document = test.viewer.SectionList();
    TFormControlObj* control = document.FormControlList.front();
    // Ids are stored and found without regard to case.
    QCOMPARE(document.IDNameList.Find(QStringLiteral("FIELD")), control);

    bool firstFreed = false;
    bool secondFreed = false;
    // Adding under an existing id, in any case, replaces that entry. The replaced control is not
    // deleted and stays in FormControlList.
    document.IDNameList.AddObject(QStringLiteral("field"), new FreedObject(firstFreed));
    QVERIFY(!firstFreed); // a control is not the list's to free
    QCOMPARE(document.FormControlList.front(), control);
    // This time the replaced entry is a FreedObject, so the list deletes it. The list still holds
    // a single entry.
    document.IDNameList.AddObject(QStringLiteral("FIELD"), new FreedObject(secondFreed));
    QVERIFY(firstFreed);
    QCOMPARE(document.IDNameList.Count(), 1);
    // Clear deletes the remaining object the list owns and empties the control list.
    test.viewer.Clear();
    QVERIFY(secondFreed);
    QVERIFY(document.FormControlList.empty());
}

void HtmlViewerTest::tabIndexComesFirstInTheTabOrder()
{
    TestViewer test;
    // Inputs with a positive tabindex come first, in ascending order (c=1, b=2). After them come
    // those with no tabindex or tabindex=0, in page order (a, d). The focus chain follows the same
    // order.
    test.viewer.LoadFromString("<input id=a name=a><input id=b name=b tabindex=2><input id=c name=c tabindex=1>"
                               "<input id=d name=d tabindex=0>");
    QCOMPARE(test.probe("c")->TabOrder(), 0);
    QCOMPARE(test.probe("b")->TabOrder(), 1);
    QCOMPARE(test.probe("a")->TabOrder(), 2);
    QCOMPARE(test.probe("d")->TabOrder(), 3);
    QCOMPARE(test.probe("c")->editor().nextInFocusChain(), &test.probe("b")->editor());
    QCOMPARE(test.probe("b")->editor().nextInFocusChain(), &test.probe("a")->editor());

    // SetTabOrder(0) moves d to the front and relinks the focus chain, so the next editor after d
    // is c.
    test.probe("d")->SetTabOrder(0);
    QCOMPARE(test.probe("d")->TabOrder(), 0);
    QCOMPARE(test.probe("d")->editor().nextInFocusChain(), &test.probe("c")->editor());
}

void HtmlViewerTest::objectTagsScriptsAndParseEnd()
{
    TestViewer test;
    QStringList events;
    ObjectPanel* kept = nullptr;
    // Attribute names are looked up without regard to case (TYPE, type and Caption all match), but
    // values keep their case. The second object's type "Label" fails the == u"label" test, so it
    // gets no panel.
    test.viewer.OnObjectTag = [&](ObjectPanel* panel, const AttributeList& attributes, const AttributeList& params,
                                  bool& wantPanel) {
        events << QStringLiteral("object %1 %2 %3")
                      .arg(attributes.value(QStringLiteral("TYPE")), attributes.value(QStringLiteral("Caption")),
                           params.value(QStringLiteral("mode")));
        if (attributes.value(QStringLiteral("type")) == u"label") {
            // Only when wantPanel is set does the viewer keep the panel, sized from the width and
            // height attributes.
            wantPanel = true;
            kept = panel;
        }
    };
    // A plain <script> passes an empty type, which is why "script  second" has two spaces.
    test.viewer.OnScript = [&](const QString&, const QString& type, const QString&, const QString& script) {
        events << QStringLiteral("script %1 %2").arg(type, script.trimmed());
    };
    // OnParseEnd comes last, after every script and object event. By then the page height is still
    // 0, so the page has not been laid out.
    test.viewer.OnParseEnd = [&] {
        events << QStringLiteral("parse end, page %1 high").arg(test.viewer.PageSize().height());
    };
    test.viewer.LoadFromString("<script type=text/pascal>begin end.</script>"
                               "<p>Before <object type=label caption='Totale' width=120 height=30>"
                               "<param name=mode value=big></object> after"
                               "<object type=Label caption=Other></object>"
                               "<script>second</script>");
    QCOMPARE(events, QStringList({"script text/pascal begin end.", "object label Totale big", "object Label Other ",
                                  "script  second", "parse end, page 0 high"}));
    QVERIFY(kept);
    QVERIFY(kept->isVisible());
    QCOMPARE(kept->size(), QSize(120, 30));
    QVERIFY(kept->x() > 0); // after the text "Before"
    // The object that refused a panel leaves none behind.
    QCOMPARE(test.viewer.PagePanelWidget()->findChildren<ObjectPanel*>().size(), 1);
}

void HtmlViewerTest::parseEndFailureLeavesTheViewerEmpty()
{
    TestViewer test;
    // An exception from OnParseEnd leaves LoadFromString. Everything built so far is thrown away:
    // no controls, no forms and no line editors remain.
    test.viewer.OnParseEnd = [] { throw sysutils::Exception(QStringLiteral("Unknown procedure")); };
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, test.viewer.LoadFromString("<input name=a><input name=b>"));
    QVERIFY(test.viewer.SectionList().FormControlList.empty());
    QVERIFY(test.viewer.htmlFormList().empty());
    QCOMPARE(test.viewer.PagePanelWidget()->findChildren<QLineEdit*>().size(), 0);
}

void HtmlViewerTest::hiddenAndImageInputs()
{
    TestViewer test;
    test.viewer.LoadFromString("<form><input type=hidden name=h value=1><input id=a name=a value=x>"
                               "<input type=IMAGE id=img name=pos alt=Invia width=60 height=20></form>");
    // An image input is not a probe, so it is looked up through the ID list directly.
    auto* image = dynamic_cast<TImageFormControlObj*>(test.viewer.SectionList().IDNameList.Find(QStringLiteral("img")));
    QVERIFY(image);
    // The hidden input takes no room: the edit starts the line.
    QCOMPARE(test.probe("a")->editor().x(), 8);
    QCOMPARE(test.submit(), QStringList({"h=1", "a=x"}));

    // The image starts 100 px after the edit, whose left edge is at x=8, so the edit is 100 px
    // wide and the image follows it with no gap.
    const QPoint imageTopLeft(8 + 100, image->YPosition());
    test.delivered.reset();
    QTest::mouseClick(test.viewer.PagePanelWidget(), Qt::LeftButton, {}, imageTopLeft + QPoint(5, 3));
    QCoreApplication::processEvents();
    QVERIFY(test.delivered);
    // A click 5 px right and 3 px down inside the image submits the form, with the click point
    // added as pos.x and pos.y after the other controls.
    QCOMPARE(test.delivered->results, QStringList({"h=1", "a=x", "pos.x=5", "pos.y=3"}));
    QCOMPARE(test.submit(), QStringList({"h=1", "a=x"})); // the click is forgotten
}

void HtmlViewerTest::editorsGoWhereTheLayoutPutsThem()
{
    TestViewer test(QSize(600, 400));
    test.viewer.LoadFromString("<p>Nome <input id=a name=a></p><div style='display:none'><input id=b name=b></div>"
                               "<p><input id=c name=c style='width:50%'></p><p><input id=d name=d></p>");
    // On a 600 px viewer, c is expected to be half of this width: 50% of the space inside the
    // body, not of the whole viewport.
    const int available = test.viewer.viewport()->width() - 16; // less the body's margins
    QVERIFY(test.probe("a")->editor().isVisible());
    QVERIFY(test.probe("a")->editor().x() > 8);
    // The input inside the display:none div gets an editor, but it is never shown.
    QVERIFY(!test.probe("b")->editor().isVisible());
    QCOMPARE(test.probe("c")->editor().width(), available / 2);
    // The control's YPosition from the layout is where its editor is placed.
    QCOMPARE(test.probe("a")->YPosition(), test.probe("a")->editor().y());

    // A control hidden by Hide stays hidden when the resize lays the page out again. Show makes it
    // visible again.
    test.probe("d")->Hide();
    test.viewer.resize(400, 400);
    QCoreApplication::processEvents();
    QCOMPARE(test.probe("c")->editor().width(), (test.viewer.viewport()->width() - 16) / 2);
    QVERIFY(!test.probe("d")->editor().isVisible());
    test.probe("d")->Show();
    QVERIFY(test.probe("d")->editor().isVisible());
}

// Rows marked false must be refused: deep nesting of blocks, inlines or tables, a text of 3 Mi
// characters, and 60000 tags. Long but flat input loads. "<!-- --!>" still ends the comment, so
// the bold tags after it count as nesting. Tags inside <script> text are plain text, while inside
// an svg <style> they are parsed as tags.
void HtmlViewerTest::boundedInput_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("loads");
    QTest::newRow("nested divs") << repeated("<div>", 5000) << false;
    QTest::newRow("nested bold") << repeated("<b>", 100000) << false;
    QTest::newRow("bold reopened after each div") << repeated("<div><b class=x>", 400) + "text" << false;
    QTest::newRow("nested tables") << repeated("<table><tr><td>x", 30) << false;
    QTest::newRow("nested inline blocks") << repeated("<div style='display:inline-block'>x ", 40) << false;
    QTest::newRow("tables one after the other") << repeated("<table><tr><td>x</table>", 2000) << true;
    QTest::newRow("unclosed rows and cells") << "<table>" + repeated("<tr><td>x<td>y", 3000) << true;
    QTest::newRow("unclosed items of nested lists") << repeated("<ul><li>a<li>b<li>c</ul>", 500) << true;
    QTest::newRow("many options") << "<select>" + repeated("<option>x", 5000) + "</select>" << true;
    QTest::newRow("many paragraphs and fonts") << repeated("<p><font size=2>text", 3000) << true;
    QTest::newRow("thousands of controls") << repeated("<input name=a>", 3000) << true;
    QTest::newRow("too large") << QString(3 * 1024 * 1024, u'x') << false;
    QTest::newRow("too many tags") << repeated("<br>", 60000) << false;
    QTest::newRow("NUL characters") << QStringLiteral("<p>a\u0000b<input name=\u0000>") << true;
    QTest::newRow("absurd sizes")
        << "<input name=a style='width:99999999999px;height:1e12px;border:999999px solid'>"
           "<p style='font-size:100000px;margin:-9999999px'>x</p><table width=2147483647><tr><td>y</table>"
           "<div style='width:-99999999999pt;padding-left:99999999999pt;border-top:99999999999pt solid'>z</div>"
        << true;
    QTest::newRow("broken markup") << "<table><tr><td><form><select><option><textarea><input></table></form>" << true;
    QTest::newRow("comment ends early") << "<!-- --!>" + repeated("<b>", 400) << false;
    QTest::newRow("tags in script text") << "<script>" + repeated("<b>", 5000) + "</script><p>x" << true;
    QTest::newRow("tags in svg style") << "<svg><style>" + repeated("<g>", 400) << false;
}

void HtmlViewerTest::boundedInput()
{
    QFETCH(QString, html);
    QFETCH(bool, loads);
    TestViewer test;
    bool loaded = true;
    // A refused page must come as a sysutils::Exception whose message starts with the viewer's
    // prefix. Any other exception fails the test.
    try {
        test.viewer.LoadFromString(html);
    } catch (const sysutils::Exception& error) {
        loaded = false;
        QVERIFY(error.message().startsWith(QStringLiteral("Impossibile mostrare la pagina: ")));
    }
    QCOMPARE(loaded, loads);
    // Painting and resizing must still work, whether the page loaded or was refused.
    test.viewer.grab(); // paints the page
    test.viewer.resize(300, 200);
    QCoreApplication::processEvents();
}

void HtmlViewerTest::printingBreaksBetweenLinesAtAScale()
{
    TestViewer test;
    QString html = QStringLiteral("<p><input id=probe name=a style='width:50px'></p>");
    for (int i = 0; i < 80; ++i)
        html += QStringLiteral("<p>Riga %1 del modulo</p>").arg(i);
    test.viewer.LoadFromString(html);
    const QSize paper(400, 300);
    // PrintPages gets the painter, the paper size, a resolution of 96, and a callback that ends
    // the page and opens a fresh white one. The callback returns whether the painter could start
    // on the new page. The first page is opened here, before the call.
    const auto printPages = [&](double scale, std::vector<QImage>& pages) {
        test.viewer.PrintScale = scale;
        pages.emplace_back(paper, QImage::Format_RGB32);
        pages.back().fill(Qt::white);
        QPainter painter(&pages.back());
        const int count = test.viewer.PrintPages(painter, paper, 96, [&] {
            painter.end();
            pages.emplace_back(paper, QImage::Format_RGB32);
            pages.back().fill(Qt::white);
            return painter.begin(&pages.back());
        });
        painter.end();
        return count;
    };
    std::vector<QImage> single;
    std::vector<QImage> doubled;
    const int pagesAtOne = printPages(1.0, single);
    const int pagesAtTwo = printPages(2.0, doubled);
    QVERIFY(pagesAtOne > 4);
    // Doubling the scale at least about doubles the page count: 5 pages at scale 1 means at least
    // 9 at scale 2.
    QVERIFY(pagesAtTwo >= 2 * pagesAtOne - 1);
    // The probe paints itself black, at twice the size when printed at scale 2.
    const QRect onScreen = test.probe("probe")->editor().geometry();
    QCOMPARE(single.front().pixelColor(onScreen.topLeft() + QPoint(2, 2)), QColor(Qt::black));
    QCOMPARE(doubled.front().pixelColor(onScreen.topLeft() * 2 + QPoint(2, 2)), QColor(Qt::black));
    // 2 * 50 - 3 lies inside the probe's 50 px width doubled, so the whole editor was scaled, not
    // just its position.
    QCOMPARE(doubled.front().pixelColor(onScreen.topLeft() * 2 + QPoint(2 * 50 - 3, 2)), QColor(Qt::black));
    // No page starts inside a line of text.
    for (size_t i = 1; i < single.size(); ++i)
        QVERIFY(isWhiteRow(single[i], 0));
    // Printing leaves the screen layout as it was.
    QCOMPARE(test.probe("probe")->editor().geometry(), onScreen);
}

void HtmlViewerTest::widePagePrintsSmallerToKeepItsRightEdge()
{
    TestViewer test;
    // The probe sits in the last 50 px of a 700 px table, beyond the width of a 400 px paper even
    // before scale 1.5 is applied.
    test.viewer.LoadFromString("<table width=700 cellspacing=0 cellpadding=0><tr><td width=650></td>"
                               "<td><input id=probe name=a style='width:50px'></td></tr></table>");
    test.viewer.PrintScale = 1.5;
    const QSize paper(400, 300);
    QImage page(paper, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The whole table fits on one page, so the new-page callback is never needed.
    QCOMPARE(test.viewer.PrintPages(painter, paper, 96, [] { return true; }), 1);
    painter.end();
    // Saves the printed page next to the test executable, where it can be looked at.
    page.save(QCoreApplication::applicationDirPath() + QStringLiteral("/wide_page_print.png"));
    // The probe at the page's right end is printed whole, inside the paper.
    QRect black;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y) == Qt::black)
                black |= QRect(x, y, 1, 1);
    QVERIFY(!black.isEmpty());
    // The probe must fall wholly inside the paper and in its right quarter, past 400 * 3 / 4 =
    // 300. That shows the page was shrunk to fit, not cut off.
    QVERIFY2(black.right() < paper.width() - 1 && black.left() > paper.width() * 3 / 4,
             qPrintable(QStringLiteral("probe printed at %1..%2").arg(black.left()).arg(black.right())));
    // The floor is 50 * 400 / 750 = 26 px in integer division.
    QVERIFY(black.width() >= 50 * paper.width() / 750);
}

void HtmlViewerTest::printPreviewPrintsThePage()
{
    TestViewer test;
    test.viewer.LoadFromString("<p>Anteprima</p>");
    // The caller owns the dialog it gets back, and it is parented to the widget passed in.
    const std::unique_ptr<QPrintPreviewDialog> preview = test.viewer.CreatePrintPreview(&test.viewer);
    QVERIFY(preview);
    QCOMPARE(preview->parentWidget(), &test.viewer);
}

QTEST_MAIN(HtmlViewerTest)
#include "tst_htmlviewer.moc"
