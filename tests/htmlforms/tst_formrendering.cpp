/*
 * Checks how the viewer's form controls look on screen and on paper. Each test builds a FormPage
 * from markup or a fixture and prints it through the viewer's PrintPages. Most tests judge the
 * result by the ink inkBox reports inside a control's on-screen geometry. For text areas, the
 * words read back from a printed PDF are compared with the lines the on-screen editor wraps.
 * PrintScale is set to 1 wherever the print has to match the screen.
 */
#include "FormPage.h"
#include "InkBox.h"
#include "PdfWords.h"
#include "htmlview/TFormControlObj.h"
#include "htmlview/ThtDocument.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <map>

using namespace htmlview;

namespace {

// The first printed page, on paper as wide as the viewer's page, at 96 dpi and scale 1: the
// print then lays the page out as the screen does.
QImage printFirstPage(FormPage& page, QImage paper)
{
    // Start from a white sheet so that only what PrintPages draws counts as ink. The abort
    // callback always answers false, so printing is never cut short.
    paper.fill(Qt::white);
    QPainter painter(&paper);
    page.viewer().PrintScale = 1.0;
    page.viewer().PrintPages(painter, paper.size(), 96, [] { return false; });
    return paper;
}

// The lines the memo shows, as its layout wraps them.
QStringList screenLines(QPlainTextEdit& memo)
{
    QStringList lines;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        // The result is thrown away: asking for the bounding rectangle makes the document layout
        // lay the block out, so its QTextLayout has lines to count below.
        memo.document()->documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            // simplified() drops the space left at a wrap point and folds runs of spaces. The
            // screen lines then match the PDF words joined by single spaces.
            lines << block.text().mid(line.textStart(), line.textLength()).simplified();
        }
    }
    return lines;
}

// The lines of text of a PDF's first page, top to bottom.
QStringList printedLines(const QString& pdf)
{
    std::map<int, QStringList> byLine;
    for (const PdfWord& word : pdfWords(pdf)) {
        if (word.page == 1)
            byLine[qRound(word.box.bottom() * 4)] << word.text;
    }
    QStringList lines;
    // std::map walks its keys in ascending order, so lines come out by growing bottom. Within a
    // line the words keep the order pdfWords gave them.
    for (const auto& [bottom, words] : byLine)
        lines << words.join(u' ');
    return lines;
}

} // namespace

class FormRenderingTest : public QObject {
    Q_OBJECT

private slots:
    void printedControlsWriteTheirTextInside();
    void printedTextAreaShowsTheScreenLines_data();
    void printedTextAreaShowsTheScreenLines();
    void monochromePrint();
    void capacityForm();
};

void FormRenderingTest::printedControlsWriteTheirTextInside()
{
    FormPage page("<form><p><input id=edit value=WWWW> <input type=datetime id=date value=2014-03-21> "
                  "<select id=combo><option>MMMM</select> <input type=submit id=button value=Invia></p>"
                  "<p><select id=list size=3><option>AAAA<option>BBBB<option>CCCC<option>DDDD</select> "
                  "<textarea id=area rows=2>uno\ndue\ntre\nquattro</textarea></p>"
                  "<p><input type=checkbox id=check checked> <input type=radio id=radio checked></form>",
                  QSize(700, 500));
    const QImage paper =
        printFirstPage(page, QImage(QSize(page.viewer().viewport()->width(), 800), QImage::Format_RGB32));
    const auto rectOf = [&](const char* id) { return page.control<TFormControlObj>(id)->TheControl()->geometry(); };
    for (const char* id : {"edit", "date", "combo", "button", "list", "area", "check", "radio"}) {
        // The search box reaches 3 pixels beyond each side of the control. Ink printed just
        // outside the control is therefore found, and the containment check below fails.
        const QRect ink = inkBox(paper, rectOf(id).adjusted(-3, -3, 3, 3));
        QVERIFY2(!ink.isEmpty(), id);
        QVERIFY2(rectOf(id).contains(ink), id);
    }
    // The edit's text starts after the frame, centred on the control's height.
    const QRect edit = rectOf("edit");
    const QRect editInk = inkBox(paper, edit);
    QVERIFY(editInk.left() >= edit.left() + 4 && editInk.left() <= edit.left() + 8);
    QVERIFY(qAbs(editInk.center().y() - edit.center().y()) <= 3);
    // A text area of two rows prints two lines; a list box of three rows three items.
    const int lineHeight = QFontMetrics(page.control<TFormControlObj>("area")->TheControl()->font()).height();
    const QRect area = rectOf("area");
    // Four lines are typed into two rows. Past the top inset of 4, the ink must end below one line
    // height, so a second line printed. It must also end above two line heights, so the third and
    // fourth lines are left out.
    QVERIFY(inkBox(paper, area).bottom() < area.top() + 4 + 2 * lineHeight);
    QVERIFY(inkBox(paper, area).bottom() > area.top() + 4 + lineHeight);
    const QRect list = rectOf("list");
    const QRect listInk = inkBox(paper, list);
    // Four options sit in a box of three rows. An ink height over two line heights but under three
    // plus 4 pixels means three items are printed.
    QVERIFY(listInk.height() > 2 * lineHeight && listInk.height() < 3 * lineHeight + 4);
}

void FormRenderingTest::printedTextAreaShowsTheScreenLines_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    const QString note = QStringLiteral("Camere al primo piano con vista sul giardino interno e balcone privato, "
                                        "aperte tutto l'anno");
    // At 20 columns the note wraps into more lines than any of these rows allow. Each row
    // therefore checks that only the first Rows lines reach the paper. The last row types two
    // lines into five rows, so both print.
    QTest::newRow("one long line over three rows") << "rows=3 cols=20" << note << 3;
    QTest::newRow("wrapped lines beyond the rows") << "rows=2 cols=20" << note << 2;
    QTest::newRow("hard wrap") << "rows=3 cols=20 wrap=hard" << note << 3;
    QTest::newRow("lines typed, fewer than the rows") << "rows=5 cols=30"
                                                      << "Letti aggiunti\nCulla" << 2;
}

// On paper a text area shows its first lines as the screen wraps them, at most Rows of them.
void FormRenderingTest::printedTextAreaShowsTheScreenLines()
{
    QFETCH(QString, attributes);
    QFETCH(QString, text);
    QFETCH(int, lines);
    FormPage page(QStringLiteral("<form><textarea id=area %1>%2</textarea></form>").arg(attributes, text));
    auto* memo = qobject_cast<QPlainTextEdit*>(page.control<TFormControlObj>("area")->TheControl());
    QVERIFY(memo);
    const QStringList screen = screenLines(*memo);
    QVERIFY(screen.size() >= lines);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("nota.pdf"));
    {
        // Writer and painter live in this block. The painter is destroyed first, which ends the
        // painting, so the PDF is complete on disk before printedLines reads it.
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        QPainter painter(&writer);
        page.viewer().PrintScale = 1.0;
        page.viewer().PrintPages(painter, QSize(writer.width(), writer.height()), 600, [] { return false; });
    }
    QCOMPARE(printedLines(pdf), screen.mid(0, lines));
}

void FormRenderingTest::monochromePrint()
{
    FormPage page("<form><input type=submit id=button value=Invia> <input type=radio id=radio checked></form>");
    // Printing onto a one-bit QBitmap must still leave ink for each control. The bitmap is
    // converted to RGB32 so inkBox gets the same kind of image as in the other tests.
    QBitmap bitmap(page.viewer().viewport()->width(), 200);
    bitmap.fill(Qt::color0);
    QPainter painter(&bitmap);
    page.viewer().PrintPages(painter, bitmap.size(), 96, [] { return false; });
    painter.end();
    const QImage paper = bitmap.toImage().convertToFormat(QImage::Format_RGB32);
    for (const char* id : {"button", "radio"})
        QVERIFY2(!inkBox(paper, page.control<TFormControlObj>(id)->TheControl()->geometry()).isEmpty(), id);
}

void FormRenderingTest::capacityForm()
{
    FormPage page(readFixture(QStringLiteral("consistenza.html")), QSize(900, 700));
    // The fixture holds 36 form controls. The screen grab and the printed sheet are saved for a
    // person to look at. The only checks are this count and that PrintPages returns 1.
    QCOMPARE(page.document().FormControlList.size(), size_t(36));
    page.viewer().grab().save(QStringLiteral("consistenza.png"));
    QImage paper(QSize(794 - 152, 1123 - 152), QImage::Format_RGB32); // A4 within 2 cm margins
    paper.fill(Qt::white);
    QPainter painter(&paper);
    QCOMPARE(page.viewer().PrintPages(painter, paper.size(), 96, [] { return false; }), 1);
    painter.end();
    paper.save(QStringLiteral("consistenza-print.png"));
}

QTEST_MAIN(FormRenderingTest)
#include "tst_formrendering.moc"
