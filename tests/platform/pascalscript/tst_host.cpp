// The engine's host interface: declarations by text in plug-in order, classes imported by
// the host, calls by name, run errors, and the names visible at a row.

#include "pascalscript/Engine.h"
#include "pascalscript/Plugins.h"
#include "platform/pascalscript/HostileSortOrder.h"

#include <QTest>

using namespace pascalscript;

namespace {

// A small host class tree, as a program would import its own classes.
struct Shape {
    // The destructor is virtual because the destroy callback deletes engine-owned objects through
    // a Shape pointer.
    virtual ~Shape() = default;
    // Virtual so that the script's Describe, bound once on TShape, reaches Square's override when
    // Shape1 wraps the Host's Square.
    virtual QString describe() const { return QStringLiteral("shape"); }
    // Read and written by the Width property; MakeShape sets it from its argument, so a made shape
    // reports the width it was made with.
    int width = 0;
    // Only a getter exposes this, and no test changes it, so every test that prints Name expects
    // "plain".
    QString name = QStringLiteral("plain");
    // Backs the indexed Cell property, whose accessors reduce both indices modulo 3 to stay inside
    // this 3 by 3 grid.
    int cells[3][3] = {};
    // Counts deletions made by the TShape destroy callback. It is static and shared by every Host,
    // so objectLifetime sets it to zero before it counts.
    static inline int destroyed = 0;
};

// Adds only the describe override; the script class TSquare supplies its own Kind binding, so
// virtual dispatch here works at two levels.
struct Square : Shape {
    QString describe() const override { return QStringLiteral("square"); }
};

// Bundles an engine with the host API that most tests share: a define, the classes plug-in, a
// compile handler that declares routines, classes, variables, types and a constant, and a run
// handler that lends the square to the script before each run.
struct Host {
    Engine engine;
    // Collects the argument of every Print call, in call order, across all runs and calls on this
    // Host.
    QStringList printed;
    // Owned by the Host and lent to scripts as Shape1 without ownership, so a script's Free on it
    // never deletes it.
    Square square;
    // Counts run-handler invocations. runHandlerBeforeEveryRun checks that both run() and
    // callProcedure() raise it.
    int runs = 0;

    Host()
    {
        // Makes DESKTOP a defined symbol for the script's conditional-compilation directives.
        engine.setDefines({QStringLiteral("DESKTOP")});
        // Plug-ins declare in the order they are added. Anything the compile handler declares
        // later can name types that earlier declarations made, while a reference to a type not yet
        // declared drops that declaration.
        engine.addPlugin(classesPlugin());
        // Tests compile several scripts on one Host, and Print and the host classes stay available
        // each time, so the handler's declarations come with every compile.
        engine.setCompileHandler([this](Registrar& r) { declare(r); });
        // The handler's engine parameter is used instead of the member engine, though both are the
        // same object here.
        engine.setRunHandler([this](Engine& e) {
            ++runs;
            // No ownership flag is passed, unlike MakeShape, so the engine never destroys the
            // square. The wrap uses the TSquare class, so `is`, `as` and virtual calls see a
            // TSquare even though Shape1 is declared as TShape.
            e.setVariable(QStringLiteral("Shape1"), e.objects().wrap(e.findClass(QStringLiteral("TSquare")), &square));
        });
    }

    // Each routine and method is declared by its Pascal header text and bound to a C++ callback.
    // Order matters: TShape comes before MakeShape and Shape1 name it, and TLevel comes before
    // TPair, whose field uses it.
    void declare(Registrar& r)
    {
        // Every test's output goes through here, so the tests check behaviour by comparing
        // printed.
        r.addFunction(QStringLiteral("procedure Print(const s: string);"),
                      [this](CallContext& c) { printed << c.stringArg(0); });
        ClassBuilder shape = r.addClass(QStringLiteral("TShape"), QStringLiteral("TObject"));
        // Runs when the engine frees an object it owns, either on an explicit Free or when the
        // last script reference goes. It counts the deletion and then deletes the Shape that
        // MakeShape allocated.
        shape.setDestroy([](void* instance) {
            ++Shape::destroyed;
            delete static_cast<Shape*>(instance);
        });
        // Shared by the accessors below. It casts the call's Self to Shape, which also serves
        // TSquare objects because the lent Square is a Shape.
        auto self = [](CallContext& c) { return c.selfAs<Shape>(); };
        // A getter and a setter make the property read-write. The setter narrows the 64-bit
        // integer argument to the int field.
        shape.addProperty(
            QStringLiteral("Width"), QStringLiteral("Integer"),
            [self](CallContext& c) { c.returnInt(self(c)->width); },
            [self](CallContext& c) { self(c)->width = static_cast<int>(c.intArg(0)); });
        // Without a setter the property is read-only, so assigning to it fails at compile time
        // with "Read-only property".
        shape.addProperty(QStringLiteral("Name"), QStringLiteral("string"),
                          [self](CallContext& c) { c.returnString(self(c)->name); });
        // The type text lists the property's type and then one type per index. This is a string
        // property indexed by one string, so Attribute['x'] reads "attr:x". It has no setter, and
        // using it without an index is reported as a parameter-count error.
        shape.addProperty(QStringLiteral("Attribute"), QStringLiteral("string string"), [](CallContext& c) {
            c.returnString(QStringLiteral("attr:") + c.stringArg(0));
        });
        // This Integer property takes two Integer indices. In the setter the assigned value
        // arrives after the indices, as argument 2. Cell[1, 2] := 5 writes cells[1][2], while
        // Cell[2, 1] still reads 0, which is why properties prints "50".
        shape.addProperty(
            QStringLiteral("Cell"), QStringLiteral("Integer Integer Integer"),
            [self](CallContext& c) { c.returnInt(self(c)->cells[c.intArg(0) % 3][c.intArg(1) % 3]); },
            [self](CallContext& c) { self(c)->cells[c.intArg(0) % 3][c.intArg(1) % 3] = static_cast<int>(c.intArg(2)); });
        // The trailing true declares Describe virtual. Its callback calls the C++ virtual
        // describe(), so the result follows the C++ object's dynamic type.
        shape.addMethod(
            QStringLiteral("function Describe: string;"),
            [self](CallContext& c) { c.returnString(self(c)->describe()); }, true);
        // Declared virtual in TShape so that TSquare's Kind below overrides it. A call through a
        // TShape variable holding a TSquare then answers "square kind".
        shape.addMethod(QStringLiteral("function Kind: string;"),
                        [](CallContext& c) { c.returnString(QStringLiteral("base kind")); }, true);
        ClassBuilder squareClass = r.addClass(QStringLiteral("TSquare"), QStringLiteral("TShape"));
        // Overrides the virtual Kind inherited from TShape. No virtual flag is passed here, and
        // the override still takes part in dispatch.
        squareClass.addMethod(QStringLiteral("function Kind: string;"),
                              [](CallContext& c) { c.returnString(QStringLiteral("square kind")); });
        // Captures TShape's class info at declaration time. Each call allocates a new plain Shape
        // and wraps it with ownership, so the engine frees it through the destroy callback above.
        r.addFunction(QStringLiteral("function MakeShape(w: Integer): TShape;"), [cls = shape.info()](CallContext& c) {
            auto* made = new Shape;
            made->width = static_cast<int>(c.intArg(0));
            c.returnValue(c.objects().wrap(cls, made, true));
        });
        // Declared as TShape but filled by the run handler with a TSquare wrap. The script only
        // sees a value in it once the handler has run.
        r.addVariable(QStringLiteral("Shape1"), QStringLiteral("TShape"));
        // Also set by the host before a run: declarationsByText writes it through a lowercase name
        // and reads back the script's change.
        r.addVariable(QStringLiteral("Counter"), QStringLiteral("Integer"));
        // Ordinals follow the listed order, so Ord(lvHigh) is 1.
        r.addType(QStringLiteral("TLevel"), QStringLiteral("(lvLow, lvHigh)"));
        r.addType(QStringLiteral("TPair"), QStringLiteral("record Left: Integer; Right: TLevel; end;"));
        r.addConstant(QStringLiteral("MaxLevel"), QStringLiteral("Integer"), Value::ordinal(BaseType::S32, 9));
        // The var parameter makes arg(0) refer to the caller's variable, so doubling it in place
        // turns the script's n from 21 into 42.
        r.addFunction(QStringLiteral("procedure Twice(var n: Integer);"), [](CallContext& c) { c.arg(0).i *= 2; });
        // Only requests the stop. The call returns normally, and the run then ends with
        // StopReason::Aborted, as abortRequest shows with the endless loop that follows.
        r.addFunction(QStringLiteral("procedure StopMe;"), [this](CallContext&) { engine.requestAbort(); });
        // A C++ exception thrown from a host routine fails the run, and the failure text starts
        // with "Exception: " and the exception's message.
        r.addFunction(QStringLiteral("procedure Fail(const Why: string);"),
                      [](CallContext& c) { throw std::runtime_error(c.stringArg(0).toStdString()); });
    }

    bool compile(const char* script) { return engine.compile(QByteArray(script)); }
    // Joins the full text of each compiler message with newlines. Tests use it both for
    // diagnostics and for exact comparison, so its format is part of what they check.
    QString messages() const
    {
        QStringList lines;
        for (const CompilerMessage& m : engine.messages())
            lines << QString::fromStdString(m.fullText());
        return lines.join(QLatin1Char('\n'));
    }
    // Returns an empty string when the engine holds no run failure.
    QString failure() const
    {
        return engine.failure() ? QString::fromStdString(engine.failure()->text()) : QString();
    }
};

// The comma text of a list that the script's first Sort draws quadratic.
QByteArray hostileSortText(int count)
{
    // Each rank is zero-padded to six digits, for example 42 becomes "000042", so comparing the
    // strings orders them as the numbers would. Joined with commas, the result is fed to
    // CommaText.
    QByteArrayList items;
    for (int rank : quadraticSortRanks(count))
        items << QByteArray::number(rank).rightJustified(6, '0');
    return items.join(',');
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class HostTest : public QObject {
    Q_OBJECT

private slots:
    void declarationsByText();
    void droppedDeclaration_data();
    void droppedDeclaration();
    void properties();
    void readOnlyProperty();
    void virtualMethods();
    void isAndAs();
    void callByName();
    void runErrors();
    void runHandlerBeforeEveryRun();
    void objectLifetime();
    void visibleNames();
    void failingCompileHandler();
    void hostVariablesHideLibraryNames_data();
    void hostVariablesHideLibraryNames();
    void endlessRunsStop_data();
    void endlessRunsStop();
    void longLibraryCallsStop_data();
    void longLibraryCallsStop();
    void stoppedResortLeavesListUnsorted();
    void abortRequest();
    void memoryBudget();
    void memoryStopGivesAllBack_data();
    void memoryStopGivesAllBack();
    void directiveFailuresInIncludedFiles_data();
    void directiveFailuresInIncludedFiles();
};

void HostTest::declarationsByText()
{
    Host host;
    // Trace: n goes from 21 to 42 through Twice; p.Left takes the constant 9 and p.Right takes
    // lvHigh, whose ordinal is 1, so the single line printed is "42 9 1".
    QVERIFY2(host.compile("var p: TPair; n: Integer;\n"
                          "begin\n"
                          "  n := 21; Twice(n);\n"
                          "  p.Left := MaxLevel; p.Right := lvHigh;\n"
                          "  Counter := Counter + n;\n"
                          "  Print(IntToStr(n) + ' ' + IntToStr(p.Left) + ' ' + IntToStr(Ord(p.Right)));\n"
                          "end."),
             qPrintable(host.messages()));
    // The lookup ignores case. A value set after compiling and before the run is what the script
    // starts with, so Counter ends at 100 + 42 = 142.
    QVERIFY(host.engine.setVariable(QStringLiteral("counter"), Value::ordinal(BaseType::S32, 100)));
    QVERIFY(host.engine.run());
    QCOMPARE(host.printed, QStringList{QStringLiteral("42 9 1")});
    QCOMPARE(host.engine.variable(QStringLiteral("Counter"))->i, 142);
}

void HostTest::droppedDeclaration_data()
{
    // first is the declaration text handed to addFunction, and accepted is the result addFunction
    // is expected to return.
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("accepted");
    // TLater is declared only by the second plug-in, after this declaration is processed.
    QTest::newRow("type declared later") << "function Later: TLater;" << false;
    QTest::newRow("parameter of a later type") << "procedure Use(x: TLater);" << false;
    // Accepted because Integer and string are known, yet a call without its argument still fails
    // to compile, as checked below.
    QTest::newRow("known types") << "function Now2(a: Integer): string;" << true;
}

// A declaration naming a type that no earlier plug-in declared is dropped, as the reference
// engine drops it: scripts using it do not compile.
void HostTest::droppedDeclaration()
{
    QFETCH(QString, first);
    QFETCH(bool, accepted);
    Engine engine;
    // Starting from the opposite of the expected value means a match proves the plug-in actually
    // ran.
    bool result = !accepted;
    // The first plug-in's declaration is processed before the second plug-in declares TLater.
    engine.addPlugin([&](Registrar& r) { result = r.addFunction(first, [](CallContext&) {}); });
    engine.addPlugin([](Registrar& r) { r.addType(QStringLiteral("TLater"), QStringLiteral("Integer")); });
    QVERIFY(engine.compile("begin end."));
    QCOMPARE(result, accepted);
    // Takes the routine's name: the second word, cut before any '(' or ':'. For example "function
    // Later: TLater;" gives "Later", and the other rows give "Use" and "Now2".
    const QByteArray name = first.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('('), 0, 0).section(QLatin1Char(':'), 0, 0).toLatin1();
    // The expected result is false on every row. Later and Use were dropped, and Now2 is called
    // without the Integer it requires.
    QCOMPARE(engine.compile("begin " + name + "; end."), accepted && name != "Now2");
}

void HostTest::properties()
{
    Host host;
    // Index arguments are written in square brackets and separated by commas, one per index type
    // named in the property's type text.
    QVERIFY2(host.compile("begin\n"
                          "  Shape1.Width := 7;\n"
                          "  Shape1.Cell[1, 2] := 5;\n"
                          "  Print(IntToStr(Shape1.Width) + ' ' + Shape1.Name + ' ' + Shape1.Attribute['x']);\n"
                          "  Print(IntToStr(Shape1.Cell[1, 2]) + IntToStr(Shape1.Cell[2, 1]));\n"
                          "end."),
             qPrintable(host.messages()));
    QVERIFY2(host.engine.run(), qPrintable(host.failure()));
    QCOMPARE(host.printed, (QStringList{QStringLiteral("7 plain attr:x"), QStringLiteral("50")}));
    // The property writes go straight to the lent C++ object, so the Host sees them after the run.
    QCOMPARE(host.square.width, 7);
    QCOMPARE(host.square.cells[1][2], 5);
}

void HostTest::readOnlyProperty()
{
    Host host;
    // The position in the message points at the assignment on row 2.
    QVERIFY(!host.compile("begin\n  Shape1.Name := 'x';\nend."));
    QCOMPARE(host.messages(), QStringLiteral("[Error] (2:21): Read-only property"));
    QVERIFY(!host.compile("begin\n  Shape1.Attribute := 'x';\nend."));
    // Assigning to an indexed property without its index is reported as a parameter-count error,
    // not as a read-only one.
    QCOMPARE(host.messages(), QStringLiteral("[Error] (2:20): Invalid number of parameters"));
}

// A virtual method reaches the binding of the object's own class, and through it the
// object's C++ override.
void HostTest::virtualMethods()
{
    Host host;
    // Trace: Shape1 wraps the Square, so it prints "square square kind". MakeShape(3) returns a
    // plain Shape, which gives "shape base kind 3".
    QVERIFY2(host.compile("var s: TShape;\n"
                          "begin\n"
                          "  s := Shape1;\n"
                          "  Print(s.Describe + ' ' + s.Kind);\n"
                          "  s := MakeShape(3);\n"
                          "  Print(s.Describe + ' ' + s.Kind + ' ' + IntToStr(s.Width));\n"
                          "end."),
             qPrintable(host.messages()));
    QVERIFY2(host.engine.run(), qPrintable(host.failure()));
    QCOMPARE(host.printed, (QStringList{QStringLiteral("square square kind"), QStringLiteral("shape base kind 3")}));
}

void HostTest::isAndAs()
{
    Host host;
    // `is` tests the wrapped object's class and not the variable's declared type. A failed `as`
    // raises an exception the script can catch, and ExceptionParam holds its text.
    QVERIFY2(host.compile("var s: TShape; q: TSquare; o: TObject;\n"
                          "begin\n"
                          "  s := MakeShape(1);\n"
                          "  if Shape1 is TSquare then Print('square');\n"
                          "  if not (s is TSquare) then Print('not square');\n"
                          "  q := Shape1 as TSquare; Print(q.Kind);\n"
                          "  o := s;\n"
                          "  try q := o as TSquare; except Print(ExceptionParam); end;\n"
                          "end."),
             qPrintable(host.messages()));
    QVERIFY2(host.engine.run(), qPrintable(host.failure()));
    QCOMPARE(host.printed, (QStringList{QStringLiteral("square"), QStringLiteral("not square"),
                                        QStringLiteral("square kind"), QStringLiteral("Invalid class typecast")}));
}

void HostTest::callByName()
{
    Host host;
    // The main block only runs through run(); callProcedure never runs it, so "main" is never
    // printed.
    QVERIFY(host.compile("procedure Show; begin Print('shown'); end;\n"
                         "function Answer: Integer; begin Print('answer'); Result := 42; end;\n"
                         "procedure WithArg(a: Integer); begin end;\n"
                         "begin Print('main'); end."));
    // Procedure names are matched without regard to case.
    QVERIFY(host.engine.callProcedure(QStringLiteral("show")));
    // A function can be called by name as a procedure, and its result is discarded.
    QVERIFY(host.engine.callProcedure(QStringLiteral("Answer")));
    QCOMPARE(host.printed, (QStringList{QStringLiteral("shown"), QStringLiteral("answer")}));
    QVERIFY(!host.engine.callProcedure(QStringLiteral("Missing")));
    QCOMPARE(host.failure(), QStringLiteral("Unknown procedure"));
    // callProcedure passes no arguments, so a routine that requires one cannot be called this way.
    QVERIFY(!host.engine.callProcedure(QStringLiteral("WithArg")));
    QCOMPARE(host.failure(), QStringLiteral("Not enough parameters"));

    // No procedure at all after a failed compile.
    QVERIFY(!host.compile("begin x; end."));
    // The failed compile also removed the previously compiled program, so Show is no longer found.
    QVERIFY(!host.engine.callProcedure(QStringLiteral("Show")));
    QCOMPARE(host.failure(), QStringLiteral("Unknown procedure"));
}

void HostTest::runErrors()
{
    Host host;
    // Boom's division by zero is on row 6 of the script. HostFails is not called from the main
    // block and is only reached through callProcedure below.
    QVERIFY(host.compile("procedure Uses2; begin Print(IntToStr(1)); end;\n"
                         "procedure Boom;\nvar i: Integer;\nbegin\n  i := 0;\n  i := 1 div i;\nend;\n"
                         "procedure HostFails; begin Fail('no database'); end;\n"
                         "begin Uses2; Boom; end."));
    QVERIFY(!host.engine.run());
    const RunFailure failure = *host.engine.failure();
    QCOMPARE(failure.error.kind, ErrorKind::DivideByZero);
    // Uses2 is 1, IntToStr and Print take 2 and 3 where Uses2 first calls them.
    QCOMPARE(failure.error.procedureNumber, 4);
    QCOMPARE(failure.position.row, 6);
    // The failure text opens with the error name followed by the procedure number.
    QVERIFY(host.failure().startsWith(QStringLiteral("divide by Zero at 4.")));

    // A host routine's exception ends the call with a failure whose text carries the C++ message
    // and a position.
    QVERIFY(!host.engine.callProcedure(QStringLiteral("HostFails")));
    QVERIFY2(host.failure().startsWith(QStringLiteral("Exception: no database at ")), qPrintable(host.failure()));
}

void HostTest::runHandlerBeforeEveryRun()
{
    Host host;
    // The main block and P both print Shape1's name, so each run needs the run handler to have set
    // Shape1 first.
    QVERIFY(host.compile("procedure P; begin Print(Shape1.Name); end;\nbegin P; end."));
    QVERIFY(host.engine.run());
    QVERIFY(host.engine.callProcedure(QStringLiteral("P")));
    // One run() and one callProcedure() give two handler invocations.
    QCOMPARE(host.runs, 2);
    QCOMPARE(host.printed, (QStringList{QStringLiteral("plain"), QStringLiteral("plain")}));
}

// One box per object: freed through one variable, freed for all; an object the script made
// and dropped is freed with its last reference; objects lent by the host are never freed.
void HostTest::objectLifetime()
{
    Host host;
    // The counter is static, so it must be reset before this test counts deletions.
    Shape::destroyed = 0;
    // Trace: a.Free deletes the first made shape (count 1), and b, which refers to the same
    // object, then fails with "Access violation". Setting a to nil drops the second made shape's
    // last reference (count 2). Shape1.Free leaves the lent square alive, so its Name still reads.
    QVERIFY2(host.compile("var a, b: TShape;\n"
                          "begin\n"
                          "  a := MakeShape(1); b := a;\n"
                          "  a.Free;\n"
                          "  try Print(IntToStr(b.Width)); except Print(ExceptionParam); end;\n"
                          "  a := MakeShape(2); a := nil;\n"
                          "  Shape1.Free;\n"
                          "  Print(Shape1.Name);\n"
                          "end."),
             qPrintable(host.messages()));
    QVERIFY2(host.engine.run(), qPrintable(host.failure()));
    QCOMPARE(host.printed, (QStringList{QStringLiteral("Access violation"), QStringLiteral("plain")}));
    QCOMPARE(Shape::destroyed, 2);
}

void HostTest::visibleNames()
{
    Host host;
    // The trailing comments number the rows, which are what visibleNames takes.
    const char* script = "var Early: Integer;\n"          // 1
                         "procedure Work(Arg: string);\n" // 2
                         "var Inner: TShape;\n"           // 3
                         "begin\n"                        // 4
                         "  Inner := nil;\n"              // 5
                         "end;\n"                         // 6
                         "var Late: TPair;\n"             // 7
                         "begin\n"                        // 8
                         "end.";                          // 9
    QVERIFY(host.compile(script));
    // Lists the names visible at a row. With a qualifier it lists instead the members of the
    // variable with that name.
    auto names = [&](int row, const char* qualifier) {
        QStringList list;
        for (const VisibleName& n : host.engine.visibleNames(row, QString::fromLatin1(qualifier)))
            list << QString::fromStdString(n.name);
        return list;
    };
    // Row 5 lies inside Work's body. Its locals, its parameter, globals declared above it, library
    // routines and host variables are visible there; Late, declared further down, is not.
    const QStringList inWork = names(5, "");
    QVERIFY(inWork.contains(QStringLiteral("Inner")));
    QVERIFY(inWork.contains(QStringLiteral("Arg")));
    QVERIFY(inWork.contains(QStringLiteral("Early")));
    QVERIFY(!inWork.contains(QStringLiteral("Late")));
    QVERIFY(inWork.contains(QStringLiteral("IntToStr")));
    QVERIFY(inWork.contains(QStringLiteral("Shape1")));
    const QStringList inMain = names(8, "");
    QVERIFY(inMain.contains(QStringLiteral("Late")));
    QVERIFY(!inMain.contains(QStringLiteral("Inner")));
    // For a record variable, the qualifier yields exactly its fields, in declaration order.
    QCOMPARE(names(8, "Late"), (QStringList{QStringLiteral("Left"), QStringLiteral("Right")}));
    // For a class variable, the members include its properties, its methods and those it inherits,
    // such as Free.
    const QStringList members = names(5, "Inner");
    QVERIFY(members.contains(QStringLiteral("Width")));
    QVERIFY(members.contains(QStringLiteral("Describe")));
    QVERIFY(members.contains(QStringLiteral("Free")));

    // While a routine is being written, its names are still offered.
    QVERIFY(!host.compile("procedure Work;\nvar Typing: Integer;\nbegin\n  Typ"));
    QVERIFY(names(4, "").contains(QStringLiteral("Typing")));
}


// A host that refuses a declaration throws from its compile handler: the compile fails
// with the exception's text. A variable may not take a name already declared, nor Result.
void HostTest::failingCompileHandler()
{
    Engine engine;
    QList<bool> accepted;
    // The handler runs inside the compile. The values addVariable returns show which declarations
    // were taken before the handler throws.
    engine.setCompileHandler([&](Registrar& r) {
        accepted << r.addVariable(QStringLiteral("CodStruttura"), QStringLiteral("string"));
        // Refused because names ignore case, so this one duplicates the variable just added.
        accepted << r.addVariable(QStringLiteral("codstruttura"), QStringLiteral("string"));
        // Result is refused as a variable name, whatever its case.
        accepted << r.addVariable(QStringLiteral("RESULT"), QStringLiteral("string"));
        // Refused because the class it names has not been declared.
        accepted << r.addVariable(QStringLiteral("Edit1"), QStringLiteral("TUnknownClass"));
        // The exception's text becomes the compile's only error message, placed at row 1, column
        // 1.
        throw std::runtime_error("Duplicate identifier 'codstruttura'");
    });
    QVERIFY(!engine.compile("begin end."));
    QCOMPARE(accepted, (QList<bool>{true, false, false, false}));
    QCOMPARE(engine.messages().size(), size_t(1));
    QCOMPARE(QString::fromStdString(engine.messages().front().fullText()),
             QStringLiteral("[Error] (1:1): Duplicate identifier 'codstruttura'"));
}

// A page's element ids become host variables: one may take the name of a library routine,
// type or enumerator, which it then hides in expressions, while a type of that name still
// declares. A second variable of the name is refused.
void HostTest::hostVariablesHideLibraryNames_data()
{
    QTest::addColumn<QString>("name");
    // Submit is the first enumerator of WithType, and Button is one in the middle.
    QTest::newRow("enumerator") << QStringLiteral("Submit");
    QTest::newRow("enumerator in the middle") << QStringLiteral("Button");
    // Matches the enumerator Left of JustifyType only when case is ignored.
    QTest::newRow("enumerator, other case") << QStringLiteral("left");
    QTest::newRow("routine") << QStringLiteral("IntToStr");
    // In the script, TObject then names both a host variable and the type of Kept.
    QTest::newRow("class") << QStringLiteral("TObject");
}

void HostTest::hostVariablesHideLibraryNames()
{
    QFETCH(QString, name);
    Engine engine;
    // A plug-in declares the enumerations before the compile handler adds the variable that hides
    // one of their names.
    engine.addPlugin([](Registrar& r) {
        r.addType(QStringLiteral("WhichType"), QStringLiteral("(Submit, ResetB, Button, Browse)"));
        r.addType(QStringLiteral("JustifyType"), QStringLiteral("(NoJustify, Left, Centered, Right)"));
    });
    QList<bool> accepted;
    engine.setCompileHandler([&](Registrar& r) {
        accepted << r.addVariable(name, QStringLiteral("Integer"));
        // The same name in upper case is refused as a second variable.
        accepted << r.addVariable(name.toUpper(), QStringLiteral("string"));
    });
    // The script starts with the hiding variable at 21.
    engine.setRunHandler([&](Engine& e) { e.setVariable(name, Value::ordinal(BaseType::S32, 21)); });
    // Kept still declares with TObject as its type, even when TObject is also the variable's name.
    // Trace: Ord(Browse) is 3, so the variable becomes 21 * 2 + 3 = 45.
    const QString script = QStringLiteral("var Kept: TObject; Other: WhichType;\n"
                                          "begin\n"
                                          "  Kept := nil; Other := Browse;\n"
                                          "  %1 := %1 * 2 + Ord(Other);\n"
                                          "end.")
                               .arg(name);
    QVERIFY(engine.compile(script.toUtf8()));
    QCOMPARE(accepted, (QList<bool>{true, false}));
    QVERIFY(engine.run());
    QCOMPARE(engine.variable(name)->i, 45);
}

// Every way a script can go on for ever stops at the limit; the script cannot catch the stop,
// its finally parts run, and the engine runs the next script as usual.
void HostTest::endlessRunsStop_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("printed");
    // No row prints anything except the finally row, which prints "finally" exactly once.
    QTest::newRow("while") << QByteArray("begin while True do ; end.") << QStringList();
    QTest::newRow("repeat") << QByteArray("begin repeat until False; end.") << QStringList();
    // Assigning to the loop counter keeps resetting it, so the loop never reaches 10.
    QTest::newRow("for back and forth")
        << QByteArray("var i: Integer; begin for i := 1 to 10 do i := 1; end.") << QStringList();
    // No loop at all: F(60) makes about 2^60 calls, too many to finish.
    QTest::newRow("calls without a loop")
        << QByteArray("function F(n: Integer): Integer;\n"
                      "begin if n = 0 then Result := 0 else Result := F(n - 1) + F(n - 1); end;\n"
                      "begin F(60); end.")
        << QStringList();
    // The stop passes through except without being caught, so the outer loop does not carry on.
    QTest::newRow("except cannot catch it")
        << QByteArray("begin while True do try while True do ; except Print('caught'); end; end.")
        << QStringList();
    // The finally part runs once after the stop, then its own endless loop is stopped as well.
    QTest::newRow("finally runs, and stops again")
        << QByteArray("begin try while True do ; finally Print('finally'); while True do ; end; end.")
        << QStringList{QStringLiteral("finally")};
    // A Continue inside finally does not restart the outer loop once the stop has begun.
    QTest::newRow("a jump out of finally cannot end it")
        << QByteArray("begin while True do try while True do ; finally Continue; end; end.") << QStringList();
}

void HostTest::endlessRunsStop()
{
    QFETCH(QByteArray, script);
    QFETCH(QStringList, printed);
    Host host;
    // The limit is short, 20 milliseconds, because every row would otherwise never end.
    host.engine.setTimeLimit(std::chrono::milliseconds(20));
    QVERIFY2(host.engine.compile(script), qPrintable(host.messages()));
    QVERIFY(!host.engine.run());
    QCOMPARE(host.engine.failure()->stopped, StopReason::TimeLimit);
    QCOMPARE(host.failure(), QStringLiteral("Time limit exceeded"));
    QCOMPARE(host.printed, printed);

    // The same engine then compiles and runs a finite script without being stopped, so no earlier
    // stop stays in force.
    host.printed.clear();
    QVERIFY(host.compile("var i: Integer; begin for i := 1 to 3 do Print(IntToStr(i)); end."));
    QVERIFY(host.engine.run());
    QCOMPARE(host.printed, (QStringList{"1", "2", "3"}));
}

// A library call whose work grows with its input beyond what the memory budget bounds stops
// at the time limit as a loop does: each of these would go on for minutes or hours.
void HostTest::longLibraryCallsStop_data()
{
    QTest::addColumn<QByteArray>("script");
    // The list's comma text holds the 40000 items from hostileSortText in the order that makes the
    // first Sort quadratic.
    QTest::newRow("sort of a list built against its pivots")
        << "var l: TStringList; begin l := TStringList.Create; l.CommaText := '" + hostileSortText(40000)
               + "'; Print('ready'); l.Sort; Print('done'); end.";
    // Two million line feeds give two million empty lines. Each one is inserted into a sorted list
    // that accepts duplicates.
    QTest::newRow("sorted list taking a text")
        << QByteArray("var l: TStringList; s: string; begin l := TStringList.Create; l.Sorted := True;\n"
                      "l.Duplicates := dupAccept; s := StringOfChar(#10, 2000000); Print('ready');\n"
                      "l.Text := s; Print('done'); end.");
    // The needle ends in 'b' and the hay holds only 'a', so every Pos call searches all of it and
    // returns 0, and the loop never ends.
    QTest::newRow("search for a long needle")
        << QByteArray("var hay, needle: string; begin hay := StringOfChar('a', 10000000);\n"
                      "needle := StringOfChar('a', 100000) + 'b'; Print('ready');\n"
                      "while Pos(needle, hay) = 0 do ; Print('done'); end.");
    // The 100000 items are all assigned from one string, and IndexOf compares each of them with a
    // longer text that none of them equals.
    QTest::newRow("search through texts that share their memory")
        << QByteArray("var l: TStringList; s: string; i: Integer; begin s := StringOfChar('a', 10000000);\n"
                      "l := TStringList.Create; for i := 1 to 100000 do l.Add(s); Print('ready');\n"
                      "l.IndexOf(s + 'b'); Print('done'); end.");
    // Each StrToIntDef call reads the fifty million leading spaces before reaching the digit.
    QTest::newRow("reading a long text again and again")
        << QByteArray("var s: string; i: Integer; begin s := StringOfChar(' ', 50000000) + '1'; Print('ready');\n"
                      "for i := 1 to 1000 do StrToIntDef(s, 0); Print('done'); end.");
}

void HostTest::longLibraryCallsStop()
{
    QFETCH(QByteArray, script);
    Host host;
    // 500 milliseconds leaves time to build each row's input before the stop.
    host.engine.setTimeLimit(std::chrono::milliseconds(500));
    QVERIFY2(host.engine.compile(script), qPrintable(host.messages()));
    QVERIFY(!host.engine.run());
    QCOMPARE(host.failure(), QStringLiteral("Time limit exceeded"));
    // "ready" without "done" shows the stop happened inside the library call itself.
    QCOMPARE(host.printed, QStringList{QStringLiteral("ready")});

    // After the stop, an ordinary Sort on the same engine still works.
    QVERIFY(host.compile("var l: TStringList; begin l := TStringList.Create; l.CommaText := 'b,c,a'; l.Sort;\n"
                         "Print(l.CommaText); end."));
    QVERIFY(host.engine.run());
    QCOMPARE(host.printed.last(), QStringLiteral("a,b,c"));
}

// A sorted list that a stopped run was sorting again for a change of case sensitivity keeps
// every item and no longer claims an order it does not have.
void HostTest::stoppedResortLeavesListUnsorted()
{
    // Items in order ignoring case; with case they order by the bits their case spells, which
    // draws the new sort quadratic.
    const std::vector<int> ranks = quadraticSortRanks(40000);
    // Each line is 16 case letters, 'a' for a set bit and 'A' for a clear one, starting at bit 15,
    // then the item's place padded to six digits. Ignoring case, all the prefixes are equal, so
    // the place suffix puts the lines in order.
    QByteArrayList lines;
    for (size_t place = 0; place < ranks.size(); ++place) {
        QByteArray line;
        for (int bit = 15; bit >= 0; --bit)
            line += (ranks[place] >> bit) & 1 ? 'a' : 'A';
        lines << line + QByteArray::number(qulonglong(place)).rightJustified(6, '0');
    }
    Host host;
    host.engine.setTimeLimit(std::chrono::milliseconds(500));
    // Loading, resorting and showing are separate procedures so that each is its own call. The
    // global l keeps the list from one call to the next.
    QVERIFY(host.engine.compile("var l: TStringList;\n"
                                "procedure Load; begin l := TStringList.Create; l.Sorted := True; l.CommaText := '"
                                + lines.join(',') + "'; end;\n"
                                "procedure Resort; begin l.CaseSensitive := True; end;\n"
                                "procedure Show;\n"
                                "begin Print(IntToStr(l.Count)); if l.Sorted then Print('sorted') else Print('unsorted'); end;\n"
                                "begin end."));
    QVERIFY2(host.engine.callProcedure(QStringLiteral("Load")), qPrintable(host.failure()));
    // Switching CaseSensitive on makes the sorted list sort itself again, and the time limit stops
    // it partway.
    QVERIFY(!host.engine.callProcedure(QStringLiteral("Resort")));
    QCOMPARE(host.failure(), QStringLiteral("Time limit exceeded"));
    QVERIFY2(host.engine.callProcedure(QStringLiteral("Show")), qPrintable(host.failure()));
    // All 40000 items survive, and Sorted reads false after the interrupted resort.
    QCOMPARE(host.printed, (QStringList{QStringLiteral("40000"), QStringLiteral("unsorted")}));
}

// A request to stop ends the run in progress only; the next run is not affected.
void HostTest::abortRequest()
{
    Host host;
    // StopMe requests the stop before the endless loop, so the loop is what the abort ends.
    QVERIFY(host.compile("procedure Endless; begin StopMe; while True do ; end;\n"
                         "procedure Short; begin Print('short'); end;\n"
                         "begin end."));
    QVERIFY(!host.engine.callProcedure(QStringLiteral("Endless")));
    QCOMPARE(host.engine.failure()->stopped, StopReason::Aborted);
    QCOMPARE(host.failure(), QStringLiteral("Run aborted"));
    // The next call runs to the end, so the abort request does not carry over.
    QVERIFY(host.engine.callProcedure(QStringLiteral("Short")));
    QCOMPARE(host.printed, QStringList{QStringLiteral("short")});
}

// A run may take far more than its budget in all when it frees as it goes: what it frees is given
// back. One that holds more stops, and the next run has the whole budget again.
void HostTest::memoryBudget()
{
    // 8 << 20 is 8,388,608 bytes.
    const int64_t limit = 8 << 20;
    Host host;
    host.engine.setMemoryLimit(limit);
    // Each of the 200 iterations replaces or frees what it allocates, so the total allocated is
    // far above the budget while the amount held at once stays below it.
    const char* churning = "var i: Integer; s: string; a: array of string; l: TStringList; m: TMemoryStream;\n"
                           "begin\n"
                           "  for i := 1 to 200 do begin\n"
                           "    s := StringOfChar('x', 1000000);\n"
                           "    SetLength(a, 10000); a[0] := s + s;\n"
                           "    l := TStringList.Create; l.Add(s + 'x'); l.Free;\n"
                           "    m := TMemoryStream.Create; m.WriteBuffer(s, 500000); m.Free;\n"
                           "  end;\n"
                           "  Print('done');\n"
                           "end.";
    QVERIFY(host.compile(churning));
    QVERIFY2(host.engine.run(), qPrintable(host.failure()));
    // The peak must show real use above 3,000,000 bytes while staying within the limit.
    QVERIFY2(host.engine.memoryPeak() > 3000000 && host.engine.memoryPeak() <= limit,
             qPrintable(QString::number(host.engine.memoryPeak())));

    // Doubling the string without end must hit the budget.
    QVERIFY(host.compile("var s: string; begin s := 'x'; while True do s := s + s; end."));
    QVERIFY(!host.engine.run());
    QCOMPARE(host.engine.failure()->stopped, StopReason::MemoryLimit);
    QCOMPARE(host.failure(), QStringLiteral("Memory limit exceeded"));
    QVERIFY(host.engine.memoryPeak() <= limit);

    // The same churning script succeeds again, so the budget is whole again after the memory stop.
    QVERIFY(host.compile(churning));
    QVERIFY2(host.engine.run(), qPrintable(host.failure()));
    // The run stopped for memory printed nothing, so "done" comes only from the two churning runs.
    QCOMPARE(host.printed, (QStringList{"done", "done"}));
}

// Wherever the budget stops a run, what the run was building is given back with the rest: a
// fixed array in the frame of a call, the frames of calls themselves, a record around one, an array SetLength copies
// because another variable shares it, the globals set back to their initial values.
void HostTest::memoryStopGivesAllBack_data()
{
    QTest::addColumn<QString>("script");
    // Each call's frame holds a fixed array of 100000 Integers, so the budget runs out within a
    // few dozen levels.
    QTest::newRow("fixed array in a call") << "procedure Down(Level: Integer);\n"
                                              "var Cells: array[0..99999] of Integer;\n"
                                              "begin Cells[0] := Level; Down(Level + 1); end;\n"
                                              "begin Down(0); end.";
    QTest::newRow("record holding a fixed array")
        << "type TBox = record Name: string; Cells: array[0..99999] of Integer; end;\n"
           "procedure Down(Level: Integer);\n"
           "var Box: TBox;\n"
           "begin Box.Name := 'x'; Down(Level + 1); end;\n"
           "begin Down(0); end.";
    // The assignment b := a makes the two arrays share, so each SetLength has to copy before it
    // grows a.
    QTest::newRow("shared array grown") << "var a, b: array of string;\n"
                                           "begin\n"
                                           "  while True do begin b := a; SetLength(a, Length(a) * 2 + 1000); end;\n"
                                           "end.";
    // Wide frames, so the budget is reached before the native stack even in an instrumented build.
    QStringList locals;
    // Makes the names v0 to v127 for the locals of every frame.
    for (int n = 0; n < 128; ++n)
        locals << QStringLiteral("v%1").arg(n);
    QTest::newRow("frames of a deep recursion") << "procedure Down(Level: Integer);\n"
                                                   "var " + locals.join(", ") + ": Integer;\n"
                                                   "begin v0 := Level; Down(Level + 1); end;\n"
                                                   "begin Down(0); end.";
    // The globals, including the record's strings, return to their first values when the stopped
    // run is cleaned up.
    QTest::newRow("global record") << "type TEntry = record Key, Text: string; end;\n"
                                      "var Entry: TEntry; s: string;\n"
                                      "begin Entry.Key := 'k'; s := 'x'; while True do s := s + s; end.";
}

void HostTest::memoryStopGivesAllBack()
{
    QFETCH(QString, script);
    Host host;
    // The same 8 MiB budget as memoryBudget.
    host.engine.setMemoryLimit(8 << 20);
    QVERIFY2(host.compile(script.toUtf8().constData()), qPrintable(host.messages()));
    QVERIFY(!host.engine.run());
    QCOMPARE(host.failure(), QStringLiteral("Memory limit exceeded"));
    // Nothing it took is held; giving back the globals' first values, older than the run, may
    // take the count below zero.
    QVERIFY2(host.engine.memoryHeld() <= 0, qPrintable(QString::number(host.engine.memoryHeld())));
}

// A directive's failure is placed at its row and column in the file that holds it, an
// included one too, after comments that keep a line end on their row.
void HostTest::directiveFailuresInIncludedFiles_data()
{
    QTest::addColumn<QByteArray>("included");
    QTest::addColumn<QString>("message");
    // The rows mix CRLF and LF line ends, and each puts comments, blank lines or indentation
    // before the failing directive.
    QTest::newRow("define not closed") << QByteArray("{ note }\r\n\r\n  {$IFDEF X}\r\nvar a: Integer;\r\n")
                                       << "[Error] (2:5): Define not closed";
    QTest::newRow("else twice") << QByteArray("(* a *)\n{$IFDEF X}\n{$ELSE}\n  {$ELSE}\n{$ENDIF}\n")
                                << "[Error] (1:32): Can't use ELSE twice";
    QTest::newRow("unknown directive") << QByteArray("// a\r\n\r\n   {$HUH}\r\n")
                                       << "[Error] (2:6): Unknown compiler directives";
    // The message names both the missing file and the included file that asked for it.
    QTest::newRow("nested include missing") << QByteArray("\n{$I missing.inc}\n")
                                            << "[Error] (1:4): Unable to find file 'missing.inc' used from 'part.inc'";
}

void HostTest::directiveFailuresInIncludedFiles()
{
    QFETCH(QByteArray, included);
    QFETCH(QString, message);
    Host host;
    // Supplies part.inc for each request for that name and no file for any other name, so the
    // nested missing.inc is not found. The second argument is ignored.
    host.engine.setIncludeHandler(
        [&included](const std::string& name, const std::string&) -> std::optional<std::string> {
            if (name != "part.inc")
                return std::nullopt;
            return included.toStdString();
        });
    // The main script includes part.inc on its second row, and the expected message positions
    // refer to the included text.
    QVERIFY(!host.compile("var b: Integer;\n{$I part.inc}\nbegin end."));
    QCOMPARE(host.messages(), message);
}

// Runs the test slots under a console application, with no GUI.
QTEST_GUILESS_MAIN(HostTest)
#include "tst_host.moc"
