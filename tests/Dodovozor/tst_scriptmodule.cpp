/*
 * Drives TScriptModule through Compile, Compile_and_run, CallScriptProc and RunServerPage, and
 * checks both their results and the OutputText lines each leaves behind. Before every test, init
 * points the program's common data and document folders at a temporary directory and rebuilds a
 * database holding two counters and one nation, so the database tests read known rows. Endless
 * loops and queries exercise the limits set by SetRunTimeLimit and SetRunMemoryLimit, and a normal
 * page then shows the module still works. Page objects come from the IDNameList of a THtmlViewer
 * passed to Compile: they either bind as script variables or make compilation fail.
 */
#include "Dodovozor/DmScript.h"

#include "ModalWindows.h"
#include "platform/pascalscript/HostileSortOrder.h"
#include "db/Connection.h"
#include "dbcreate/CreateDatabase.h"
#include "htmlview/THtmlViewer.h"
#include "htmlview/TIDObject.h"
#include "htmlview/ViewerControls.h"
#include "sysutils/Exception.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A named object of a class that scripts know, as the viewer would hold one.
class TObject : public htmlview::TIDObject {
public:
    // A fixed position is enough, since these tests only check that the object is bound under its
    // ID.
    int GetYPosition() const override { return 0; }
    // Reports that the ID list does not free it, matching that every probe in these tests is a
    // local on the stack.
    bool FreedByIDList() const override { return false; }
};

// A control of a class that scripts do not know.
class TUnknownFormControlObj : public htmlview::THiddenFormControlObj {
public:
    using THiddenFormControlObj::THiddenFormControlObj;
};

// The database sits under the Orvel folder of the directory init exports as common application
// data; the module's own error text names this file, as queryFailuresAreRunErrors checks.
QString databasePath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb"));
}

// The counters as the database holds them.
QStringList counters(const QString& path)
{
    // Opens a connection apart from the module's, so scriptsCannotWrite can compare what the file
    // holds before and after a script runs.
    db::Connection connection(QStringLiteral("Data Source=%1").arg(path));
    connection.open();
    QStringList rows;
    // Returns three strings in fixed order: Primo's value, Secondo's value, then the name of
    // nation 1, which is {"1", "2", "ITALIA"} right after init.
    for (const char* name : {"Primo", "Secondo"}) {
        rows << connection
                    .scalar(QStringLiteral("SELECT Valore FROM Contatore WHERE Nome = :Nome"),
                            {{QStringLiteral("Nome"), QString::fromLatin1(name)}})
                    .toString();
    }
    rows << connection.scalar(QStringLiteral("SELECT Nome FROM Nazione WHERE ID = 1")).toString();
    return rows;
}

} // namespace

// Each slot starts from the database init rebuilds; the slots differ in which module entry point
// or which script limit they exercise.
class ScriptModuleTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void compileOutput_data();
    void compileOutput();
    void compileAndRunOutput_data();
    void compileAndRunOutput();
    void callScriptProc();
    void endlessScriptsStop();
    void hostileSortStops();
    void programFormats_data();
    void programFormats();

    void queriesShareOneConnection();
    void scriptsCannotWrite_data();
    void scriptsCannotWrite();
    void queryFailuresAreRunErrors();
    void endlessQueriesStop();

    void pageObjectsBecomeVariables();
    void pageObjectsTakeLibraryNames_data();
    void pageObjectsTakeLibraryNames();
    void pageObjectsThatDoNotCompile_data();
    void pageObjectsThatDoNotCompile();
    void serverPagesSeeNoPageObjects();
    void showMessageWaitsForTheBox();

private:
    // Lives as long as the test object, so all slots share one temporary directory that init
    // empties and refills before each of them.
    QTemporaryDir dir_;
};

void ScriptModuleTest::init()
{
    // Set before createDatabase and before any module is built, so every TScriptModule in a test
    // finds its database under dir_.
    qputenv("ORVEL_COMMON_APPDATA", dir_.path().toUtf8());
    qputenv("ORVEL_COMMON_DOCUMENTS", dir_.filePath(QStringLiteral("documents")).toUtf8());
    // Removing the folder first drops the previous test's database, so createDatabase always
    // starts from nothing.
    QDir(dir_.filePath(QStringLiteral("Orvel"))).removeRecursively();
    QDir().mkpath(dir_.filePath(QStringLiteral("Orvel")));
    dbcreate::createDatabase(databasePath(dir_));
    db::Connection connection(QStringLiteral("Data Source=%1").arg(databasePath(dir_)));
    connection.open();
    connection.execute(QStringLiteral("INSERT INTO Contatore (Nome, Valore) VALUES ('Primo', 1), ('Secondo', 2)"));
    // Nazione is emptied before the single row goes in, so a query over all nations returns
    // exactly ITALIA, whatever createDatabase put there.
    connection.execute(QStringLiteral("DELETE FROM Nazione"));
    connection.execute(QStringLiteral("INSERT INTO Nazione (ID, Nome) VALUES (1, 'ITALIA')"));
}

void ScriptModuleTest::compileOutput_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("compiled");
    QTest::addColumn<QStringList>("messages"); // the engine's texts start so

    // A script of declarations only still compiles; the unused local gives a hint at row 2, column
    // 5, where Totale is declared.
    QTest::newRow("neither main begin nor final end") << "procedure Somma;\nvar Totale: Integer;\nbegin\nend;" << true
                                                      << QStringList{"[Hint] (2:5): Variable 'TOTALE' never used"};
    QTest::newRow("main part") << "begin Print('x'); end." << true << QStringList();
    // Errors are matched only up to their position, because compileOutput compares each line with
    // startsWith.
    QTest::newRow("errors") << "begin\n  Missing;\nend." << false << QStringList{"[Error] (2:3): "};
    QTest::newRow("warnings only") << "var b: Boolean; o: TObject;\nbegin\n  b := b or False;\n  o := TStrings.Create;\nend."
                                   << true
                                   << QStringList{"[Warning] (3:18): \"or False\" is not needed",
                                                  "[Warning] (4:23): Abstract Class Construction"};
    // Messages come in source order, so the row 3 warning precedes the row 4 error, and
    // compilation still fails.
    QTest::newRow("warning before an error") << "var b: Boolean;\nbegin\n  b := True or b;\n  Missing;\nend." << false
                                             << QStringList{"[Warning] (3:13): Calculation always evaluates to True",
                                                            "[Error] (4:3): "};
}

void ScriptModuleTest::compileOutput()
{
    QFETCH(QString, script);
    QFETCH(bool, compiled);
    QFETCH(QStringList, messages);
    TScriptModule module;
    QCOMPARE(module.Compile(script, nullptr), compiled);
    const QStringList& output = module.OutputText();
    // The compiler messages sit between a leading Compiling line and a trailing result line, so
    // two messages give four lines.
    QCOMPARE(output.size(), messages.size() + 2);
    QCOMPARE(output.first(), QStringLiteral("Compiling"));
    for (int k = 0; k < messages.size(); ++k)
        QVERIFY2(output.at(k + 1).startsWith("Compiler: " + messages.at(k)), qPrintable(output.at(k + 1)));
    QCOMPARE(output.last(), compiled ? QStringLiteral("Compiled succesfully") : QStringLiteral("Compiling failed"));
    // ScriptText keeps the source exactly, whether or not it compiled.
    QCOMPARE(module.ScriptText(), script);
}

void ScriptModuleTest::compileAndRunOutput_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("last");

    QTest::newRow("runs") << "begin Print('x'); end."
                          << "Succesfully executed";
    QTest::newRow("run error") << "var k: Integer;\nbegin\n  k := 0;\n  k := 10 div k;\nend."
                               << "^.+ at \\d+\\.\\d+$";
    QTest::newRow("does not compile") << "begin Missing; end."
                                      << "Compiling failed";
}

void ScriptModuleTest::compileAndRunOutput()
{
    QFETCH(QString, script);
    QFETCH(QString, last);
    TScriptModule module;
    module.Compile_and_run(script);
    const QStringList& output = module.OutputText();
    QCOMPARE(output.first(), QStringLiteral("Compiling"));
    // last is always used as a regular expression; the plain texts in the other rows hold no
    // special characters, so they match themselves.
    QVERIFY2(output.last().contains(QRegularExpression(last)), qPrintable(output.join('\n')));
    // When compiling succeeded, the line before the last is the compile result, so the run's
    // outcome is the only line after it.
    if (last != QLatin1String("Compiling failed"))
        QCOMPARE(output.at(output.size() - 2), QStringLiteral("Compiled succesfully"));
}

void ScriptModuleTest::callScriptProc()
{
    TScriptModule module;
    QVERIFY(
        module.Compile(QStringLiteral("var Calls: Integer;\n"
                                      "procedure DesktopLoad; begin Calls := Calls + 1; end;\n"
                                      "procedure Fails; begin RaiseException(erCustomError, 'Valore errato'); end;\n"
                                      "function Answer: Integer; begin Result := 42; end;"),
                       nullptr));
    const QStringList output = module.OutputText();
    // Neither call throws, so names are found regardless of case.
    module.CallScriptProc(QStringLiteral("desktopload"));
    module.CallScriptProc(QStringLiteral("DesktopLoad"));
    // A function is accepted as well as a procedure.
    module.CallScriptProc(QStringLiteral("Answer"));

    // Returns the message of the sysutils::Exception thrown, or "no failure" when the call returns
    // normally; other exception types pass through.
    auto failure = [&](const QString& name) {
        try {
            module.CallScriptProc(name);
        } catch (const sysutils::Exception& error) {
            return error.message();
        }
        return QStringLiteral("no failure");
    };
    QCOMPARE(failure(QStringLiteral("Missing")), QStringLiteral("Unknown procedure"));
    // RaiseException in the script reaches the caller with the script's own message.
    QCOMPARE(failure(QStringLiteral("Fails")), QStringLiteral("Valore errato"));
    // Calls report by exceptions only.
    QCOMPARE(module.OutputText(), output);

    // After a failed compile, the earlier program's procedures can no longer be called.
    QVERIFY(!module.Compile(QStringLiteral("begin Missing; end."), nullptr));
    QCOMPARE(failure(QStringLiteral("DesktopLoad")), QStringLiteral("Unknown procedure"));
}

// Each way in stops a script that never ends with the reason in Italian; the module then
// runs the next script as usual.
void ScriptModuleTest::endlessScriptsStop()
{
    // The 20 ms limit appears in the message as 0,02 seconds, with a decimal comma.
    const QString stopped = QStringLiteral("Lo script è stato interrotto: non è terminato entro 0,02 secondi.");
    TScriptModule module;
    module.SetRunTimeLimit(std::chrono::milliseconds(20));

    // The paragraph printed before the loop is discarded: an interrupted page returns an empty
    // string.
    QCOMPARE(module.RunServerPage(QStringLiteral("<% begin %><p>inizio</p><% while True do ; %><p>fine</p><% end. %>")), QString());
    QCOMPARE(module.OutputText(), (QStringList{"Server Compiling", "Server Compiled succesfully", stopped}));
    QVERIFY(module.RunInterrupted());

    // Compile_and_run reports the stop as its last output line rather than by throwing.
    module.Compile_and_run(QStringLiteral("begin repeat until False; end."));
    QCOMPARE(module.OutputText().last(), stopped);

    // The inner try/except catches whatever the loop raises, so the call returns only if the
    // script cannot catch the stop.
    QVERIFY(module.Compile(QStringLiteral("procedure DesktopLoad; begin while True do try while True do ; except end; end;"),
                           nullptr));
    // CallScriptProc reports the stop by throwing, with the same text as the other entry points.
    try {
        module.CallScriptProc(QStringLiteral("DesktopLoad"));
        QFAIL("the endless procedure returned");
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), stopped);
    }

    // A normal page after the stops runs in full and clears RunInterrupted.
    QCOMPARE(module.RunServerPage(QStringLiteral("<% begin %><p>pagina</p><% end. %>")), QStringLiteral("<p>pagina</p>\r\n"));
    QVERIFY(!module.RunInterrupted());
}

// A server page whose list is built against the pivots of the list sort stops at the time
// limit inside Sort, as an endless loop does; the module then runs the next page as usual.
void ScriptModuleTest::hostileSortStops()
{
    QStringList items;
    // Zero-padding to six digits makes string order match numeric order, so the 40000 ranks reach
    // Sort as quadraticSortRanks arranged them.
    for (int rank : quadraticSortRanks(40000))
        items << QString::number(rank).rightJustified(6, QLatin1Char('0'));
    TScriptModule module;
    // 500 ms appears in the message as 0,5 seconds.
    module.SetRunTimeLimit(std::chrono::milliseconds(500));

    // The whole list enters the page as one CommaText string literal, so the time goes to Sort and
    // not to reading input.
    QCOMPARE(module.RunServerPage("<% var l: TStringList; begin l := TStringList.Create; l.CommaText := '"
                                  + items.join(QLatin1Char(',')) + "'; l.Sort; %><p>ordinata</p><% end. %>"),
             QString());
    QCOMPARE(module.OutputText().last(), QStringLiteral("Lo script è stato interrotto: non è terminato entro 0,5 secondi."));
    QVERIFY(module.RunInterrupted());

    QCOMPARE(module.RunServerPage(QStringLiteral("<% begin %><p>pagina</p><% end. %>")), QStringLiteral("<p>pagina</p>\r\n"));
    QVERIFY(!module.RunInterrupted());
}

// Scripts write and read dates and numbers as the rest of the program does.
void ScriptModuleTest::programFormats_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("text");
    // One date-time, 15 March 2023 at 09:05:07, shared by the formatting rows.
    const QString moment = QStringLiteral("EncodeDate(2023, 3, 15) + EncodeTime(9, 5, 7, 0)");
    QTest::newRow("DateToStr") << "DateToStr(" + moment + ")" << "15/03/2023";
    QTest::newRow("FormatDateTime") << "FormatDateTime('dd/mm/yyyy', " + moment + ")" << "15/03/2023";
    QTest::newRow("long date") << "FormatDateTime('dddddd', " + moment + ")" << "mercoledì 15 marzo 2023";
    // Under the Italian locale the time separator is a dot and the hour has no leading zero.
    QTest::newRow("date and time") << "FormatDateTime('c', " + moment + ")" << "15/03/2023 9.05.07";
    QTest::newRow("short time") << "FormatDateTime('t', " + moment + ")" << "9.05";
    // StrToDate parses the same short format: 15 March minus 1 March is 14 days.
    QTest::newRow("StrToDate") << "IntToStr(Trunc(StrToDate('15/03/2023') - EncodeDate(2023, 3, 1)))" << "14";
    // Floats print with a decimal comma and twelve decimals.
    QTest::newRow("FloatToStr") << "FloatToStr(1.5)" << "1,500000000000";
    QTest::newRow("StrToFloat") << "FloatToStr(StrToFloat('2,25') * 2)" << "4,500000000000";
}

void ScriptModuleTest::programFormats()
{
    QFETCH(QString, expression);
    QFETCH(QString, text);
    // The default locale is restored before the comparison, so a failing row cannot leave Italian
    // formats to later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    TScriptModule module;
    // The echo prints the expression, and Print adds CR LF after it, hence the line break added to
    // the expected text.
    const QString page = module.RunServerPage("<% begin %><%= " + expression + " %><% end. %>");
    QLocale::setDefault(saved);
    QCOMPARE(page, text + "\r\n");
}

void ScriptModuleTest::queriesShareOneConnection()
{
    // RunQuery and RunAdoQuery are both used in one page, and each echo prints its own line, so
    // the page is the three values joined by CR LF.
    const QString pageTemplate =
        QStringLiteral("<% var q: TDataset; begin\r\n"
                       "q := RunQuery('SELECT Nome, Valore FROM Contatore WHERE Valore > 0 ORDER BY Nome');\r\n"
                       "while not q.Eof do begin %><%= q.FieldByName('Nome').AsString + '=' + "
                       "IntToStr(q.FieldByName('Valore').AsInteger) %>"
                       "<% q.Next; end; q.Free;\r\n"
                       "q := RunAdoQuery('SELECT Nome FROM Nazione'); %><%= q.Fields[0].AsString %><% q.Free; end. %>");
    TScriptModule module;
    const QStringList page{"Primo=1", "Secondo=2", "ITALIA"};
    QCOMPARE(module.RunServerPage(pageTemplate), page.join("\r\n") + "\r\n");

    // The second run reads through the connection the first one opened.
    QVERIFY(QFile::rename(databasePath(dir_), dir_.filePath(QStringLiteral("moved.mdb"))));
    // Same page as before, although the file is no longer at its path.
    QCOMPARE(module.RunServerPage(pageTemplate), page.join("\r\n") + "\r\n");
    QCOMPARE(module.OutputText().last(), QStringLiteral("Succesfully executed"));
}

void ScriptModuleTest::scriptsCannotWrite_data()
{
    QTest::addColumn<QString>("code");

    // Each row tries a different way of writing, through SQL with or without returned rows, or
    // through a dataset's Edit, Post or Delete.
    QTest::newRow("statement without rows") << "RunQuery('UPDATE Contatore SET Valore = 99');";
    QTest::newRow("statement returning rows") << "RunQuery('UPDATE Contatore SET Valore = 99 RETURNING Valore');";
    QTest::newRow("delete returning rows") << "RunAdoQuery('DELETE FROM Contatore RETURNING Nome');";
    QTest::newRow("posted row") << "q := RunQuery('SELECT ID, Nome FROM Nazione'); q.Edit;"
                                   " q.FieldByName('Nome').AsString := 'FRANCIA'; q.Post;";
    QTest::newRow("deleted row") << "q := RunQuery('SELECT ID, Nome FROM Nazione'); q.Delete;";
}

void ScriptModuleTest::scriptsCannotWrite()
{
    QFETCH(QString, code);
    // Snapshot taken through a separate connection before the script runs.
    const QStringList before = counters(databasePath(dir_));
    TScriptModule module;
    QVERIFY(
        module.RunServerPage(QStringLiteral("<% var q: TDataset; begin %>text<% ") + code + QStringLiteral(" end. %>"))
            .isEmpty());
    // The script compiled, so the failure happens at run time, as the " at " position in the last
    // line confirms.
    QCOMPARE(module.OutputText().at(1), QStringLiteral("Server Compiled succesfully"));
    QVERIFY2(module.OutputText().last().contains(" at "), qPrintable(module.OutputText().last()));
    // Every counter and the nation name are unchanged, so not even part of the write landed.
    QCOMPARE(counters(databasePath(dir_)), before);
}

void ScriptModuleTest::queryFailuresAreRunErrors()
{
    TScriptModule module;
    const QString caught =
        QStringLiteral("<% begin try RunQuery('SELECT 1'); Print('read'); except Print('caught'); end;"
                       " end. %>");
    // With the file gone, the query raises an exception the script itself can catch.
    QVERIFY(QFile::remove(databasePath(dir_)));
    QCOMPARE(module.RunServerPage(caught), QStringLiteral("caught\r\n"));

    // Uncaught, the failure ends the page with no output, and the message names the missing
    // database file.
    QVERIFY(module.RunServerPage(QStringLiteral("<% begin RunQuery('SELECT 1'); end. %>")).isEmpty());
    QVERIFY2(module.OutputText().last().contains("OrvelDesktop.mdb"), qPrintable(module.OutputText().last()));

    // A failed opening leaves the connection closed: the next query tries again.
    init();
    // init rebuilt the database at the same path, and the same module now reads from it.
    QCOMPARE(module.RunServerPage(caught), QStringLiteral("read\r\n"));
    // Malformed SQL also fails at run time, reported on an "Exception: " line.
    QVERIFY(module.RunServerPage(QStringLiteral("<% begin RunQuery('SELEC Nome FROM Contatore'); end. %>")).isEmpty());
    QVERIFY(module.OutputText().last().startsWith(QStringLiteral("Exception: ")));
}

// A page's query that never ends stops at the script's limits: one that counts for ever at its
// time, one that reads rows for ever at its memory, and results kept together at the budget.
void ScriptModuleTest::endlessQueriesStop()
{
    // A recursive CTE with no stop condition: any query over it without LIMIT never ends.
    const QString endless = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ");
    TScriptModule module;
    module.SetRunTimeLimit(std::chrono::milliseconds(300));
    // 16 << 20 bytes is 16 MB, the figure shown in the memory message.
    module.SetRunMemoryLimit(size_t(16) << 20);

    // COUNT(*) keeps no rows, so only the time limit can stop this query.
    QVERIFY(module.RunServerPage("<% begin RunQuery('" + endless + "SELECT COUNT(*) FROM c'); end. %>").isEmpty());
    QCOMPARE(module.OutputText().last(),
             QStringLiteral("Lo script è stato interrotto: non è terminato entro 0,3 secondi."));

    // However slow the machine, only the memory budget may stop the greedy pages.
    module.SetRunTimeLimit(std::chrono::minutes(2));
    const QString tooMuch = QStringLiteral("Lo script è stato interrotto: ha occupato più di 16 MB di memoria.");
    // Selecting every row, each with a text column, makes the result grow until the memory limit
    // stops it.
    QVERIFY(module.RunServerPage("<% begin RunQuery('" + endless + "SELECT x, ''Camera doppia'' FROM c'); end. %>")
                .isEmpty());
    QCOMPARE(module.OutputText().last(), tooMuch);

    // Each 20000-row result fits the budget alone, but the growing array keeps them all alive
    // until together they exceed it.
    QVERIFY(module
                .RunServerPage("<% var Risultati: array of TDataset; i: Integer; begin i := 0; while True do begin "
                               "SetLength(Risultati, i + 1); Risultati[i] := RunQuery('" +
                               endless + "SELECT x FROM c LIMIT 20000'); i := i + 1; end; end. %>")
                .isEmpty());
    QCOMPARE(module.OutputText().last(), tooMuch);

    // A bounded 1000-row query still succeeds after the stops, so the module runs normally again.
    QCOMPARE(module.RunServerPage("<% begin %><%= IntToStr(RunQuery('" + endless +
                                  "SELECT x FROM c LIMIT 1000').RecordCount) %><% end. %>"),
             QStringLiteral("1000\r\n"));
}

void ScriptModuleTest::pageObjectsBecomeVariables()
{
    TObject probe;
    htmlview::THtmlViewer viewer;
    // An IDNameList entry whose object is set becomes a script variable under its ID.
    viewer.SectionList().IDNameList.AddObject(QStringLiteral("Probe"), &probe);
    // An entry with a null object is registered as well; the last Compile shows it gives no
    // variable.
    viewer.SectionList().IDNameList.AddObject(QStringLiteral("Empty"), nullptr);
    TScriptModule module;
    QVERIFY2(module.Compile(QStringLiteral("procedure DesktopLoad;\n"
                                           "begin\n"
                                           "  if Probe = nil then RaiseException(erCustomError, 'not bound');\n"
                                           "end;\n"),
                            &viewer),
             qPrintable(module.OutputText().join('\n')));
    // The procedure raises "not bound" if Probe is nil, so returning normally shows Probe holds
    // the object.
    module.CallScriptProc(QStringLiteral("DesktopLoad"));

    // An entry without an object is no variable.
    QVERIFY(!module.Compile(QStringLiteral("begin if Empty = nil then ; end."), &viewer));
}

// An id may be a name the scripts' library already has: the page object hides it.
void ScriptModuleTest::pageObjectsTakeLibraryNames_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("button kind") << QStringLiteral("Submit");
    QTest::newRow("justification") << QStringLiteral("Left");
    QTest::newRow("routine") << QStringLiteral("IntToStr");
    QTest::newRow("the object's own class") << QStringLiteral("TObject");
}

void ScriptModuleTest::pageObjectsTakeLibraryNames()
{
    QFETCH(QString, id);
    TObject probe;
    htmlview::THtmlViewer viewer;
    // The ID may equal an enumeration value, a routine or the class name; the object is still
    // added under it.
    viewer.SectionList().IDNameList.AddObject(id, &probe);
    TScriptModule module;
    QVERIFY2(module.Compile(QStringLiteral("procedure DesktopLoad;\n"
                                           "begin\n"
                                           "  if %1 = nil then RaiseException(erCustomError, 'not bound');\n"
                                           "end;\n")
                                .arg(id),
                            &viewer),
             qPrintable(module.OutputText().join('\n')));
    // The nil check inside the script proves the name resolves to the object, not to the library's
    // meaning.
    QVERIFY_THROWS_NO_EXCEPTION(module.CallScriptProc(QStringLiteral("DesktopLoad")));
}

void ScriptModuleTest::pageObjectsThatDoNotCompile_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("error");

    // The factory in pageObjectsThatDoNotCompile makes every form control a
    // TUnknownFormControlObj, so the hidden input's ID gives an object of a class scripts lack,
    // and the error names that class.
    QTest::newRow("class scripts do not know")
        << "<form><input type=\"hidden\" id=\"Segreto\" value=\"1\"></form>" << QString() << "TUnknownFormControlObj";
    // IDs that match names the module defines itself, whatever their case, fail with the ID in the
    // error.
    QTest::newRow("id of the structure code") << QString() << "codstruttura"
                                              << "codstruttura";
    QTest::newRow("id Result") << QString() << "RESULT"
                               << "RESULT";
}

void ScriptModuleTest::pageObjectsThatDoNotCompile()
{
    QFETCH(QString, html);
    QFETCH(QString, id);
    QFETCH(QString, error);
    TObject probe;
    htmlview::THtmlViewer viewer;
    // Every element the viewer turns into a control becomes a TUnknownFormControlObj, whatever its
    // kind.
    viewer.ControlFactory = [](htmlview::TElemSymb, htmlview::ThtDocument* document, const htmlview::AttributeList& L,
                               htmlview::ControlPlace&, const htmlview::TProperties&) -> htmlview::TFormControlObj* {
        return new TUnknownFormControlObj(document, L);
    };
    viewer.LoadFromString(html);
    // Only the rows with an ID add the probe; the class row relies on the id attribute in its
    // HTML.
    if (!id.isEmpty())
        viewer.SectionList().IDNameList.AddObject(id, &probe);
    TScriptModule module;
    QVERIFY(!module.Compile(QStringLiteral("procedure DesktopLoad; begin end;"), &viewer));
    const QStringList& output = module.OutputText();
    // Three lines: Compiling, the single error, and the failure line.
    QCOMPARE(output.size(), 3);
    QVERIFY2(output.at(1).startsWith("Compiler: [Error]") && output.at(1).contains(error), qPrintable(output.at(1)));
}

void ScriptModuleTest::serverPagesSeeNoPageObjects()
{
    TObject probe;
    htmlview::THtmlViewer viewer;
    viewer.SectionList().IDNameList.AddObject(QStringLiteral("Probe"), &probe);
    TScriptModule module;
    // Compile with a viewer binds Probe for desktop scripts.
    QVERIFY(module.Compile(QStringLiteral("begin end."), &viewer));
    // RunServerPage compiles without the viewer's objects, so Probe is unknown and the page fails
    // to compile.
    QVERIFY(module.RunServerPage(QStringLiteral("<% begin if Probe = nil then ; end. %>")).isEmpty());
    QCOMPARE(module.OutputText().last(), QStringLiteral("Server Compiling failed"));
}

void ScriptModuleTest::showMessageWaitsForTheBox()
{
    // The box's title is the application name, which the expectation below records.
    QCoreApplication::setApplicationName(QStringLiteral("ZOVAR Desktop"));
    ModalWindows windows;
    QString shown;
    // ModalWindows answers the next QMessageBox by recording its title and text and accepting it.
    windows.expect(Answer::with<QMessageBox>([&](QMessageBox* box) {
        shown = box->windowTitle() + '|' + box->text();
        box->accept();
    }));
    TScriptModule module;
    // The text after ShowMessage is printed only once the box has been answered, so the whole page
    // comes back.
    QCOMPARE(module.RunServerPage(QStringLiteral("<% begin ShowMessage('Dati inviati'); %>after<% end. %>")),
             QStringLiteral("after\r\n"));
    // The expected box must have been shown and answered during the run.
    QVERIFY(windows.allHandled());
    QCOMPARE(shown, QStringLiteral("ZOVAR Desktop|Dati inviati"));
}

QTEST_MAIN(ScriptModuleTest)
#include "tst_scriptmodule.moc"
