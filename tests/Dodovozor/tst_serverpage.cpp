/*
 * Checks how TScriptModule turns server page templates into script text, and the pages those
 * scripts print. ServerPageToScript makes literal text into Print calls with Pascal string
 * literals, copies <% %> blocks as code and wraps <%= %> blocks in Print; ConvertTemplate does the
 * same with markers given as parameters. RunServerPage compiles and runs the converted script,
 * returns the printed page and leaves three OutputText lines whose wording tells compile failures
 * from run failures.
 */
#include "Dodovozor/DmScript.h"

#include <QApplication>
#include <QtTest>

// Templates turned into scripts, and the pages their scripts print.
class ServerPageTest : public QObject {
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void otherMarkers();

    void pageOfLoopingTemplate();
    void outcomes_data();
    void outcomes();
    void compileErrors_data();
    void compileErrors();
    void failedRunGivesNoPage();
    void anyBytesGiveMessagesNotCrashes();
};

void ServerPageTest::conversion_data()
{
    QTest::addColumn<QString>("pageTemplate");
    QTest::addColumn<QString>("script");

    // The apostrophe is doubled inside the literal, and CR LF leaves it as #13#10 followed by a
    // real script line break, so script rows follow template rows.
    QTest::newRow("apostrophe and line break") << "a'b\r\n"
                                               << "Print('a''b'#13#10);\r\n";
    QTest::newRow("tab and quotes") << "\tTab 'q'"
                                    << "Print(#9'Tab ''q''');";
    // Each template line break becomes a script line break after the statement holding it, which
    // lets compile errors report the template's row.
    QTest::newRow("code and echo blocks keep the rows")
        << "A\r\n<% for i := 1 to 2 do begin %>\r\nB<%= IntToStr(i) %>C\r\n<% end; %>\r\nD"
        << "Print('A'#13#10);\r\n"
           " for i := 1 to 2 do begin Print(#13#10'B');\r\n"
           "Print( IntToStr(i) );Print('C'#13#10);\r\n"
           " end; Print(#13#10'D');\r\n";
    // An open marker with nothing after it adds no code.
    QTest::newRow("open marker at the end") << "abc<%"
                                            << "Print('abc');";
    // A trailing echo marker gives an empty Print(), which does not compile, as compileErrors
    // shows.
    QTest::newRow("open and echo markers at the end") << "abc<%="
                                                      << "Print('abc');Print();";
    // Without a close marker, everything after the open marker is code.
    QTest::newRow("no close marker: the rest is code") << "x<% y"
                                                       << "Print('x'); y";

    QTest::newRow("empty template") << ""
                                    << "";
    QTest::newRow("no marker") << "<p>Hello</p>"
                               << "Print('<p>Hello</p>');";
    // Text between markers is printed only when non-empty, so adjacent blocks join their code
    // directly.
    QTest::newRow("adjacent blocks print no empty literal") << "<%a%><%b%>"
                                                            << "ab";
    QTest::newRow("empty code block") << "<%%>"
                                      << "";
    QTest::newRow("empty echo block") << "<%=%>"
                                      << "Print();";
    // The echo marker must follow the open marker at once; with a blank between them, the block is
    // code that starts with " =".
    QTest::newRow("blank before the echo marker makes code") << "<% =x%>"
                                                             << " =x";
    // The converter does not read Pascal strings: the first close marker ends the block, and the
    // rest becomes printed text.
    QTest::newRow("close marker inside a string constant ends the block") << "<% s := '%>'; %>"
                                                                          << " s := 'Print('''; %>');";
    QTest::newRow("open marker in an attribute value") << "<a href=\"<%=Url%>\">"
                                                       << "Print('<a href=\"');Print(Url);Print('\">');";
    // An open marker counts wherever it appears, even inside client-side script, and with no close
    // marker the rest is code.
    QTest::newRow("open marker in client-side script") << "<script>if (a<%b) x;</script>"
                                                       << "Print('<script>if (a');b) x;</script>";
    QTest::newRow("echo block without close marker") << "v=<%=Name"
                                                     << "Print('v=');Print(Name);";
    QTest::newRow("only line breaks") << "\r\n"
                                      << "Print(#13#10);\r\n";
    QTest::newRow("apostrophe opens a run") << "'x"
                                            << "Print('''x');";
    // A close marker outside any block is ordinary text.
    QTest::newRow("close marker in literal text") << "50%> sconto"
                                                  << "Print('50%> sconto');";
    // The tab leaves the literal as #9, while the accented letter, the euro sign and the emoji
    // stay inside it.
    QTest::newRow("characters beyond ASCII stay in the run") << "Capacità €\t😀"
                                                             << "Print('Capacità €'#9'😀');";
    // A lone CR becomes #13 but adds no script line break, unlike CR LF.
    QTest::newRow("lone carriage return") << "a\rb"
                                          << "Print('a'#13'b');";
}

void ServerPageTest::conversion()
{
    QFETCH(QString, pageTemplate);
    QFETCH(QString, script);
    QCOMPARE(TScriptModule::ServerPageToScript(pageTemplate), script);
}

void ServerPageTest::otherMarkers()
{
    // With {{ and }} as markers and ! as the echo mark, the output has the same shape as with <%
    // %> and =.
    QCOMPARE(TScriptModule::ConvertTemplate(QStringLiteral("a{{!x}}b{{y}}"), QStringLiteral("{{"), QStringLiteral("}}"),
                                            QStringLiteral("!")),
             QStringLiteral("Print('a');Print(x);Print('b');y"));
    // An empty open marker means no block is ever found, so the whole text is one literal.
    QCOMPARE(
        TScriptModule::ConvertTemplate(QStringLiteral("a<%b"), QString(), QStringLiteral("%>"), QStringLiteral("=")),
        QStringLiteral("Print('a<%b');"));
}

void ServerPageTest::pageOfLoopingTemplate()
{
    TScriptModule module;
    // Print ends each text with CR LF, so every literal run and every echoed value ends a line of
    // its own.
    const QString page = module.RunServerPage(
        QStringLiteral("<% var i: Integer; begin %>A\r\n<% for i := 1 to 2 do begin %>\r\nB<%= IntToStr(i) %>C\r\n"
                       "<% end; %>\r\nD<% end. %>"));
    QCOMPARE(module.OutputText(),
             QStringList({"Server Compiling", "Server Compiled succesfully", "Succesfully executed"}));
    // First turn traced: Print(#13#10'B') gives CR LF B CR LF, the echo gives 1 CR LF, and
    // Print('C'#13#10) gives C and two CR LF.
    QCOMPARE(page, QStringLiteral("A\r\n\r\n"
                                  "\r\nB\r\n1\r\nC\r\n\r\n"
                                  "\r\nB\r\n2\r\nC\r\n\r\n"
                                  "\r\nD\r\n"));
}

void ServerPageTest::outcomes_data()
{
    QTest::addColumn<QString>("pageTemplate");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("output");

    // A successful page leaves these three lines.
    const QStringList succeeded{"Server Compiling", "Server Compiled succesfully", "Succesfully executed"};
    // An empty template converts to an empty script, which still compiles and runs.
    QTest::newRow("empty template") << QString() << QString() << succeeded;
    QTest::newRow("text in the main part") << "<% begin %><b>Ciao</b><% end. %>"
                                           << "<b>Ciao</b>\r\n"
                                           << succeeded;
    // Print adds CR LF after its text, so a text already ending in CR LF gives an empty extra
    // line.
    QTest::newRow("print of a line break gives an extra line") << "<% begin Print('x'#13#10); end. %>"
                                                               << "x\r\n\r\n"
                                                               << succeeded;
    // DESKTOP is defined when a server page compiles, so the desktop branch runs.
    QTest::newRow("desktop sections are compiled in")
        << "<% begin {$IFDEF DESKTOP} Print('desktop'); {$ELSE} Print('web'); {$ENDIF} end. %>"
        << "desktop\r\n"
        << succeeded;
    // Warnings are never reported for a server page, nor do they stop it.
    QTest::newRow("warnings") << "<% var b: Boolean; begin b := b or True; if b then Print('si'); end. %>"
                              << "si\r\n"
                              << succeeded;
    // CodStruttura exists in server pages and holds an empty string there.
    QTest::newRow("CodStruttura is empty") << "<% begin Print('[' + CodStruttura + ']'); end. %>"
                                           << "[]\r\n"
                                           << succeeded;
}

void ServerPageTest::outcomes()
{
    QFETCH(QString, pageTemplate);
    QFETCH(QString, page);
    QFETCH(QStringList, output);
    TScriptModule module;
    QCOMPARE(module.RunServerPage(pageTemplate), page);
    QCOMPARE(module.OutputText(), output);
}

void ServerPageTest::compileErrors_data()
{
    QTest::addColumn<QString>("pageTemplate");
    QTest::addColumn<int>("row");

    QTest::newRow("unknown name on the fifth row")
        << "<% var n: Integer;\r\nbegin %>\r\n<html>\r\n<p>\r\n<%= Missing %>\r\n<% end. %>" << 5;
    // Text before begin becomes a Print statement where only declarations may stand, an error on
    // row 1.
    QTest::newRow("text before the main part") << "<html>\r\n<% begin %><% end. %>" << 1;
    // Text is printed by statements, and statements need a main part.
    QTest::newRow("text without any block") << "<html>\r\n<p>Ciao</p>\r\n</html>" << 1;
    // The empty Print() from a trailing echo marker fails to compile.
    QTest::newRow("empty echo block") << "abc<%=" << 1;
    // Warnings are not reported, so the only message is the row 3 error.
    QTest::newRow("error after a warning") << "<% var b: Boolean;\r\nbegin b := b and False;\r\nMissing; end. %>" << 3;
    // Echoing an integer fails on the row of the echo.
    QTest::newRow("echo of a number") << "<% begin %>\r\n\r\n<%= 42 %><% end. %>" << 3;
}

// Only the first error is reported, with its row and column after the engine's text.
void ServerPageTest::compileErrors()
{
    QFETCH(QString, pageTemplate);
    QFETCH(int, row);
    TScriptModule module;
    QVERIFY(module.RunServerPage(pageTemplate).isEmpty());
    const QStringList& output = module.OutputText();
    QCOMPARE(output.size(), 3);
    QCOMPARE(output.at(0), QStringLiteral("Server Compiling"));
    // The message ends with its row and column repeated in brackets, and the backreferences
    // require both to match, as in (5:4) ... [5:4].
    const QRegularExpression error(QStringLiteral("^Compiler: \\[Error\\] \\((\\d+):(\\d+)\\): .+ \\[\\1:\\2\\]$"));
    const QRegularExpressionMatch match = error.match(output.at(1));
    QVERIFY2(match.hasMatch(), qPrintable(output.at(1)));
    QCOMPARE(match.captured(1).toInt(), row);
    QCOMPARE(output.at(2), QStringLiteral("Server Compiling failed"));
    // ScriptText holds the converted script even when compiling fails.
    QCOMPARE(module.ScriptText(), TScriptModule::ServerPageToScript(pageTemplate));
}

void ServerPageTest::failedRunGivesNoPage()
{
    TScriptModule module;
    // Text is printed before the division by zero, yet the page comes back empty.
    const QString page = module.RunServerPage(QStringLiteral(
        "<% var k: Integer; begin %>one<% Print('two'); k := 0; %>three<%= IntToStr(10 div k) %><% end. %>"));
    QVERIFY(page.isEmpty());
    QCOMPARE(module.OutputText().size(), 3);
    QCOMPARE(module.OutputText().at(1), QStringLiteral("Server Compiled succesfully"));
    QVERIFY2(module.OutputText().at(2).contains(QRegularExpression(QStringLiteral("^.+ at \\d+\\.\\d+$"))),
             qPrintable(module.OutputText().at(2)));
    // The next page starts from an empty print buffer.
    QCOMPARE(module.RunServerPage(QStringLiteral("<% begin %>next<% end. %>")), QStringLiteral("next\r\n"));
}

void ServerPageTest::anyBytesGiveMessagesNotCrashes()
{
    // Malformed templates: unbalanced and nested markers, an unclosed directive, an unclosed
    // comment, a lone surrogate and endless recursion.
    const QStringList templates{QStringLiteral("<% %> <%= %> <% <% %>"),
                                QStringLiteral("<%=<%=<%=%>%>%>"),
                                QStringLiteral("<% end. end. %>"),
                                QStringLiteral("<% {$IFDEF %>"),
                                QStringLiteral("<% (* %>"),
                                QString(QChar(0xD800)) + QStringLiteral("<%='"),
                                QStringLiteral("<% procedure P; begin P; end; begin P; end. %>")};
    TScriptModule module;
    for (const QString& pageTemplate : templates) {
        // One module runs every template in turn, so each failure must leave it able to take the
        // next.
        const QString page = module.RunServerPage(pageTemplate);
        QVERIFY2(page.isEmpty(), qPrintable(pageTemplate));
        // Each template leaves at least the compile header and a result line, with no page.
        QVERIFY(module.OutputText().size() >= 2);
    }
}

QTEST_MAIN(ServerPageTest)
#include "tst_serverpage.moc"
