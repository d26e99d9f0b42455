/*
 * Wraps one script engine, PSScript1, behind the calls the program makes. SetUpEngine installs the
 * plug-ins and two handlers. The compile handler declares the host's functions and variables, and
 * the run handler gives the page objects and CodStruttura their values before each run. Compile,
 * Compile_and_run and RunServerPage clear FOutputText and then go through CompileScript, the
 * message helpers and RunMain, so the output tells how far a call got. FServerPage and fViewer,
 * set before a compile, decide whether page objects are declared and bound; the limits are handed
 * to the engine whenever they change.
 */
#include "Dodovozor/DmScript.h"

#include "Dodovozor/ScriptFormats.h"
#include "Dodovozor/ScriptHtmlImport.h"

#include "core/DatabaseLocation.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlDataSet.h"
#include "db/TimeLimit.h"
#include "htmlview/THtmlViewer.h"
#include "htmlview/TIDObject.h"
#include "pascalscript/Plugins.h"
#include "pascalscript/TimeLimitText.h"
#include "pascalscript/controls/ControlsPlugin.h"
#include "pascalscript/db/DataSetPlugin.h"
#include "sysutils/Exception.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

using pascalscript::CallContext;
using pascalscript::Engine;
using pascalscript::Registrar;

TScriptModule* ScriptModule = nullptr;

namespace {

const QString desktopDefine = QStringLiteral("DESKTOP");

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A query of a script, whose rows the run's memory budget counts.
class ScriptQuery : public db::Query {
public:
    using db::Query::Query;
    pascalscript::ChargedBytes rowsHeld;
};

// The platform's plain message box: OK, the application title as caption. The time the user
// takes to close it is not the script's.
void ScriptShowMessage(CallContext& context)
{
    const pascalscript::RunLimit::Pause userWait(context.exec().limit);
    const QString message = context.stringArg(0);
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    // The script came from the server: its text is shown as it is, never as a page.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

TScriptModule::TScriptModule(QObject* owner)
    : QObject(owner)
    , FDefines{desktopDefine}
    , dbConnection(std::make_unique<db::Connection>())
{
    // A template comes from a server: its queries may read the facility's data, never change it.
    dbConnection->setReadOnly(true);
    // The handlers capture this, and the engine is a member, so it goes before the module they
    // call into.
    SetUpEngine(PSScript1);
    PSScript1.setTimeLimit(FRunTimeLimit);
    PSScript1.setMemoryLimit(FRunMemoryLimit);
}

TScriptModule::~TScriptModule() = default;

void TScriptModule::SetRunTimeLimit(std::chrono::milliseconds limit)
{
    // The limit is kept here too, so RunFailureText can name the limit that stopped a run.
    FRunTimeLimit = limit;
    PSScript1.setTimeLimit(limit);
}

void TScriptModule::SetRunMemoryLimit(size_t bytes)
{
    FRunMemoryLimit = bytes;
    PSScript1.setMemoryLimit(bytes);
}

bool TScriptModule::RunInterrupted() const
{
    const auto& failure = PSScript1.failure();
    return failure && (failure->stopped == pascalscript::StopReason::TimeLimit ||
                       failure->stopped == pascalscript::StopReason::MemoryLimit);
}

QString TScriptModule::RunFailureText() const
{
    const auto& failure = PSScript1.failure();
    if (!failure)
        return {};
    // Numbers in the message use the Italian decimal comma: a limit of 1572864 bytes reads "1,5"
    // MB, and the default 268435456 reads "256".
    const QLocale italian(QLocale::Italian);
    switch (failure->stopped) {
    case pascalscript::StopReason::TimeLimit:
        return pascalscript::timeLimitText(FRunTimeLimit);
    case pascalscript::StopReason::MemoryLimit:
        return QStringLiteral("Lo script è stato interrotto: ha occupato più di %1 MB di memoria.")
            .arg(italian.toString(FRunMemoryLimit / double(1 << 20)));
    // Any other stop reason, a run error included, reports the engine's own text.
    default:
        return fromUtf8(failure->text());
    }
}

void TScriptModule::SetUpEngine(Engine& engine)
{
    // The same setup serves the module's engine and the separate engine used for completion, so
    // both declare the same names.
    pascalscript::CompileOptions options;
    options.allowNoBegin = true;
    options.allowNoEnd = true;
    engine.setOptions(options);
    engine.setDefines(FDefines);
    // Every script here came from the server: none may read or write a local file.
    engine.addPlugin(pascalscript::classesPlugin(pascalscript::LocalFiles::Refused));
    engine.addPlugin(pascalscript::dateUtilsPlugin());
    engine.addPlugin(pascalscript::dataSetPlugin());
    engine.addPlugin([this](Registrar& r) { PSCustomPlugin1CompileImport1(r); });
    engine.addPlugin(pascalscript::controlsPlugin());
    engine.setCompileHandler([this](Registrar& r) { PSScript1Compile(r); });
    engine.setRunHandler([this](Engine& e) { PSScript1Execute(e); });
}

void TScriptModule::PSCustomPlugin1CompileImport1(Registrar& r)
{
    DeclareHtmlTypes(r);
    DeclareHtmlClasses(r);
}

void TScriptModule::PSScript1Compile(Registrar& r)
{
    auto runQuery = [this](CallContext& c) { ScriptRunAdoQuery(c); };
    r.addFunction(QStringLiteral("function RunAdoQuery(aSql: string): TDataset;"), runQuery);
    // The define is matched without case. FDefines holds DESKTOP from the constructor, so RunQuery
    // is declared as a second name for RunAdoQuery.
    if (FDefines.contains(desktopDefine, Qt::CaseInsensitive))
        r.addFunction(QStringLiteral("function RunQuery(aSql: string): TDataset;"), runQuery);
    r.addFunction(QStringLiteral("procedure ShowMessage(const Msg: string);"),
                  [](CallContext& c) { ScriptShowMessage(c); });
    r.addFunction(QStringLiteral("procedure Print(const s: string);"),
                  [this](CallContext& c) { FPrintText.append(c.keptStringArg(0)); });
    r.addVariable(QStringLiteral("CodStruttura"), QStringLiteral("string"));
    // Page objects are declared only for a page script; a server page is compiled with no viewer
    // objects.
    if (!FServerPage)
        RegisterPageObjects(r);
}

// A raised exception becomes the compile's error.
void TScriptModule::RegisterPageObjects(Registrar& r)
{
    // fViewer is a QPointer: once the viewer is destroyed it reads as null, and no objects are
    // declared.
    if (!fViewer)
        return;
    const htmlview::NamedObjectList& objects = fViewer->SectionList().IDNameList;
    for (const QString& id : objects.Ids()) {
        const htmlview::TIDObject* object = objects.Find(id);
        if (!object)
            continue;
        const QString className = ScriptClassName(*object);
        // addVariable fails either for a class the engine does not know or for a name already
        // taken. The class lookup tells which of the two the message reports.
        if (r.addVariable(id, className))
            continue;
        if (!r.findClass(className).valid())
            throw sysutils::Exception(QStringLiteral("Unknown type '%1' of '%2'").arg(className, id));
        throw sysutils::Exception(QStringLiteral("Duplicate identifier '%1'").arg(id));
    }
}

void TScriptModule::PSScript1Execute(Engine& engine)
{
    if (!FServerPage && fViewer) {
        const htmlview::NamedObjectList& objects = fViewer->SectionList().IDNameList;
        for (const QString& id : objects.Ids()) {
            htmlview::TIDObject* object = objects.Find(id);
            // An id whose object is missing, or whose class the engine does not know, is skipped.
            pascalscript::ClassInfo* scriptClass = object ? engine.findClass(ScriptClassName(*object)) : nullptr;
            if (scriptClass)
                engine.setVariable(id,
                                   engine.objects().wrap(scriptClass, object, false, dynamic_cast<QObject*>(object)));
        }
    }
    // Set on every run, so a change made through SetCodStruttura reaches the next run without
    // recompiling.
    engine.setVariable(QStringLiteral("CodStruttura"),
                       pascalscript::Value::ansiString(pascalscript::ansiFromQString(FCodStruttura)));
}

// The script owns the query it gets and frees it. Reading its rows may take what is left of the
// run's time and memory, and the rows count as the script's while it holds them.
void TScriptModule::ScriptRunAdoQuery(CallContext& context)
{
    // The connection opens at the first query, from the database file's connection string, and
    // stays open for later ones.
    if (!dbConnection->isOpen()) {
        dbConnection->setConnectionString(core::GetConnectionString(core::DatabaseFileName()));
        dbConnection->open();
    }
    auto query = std::make_unique<ScriptQuery>(*dbConnection);
    query->setSql(context.stringArg(0));
    // The query gets only what the run has left of its time and of its memory budget.
    query->setTimeLimit(context.exec().limit.timeLeft());
    query->setMemoryLimit(static_cast<qint64>(pascalscript::MemoryBudget::roomLeft()));
    try {
        query->open();
    } catch (const db::TimeoutError&) {
        // The reading took what was left of the run's time: the run stops as at its deadline.
        throw pascalscript::RunStopped{pascalscript::StopReason::TimeLimit};
    } catch (const db::MemoryLimitError&) {
        // The rows would take more than the run has left: it stops as at any growth past its budget.
        pascalscript::MemoryBudget::chargeOversize();
        throw;
    }
    query->rowsHeld.hold(static_cast<size_t>(query->readBytes()));
    context.returnValue(pascalscript::dataSetValue(context, query.release(), true));
}

bool TScriptModule::CompileScript(const QString& script)
{
    // Stored before compiling, so ScriptText holds the text even when the compile throws.
    FScriptText = script;
    // The locale is taken afresh at each compile, so changed program formats reach the next
    // script.
    PSScript1.setLocale(ProgramScriptLocale());
    try {
        return PSScript1.compile(script.toUtf8());
    } catch (const std::exception& error) {
        FOutputText.append(QStringLiteral("Compiler: ") + sysutils::messageOf(error));
        return false;
    }
}

void TScriptModule::AddCompilerMessages()
{
    for (const pascalscript::CompilerMessage& message : PSScript1.messages())
        FOutputText.append(QStringLiteral("Compiler: ") + fromUtf8(message.fullText()));
}

// Only the first error is reported, with its row and column; messages of other kinds are passed
// over.
void TScriptModule::AddFirstCompilerError()
{
    for (const pascalscript::CompilerMessage& message : PSScript1.messages()) {
        if (message.kind != pascalscript::CompilerMessage::Kind::Error)
            continue;
        FOutputText.append(QStringLiteral("Compiler: %1 [%2:%3]")
                               .arg(fromUtf8(message.fullText()))
                               .arg(message.position.row)
                               .arg(message.position.col));
        return;
    }
}

void TScriptModule::AddInterruption()
{
    if (RunInterrupted())
        FOutputText.append(RunFailureText());
}

bool TScriptModule::RunMain()
{
    try {
        // A false result from run() is a failure the engine recorded. An exception that escapes is
        // reported by its message instead.
        if (PSScript1.run())
            return true;
        FOutputText.append(RunFailureText());
    } catch (const std::exception& error) {
        FOutputText.append(sysutils::messageOf(error));
    }
    return false;
}

bool TScriptModule::Compile(const QString& aScript, htmlview::THtmlViewer* aViewer)
{
    // Both are set before compiling, because the compile handler reads them to declare the page's
    // named objects.
    FServerPage = false;
    fViewer = aViewer;
    FOutputText.clear();
    FOutputText.append(QStringLiteral("Compiling"));
    const bool compiled = CompileScript(aScript);
    AddCompilerMessages();
    FOutputText.append(compiled ? QStringLiteral("Compiled succesfully") : QStringLiteral("Compiling failed"));
    AddInterruption();
    return compiled;
}

void TScriptModule::Compile_and_run(const QString& aScript)
{
    // FServerPage and fViewer stay as the last call left them, so page objects are declared as
    // they were then.
    FOutputText.clear();
    FOutputText.append(QStringLiteral("Compiling"));
    const bool compiled = CompileScript(aScript);
    AddCompilerMessages();
    if (!compiled) {
        FOutputText.append(QStringLiteral("Compiling failed"));
        AddInterruption();
        return;
    }
    FOutputText.append(QStringLiteral("Compiled succesfully"));
    if (RunMain())
        FOutputText.append(QStringLiteral("Succesfully executed"));
}

void TScriptModule::CallScriptProc(const QString& aProcName)
{
    // If no failure is recorded, the procedure was not found. Otherwise a stopped run reports its
    // limit, and any other failure reports the engine's error text.
    if (PSScript1.callProcedure(aProcName))
        return;
    const auto& failure = PSScript1.failure();
    if (!failure)
        throw sysutils::Exception(QStringLiteral("Unknown procedure"));
    throw sysutils::Exception(RunInterrupted() ? RunFailureText() : fromUtf8(failure->error.text()));
}

QString TScriptModule::RunServerPage(const QString& aScript)
{
    FPrintText.clear();
    FOutputText.clear();
    // Set before converting and compiling, so no page objects are declared; the earlier print
    // lines are already cleared.
    FServerPage = true;
    const QString script = ServerPageToScript(aScript);
    FOutputText.append(QStringLiteral("Server Compiling"));
    const bool compiled = CompileScript(script);
    // Only the first compile error is reported, with its row and column in the converted script.
    AddFirstCompilerError();
    if (!compiled) {
        FOutputText.append(QStringLiteral("Server Compiling failed"));
        AddInterruption();
        return {};
    }
    FOutputText.append(QStringLiteral("Server Compiled succesfully"));
    if (!RunMain()) {
        // A failed run leaves no page, not even the lines printed before the failure.
        FPrintText.clear();
        return {};
    }
    FOutputText.append(QStringLiteral("Succesfully executed"));
    // Each line costs its length plus two for "\r\n": the lines "ab" and "c" give 4 + 3 = 7.
    qsizetype length = 0;
    for (const QString& entry : FPrintText)
        length += entry.size() + 2;
    QString page;
    page.reserve(length);
    for (const QString& entry : FPrintText) {
        page += entry;
        page += u"\r\n";
    }
    // Cleared so the printed text is not kept until the next call.
    FPrintText.clear();
    return page;
}
