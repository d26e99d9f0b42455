/*
 * Tests the script editor's completion on a real QsciScintilla, with the caret placed by a "|"
 * marker. Data-driven cases cover QualifierAtCaret's dotted paths and IsCaretInStringOrComment
 * under no lexer, a Pascal lexer and an HTML lexer. They also cover how PageScriptLines extracts
 * script lines from page text. Whole-template cases run TScriptModule::CompletitionProposal to
 * check which names a page script and server-page code each see, and which members follow a
 * qualifier. The last case checks that a chosen list item replaces the typed word with its insert
 * name.
 */
#include "Dodovozor/CompletionProposal.h"
#include "Dodovozor/CompletionScan.h"
#include "Dodovozor/DmScript.h"

#include "htmlview/AttributeList.h"
#include "htmlview/THtmlViewer.h"
#include "htmlview/TIDObject.h"

#include <QApplication>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>
#include <QtTest>

namespace {

// A named object of a class that scripts know, made for the page's object tags.
class TObject : public htmlview::TIDObject {
public:
    // Position 0 and FreedByIDList true; the tests hand each such object to the viewer's ID list.
    int GetYPosition() const override { return 0; }
    bool FreedByIDList() const override { return true; }
};

// Puts the text in the editor with the caret where "|" stands.
void setText(QsciScintilla& editor, QString text)
{
    // The text must hold exactly one "|" marker.
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    editor.setText(text);
    // Scintilla positions count UTF-8 bytes, so the caret goes at the byte length of the text
    // before the marker: "Città." is 6 characters but 7 bytes.
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(text.left(caret).toUtf8().size()));
}

// An HTML lexer that marks page-script text with a yellow background, as a template editor does.
void markPageScripts(QsciLexerHTML& lexer)
{
    // Paints each style from JavaScriptStart to JavaScriptRegex; with this lexer the cases expect
    // text inside a pascalscript element to be reported as page script.
    for (int style = QsciLexerHTML::JavaScriptStart; style <= QsciLexerHTML::JavaScriptRegex; ++style)
        lexer.setPaper(QColor(255, 255, 0), style);
}

// %1 receives the code to complete inside DesktopLoad; the <% %> parts hold server-page code with
// its own variable Conteggio, the object tag names Sonda and the script declares Totale, so each
// test can check which names reach which place.
const QString pageTemplate = QStringLiteral("<% var Conteggio: Integer; begin %>\n"
                                            "<html><body>\n"
                                            "<object type=\"probe\" id=\"Sonda\"></object>\n"
                                            "<script type=\"text/pascalscript\">\n"
                                            "var Totale: TStringList;\n"
                                            "procedure DesktopLoad;\n"
                                            "begin\n"
                                            "  %1\n"
                                            "end;\n"
                                            "</script>\n"
                                            "<% end. %>\n"
                                            "</body></html>");

} // namespace

class CompletionTest : public QObject {
    Q_OBJECT

private slots:
    void qualifier_data();
    void qualifier();
    void stringsAndComments_data();
    void stringsAndComments();
    void pageScriptLines_data();
    void pageScriptLines();

    void pageScriptNames();
    void serverPageNames();
    void membersOfQualifier();
    void chosenItemInsertsItsName();
};

void CompletionTest::qualifier_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("qualifier");

    // Each row pairs a text with its caret and the path QualifierAtCaret should return: the chain
    // before the last dot, without the partial word after it ("Obj.Sub.Te" gives "Obj.Sub"), or
    // empty when the word has no qualifier.
    QTest::newRow("word after a path") << "x := Obj.Sub.Te|"
                                       << "Obj.Sub";
    QTest::newRow("right after a dot") << "Obj.Sub.|"
                                       << "Obj.Sub";
    QTest::newRow("word after a blank") << "x := Obj|"
                                        << "";
    QTest::newRow("blank before the dot") << "x := Obj .|"
                                          << "Obj";
    QTest::newRow("identifier before a blank ends the path") << "a b.|"
                                                             << "b";
    // Bracketed indexes and call arguments, nested or spread over lines, are skipped and left out
    // of the path.
    QTest::newRow("index skipped") << "List.Items[i + 1].Na|"
                                   << "List.Items";
    QTest::newRow("call arguments skipped") << "Foo(a, (b)).|"
                                            << "Foo";
    QTest::newRow("bracket over lines") << "Items[\n  i\n].Co|"
                                        << "Items";
    QTest::newRow("path over lines") << "Obj.\n  Sub.|"
                                     << "Obj.Sub";
    QTest::newRow("dot at a line's end") << "Obj\n  .Sub.|"
                                         << "Obj.Sub";
    // A closing bracket with no opener, a caret at a line's start and letters beyond ASCII each
    // give no qualifier.
    QTest::newRow("unmatched bracket") << "x).|"
                                       << "";
    QTest::newRow("start of line") << "Obj.\n|"
                                   << "";
    QTest::newRow("other character") << "a:=b.|"
                                     << "b";
    QTest::newRow("letters beyond ASCII") << "Città.|"
                                          << "";
}

void CompletionTest::qualifier()
{
    QFETCH(QString, text);
    QFETCH(QString, qualifier);
    QsciScintilla editor;
    setText(editor, text);
    QCOMPARE(QualifierAtCaret(editor), qualifier);
}

void CompletionTest::stringsAndComments_data()
{
    QTest::addColumn<QString>("lexerName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inStringOrComment");
    QTest::addColumn<bool>("pageScript");

    // With no lexer nothing counts as string or comment and the page-script flag comes back true;
    // the proposal half of the test is skipped.
    QTest::newRow("no lexer") << ""
                              << "s := 'ab|c';" << false << true;
    QTest::newRow("Pascal string") << "pascal"
                                   << "s := 'ab|c';" << true << false;
    // A character code such as #13 counts as a string.
    QTest::newRow("Pascal character code") << "pascal"
                                           << "s := #1|3;" << true << false;
    QTest::newRow("Pascal brace comment") << "pascal"
                                          << "{ comm|ent } x" << true << false;
    QTest::newRow("Pascal line comment at the line's end") << "pascal"
                                                           << "x; // note|\ny" << true << false;
    QTest::newRow("Pascal code") << "pascal"
                                 << "x := Ab|;" << false << false;
    QTest::newRow("after a closed string") << "pascal"
                                           << "s := 'abc'|;" << false << false;
    QTest::newRow("HTML attribute value") << "html"
                                          << "<a href=\"x|y\">" << true << false;
    QTest::newRow("HTML comment") << "html"
                                  << "<!-- c|c -->" << true << false;
    // Only text inside a pascalscript element sets the page-script flag; server-page code between
    // <% and %> does not.
    QTest::newRow("page script string") << "html"
                                        << "<script type=\"text/pascalscript\">\ns := 'a|b';\n</script>" << true
                                        << true;
    QTest::newRow("page script code") << "html"
                                      << "<script type=\"text/pascalscript\">\nx := A|b;\n</script>" << false << true;
    QTest::newRow("server-page code") << "html"
                                      << "<p><% x := A|b; %></p>" << false << false;
}

void CompletionTest::stringsAndComments()
{
    QFETCH(QString, lexerName);
    QFETCH(QString, text);
    QFETCH(bool, inStringOrComment);
    QFETCH(bool, pageScript);
    QsciScintilla editor;
    QsciLexerPascal pascal;
    QsciLexerHTML html;
    markPageScripts(html);
    if (lexerName == QLatin1String("pascal"))
        editor.setLexer(&pascal);
    else if (lexerName == QLatin1String("html"))
        editor.setLexer(&html);
    setText(editor, text);
    bool pageScriptText = false;
    QCOMPARE(IsCaretInStringOrComment(editor, pageScriptText), inStringOrComment);
    QCOMPARE(pageScriptText, pageScript);
    if (lexerName.isEmpty())
        return;

    // In a string or comment the list stays closed and unchanged.
    htmlview::THtmlViewer viewer;
    CompletionProposal proposal(&editor);
    proposal.ItemList = QStringList{"kept"};
    // canExecute starts as the opposite of the expected outcome, so the comparison shows
    // CompletitionProposal wrote it.
    bool canExecute = inStringOrComment;
    TScriptModule module;
    module.CompletitionProposal(&viewer, &editor, &proposal, canExecute);
    QCOMPARE(canExecute, !inStringOrComment);
    if (inStringOrComment)
        QCOMPARE(proposal.ItemList, QStringList{"kept"});
    // The lexers are locals declared after the editor and so are destroyed before it; detaching
    // here keeps the editor from holding a destroyed lexer.
    editor.setLexer(nullptr);
}

void CompletionTest::pageScriptLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("script");

    // Each row maps page lines to script lines: lines outside a script element become empty,
    // keeping line numbers aligned, and text before the end of the opening tag or after </script>
    // on the same line is cut.
    QTest::newRow("outside and inside") << QStringList{"<p>", "<script type=\"x\">var a: Integer;", "a := 1;",
                                                       "x</script><p>", "b := 2;"}
                                        << QStringList{"", "var a: Integer;", "a := 1;", "x", ""};
    QTest::newRow("several script elements")
        << QStringList{"<script language=\"p\">", "procedure A; begin end;", "</script>", "<hr>",
                       "<script type=\"p\">",     "procedure B; begin end;", "</script>"}
        << QStringList{"", "procedure A; begin end;", "", "", "", "procedure B; begin end;", ""};
    // A bare <script> without attributes opens no script.
    QTest::newRow("tag without a blank is no script")
        << QStringList{"<script>", "x;", "</script>"} << QStringList{"", "", ""};
    // An opening tag split over lines never opens a script, so every line comes back unchanged.
    QTest::newRow("opening tag without its end")
        << QStringList{"<script type=", "\"p\">", "x;"} << QStringList{"<script type=", "\"p\">", "x;"};
    // A script opened and closed on one line keeps the rest of that line, closing tag included,
    // and the following lines count as script up to the next </script>.
    QTest::newRow("opened and closed on one line keeps the closing tag")
        << QStringList{"<script type=\"p\">x;</script>", "y;", "</script> z"} << QStringList{"x;</script>", "y;", ""};
}

void CompletionTest::pageScriptLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, script);
    QCOMPARE(PageScriptLines(lines), script);
}

void CompletionTest::pageScriptNames()
{
    QsciScintilla editor;
    QsciLexerHTML html;
    markPageScripts(html);
    editor.setLexer(&html);
    setText(editor, pageTemplate.arg(QStringLiteral("So|")));
    htmlview::THtmlViewer viewer;
    // Registers each object tag's id with the viewer, so building the page puts Sonda in the ID
    // list.
    viewer.OnObjectTag = [&viewer](htmlview::ObjectPanel*, const htmlview::AttributeList& attributes,
                                   const htmlview::AttributeList&, bool&) {
        viewer.SectionList().IDNameList.AddObject(attributes.value(QStringLiteral("id")), new TObject);
    };
    int scripts = 0;
    // Counts script callbacks, to show that building the page runs none.
    viewer.OnScript = [&](const QString&, const QString&, const QString&, const QString&) { ++scripts; };
    CompletionProposal proposal(&editor);
    bool canExecute = false;
    TScriptModule module;
    module.CompletitionProposal(&viewer, &editor, &proposal, canExecute);

    QVERIFY(canExecute);
    // The two lists run in step: each shown entry has its inserted name at the same index.
    QCOMPARE(proposal.ItemList.size(), proposal.InsertList.size());
    // The page's object id, the script's own variable and procedure, and the other names the
    // module is expected to offer inside a page script.
    for (const char* name : {"Sonda", "Totale", "DesktopLoad", "RunQuery", "RunAdoQuery", "ShowMessage", "Print",
                             "CodStruttura", "IntToStr"})
        QVERIFY2(proposal.InsertList.contains(QLatin1String(name)), name);
    // Server-page variables and the main-procedure entries must not be offered in a page script.
    QVERIFY(!proposal.InsertList.contains(QStringLiteral("Conteggio")));
    QVERIFY(!proposal.InsertList.contains(QStringLiteral("Main Proc")));
    QVERIFY(!proposal.InsertList.contains(QStringLiteral("Master proc")));
    // The shown item carries the declaration: the insert name "Print" is shown as "procedure
    // Print(const s: String)".
    QCOMPARE(proposal.ItemList.at(proposal.InsertList.indexOf(QStringLiteral("Print"))),
             QStringLiteral("procedure Print(const s: String)"));

    // The page was built from the template, its script neither kept nor compiled, the
    // handlers given back.
    QCOMPARE(module.OutputText().last(), QStringLiteral("Succesfully executed"));
    QVERIFY(viewer.SectionList().IDNameList.Find(QStringLiteral("Sonda")));
    QCOMPARE(scripts, 0);
    // The handler must be set again after the proposal; a later load still reaches it, taking
    // scripts from 0 to 1.
    QVERIFY(viewer.OnScript);
    viewer.LoadFromString(QStringLiteral("<script type=\"p\">x</script>"));
    QCOMPARE(scripts, 1);
}

void CompletionTest::serverPageNames()
{
    QsciScintilla editor;
    QsciLexerHTML html;
    markPageScripts(html);
    editor.setLexer(&html);
    QString text = pageTemplate.arg(QString());
    // Moves the caret into the server-page code right after begin.
    text.replace(QStringLiteral("begin %>"), QStringLiteral("begin Co| %>"));
    setText(editor, text);
    htmlview::THtmlViewer viewer;
    TObject* sonda = new TObject;
    // Added by hand; the last check compares the pointer, so the same object must still be in the
    // list afterwards.
    viewer.SectionList().IDNameList.AddObject(QStringLiteral("Sonda"), sonda);
    CompletionProposal proposal(&editor);
    bool canExecute = false;
    TScriptModule module;
    module.CompletitionProposal(&viewer, &editor, &proposal, canExecute);

    QVERIFY(canExecute);
    QVERIFY(proposal.InsertList.contains(QStringLiteral("CodStruttura")));
    // Server-page code is offered CodStruttura but not the page's object ids.
    QVERIFY(!proposal.InsertList.contains(QStringLiteral("Sonda")));
    // No page was built.
    QVERIFY(module.OutputText().isEmpty());
    QCOMPARE(viewer.SectionList().IDNameList.Find(QStringLiteral("Sonda")), sonda);
}

void CompletionTest::membersOfQualifier()
{
    QsciScintilla editor;
    // A dot after the script's TStringList variable should offer that class's members and leave
    // out global routines.
    setText(editor, pageTemplate.arg(QStringLiteral("Totale.|")));
    htmlview::THtmlViewer viewer;
    CompletionProposal proposal(&editor);
    bool canExecute = false;
    TScriptModule module;
    module.CompletitionProposal(&viewer, &editor, &proposal, canExecute);
    QVERIFY(proposal.InsertList.contains(QStringLiteral("Add")));
    QVERIFY(proposal.InsertList.contains(QStringLiteral("Count")));
    QVERIFY(!proposal.InsertList.contains(QStringLiteral("RunQuery")));

    // The same proposal object is reused; after a call's result, ".Fi" should offer FieldByName,
    // and the failure message prints the whole list.
    setText(editor, pageTemplate.arg(QStringLiteral("RunQuery('SELECT 1').Fi|")));
    module.CompletitionProposal(&viewer, &editor, &proposal, canExecute);
    QVERIFY2(proposal.InsertList.contains(QStringLiteral("FieldByName")), qPrintable(proposal.InsertList.join(' ')));
}

void CompletionTest::chosenItemInsertsItsName()
{
    QsciScintilla editor;
    editor.resize(400, 200);
    // The autocompletion list needs a shown, exposed editor window.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    setText(editor, QStringLiteral("x := Ob|"));
    CompletionProposal proposal(&editor);
    int asked = 0;
    // OnExecute fills the lists itself and counts its calls, so the test exercises only how
    // Execute shows the lists and inserts the choice.
    proposal.OnExecute = [&](bool& canExecute) {
        ++asked;
        proposal.ItemList = QStringList{"var Oberon: Integer", "var Obj: TObject"};
        proposal.InsertList = QStringList{"Oberon", "Obj"};
        canExecute = true;
    };
    proposal.Execute();
    QCOMPARE(asked, 1);
    QVERIFY(editor.isListActive());
    // Selects the item starting with "var Obj" and accepts it; the typed "Ob" is replaced by the
    // insert name "Obj", not by the shown text.
    editor.SendScintilla(QsciScintillaBase::SCI_AUTOCSELECT, 0UL, "var Obj");
    editor.SendScintilla(QsciScintillaBase::SCI_AUTOCCOMPLETE);
    QCOMPARE(editor.text(), QStringLiteral("x := Obj"));
}

// QTEST_MAIN creates the QApplication the editor and viewer widgets need.
QTEST_MAIN(CompletionTest)
#include "tst_completion.moc"
