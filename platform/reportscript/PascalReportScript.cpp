/*
 * Runs a report layout's PascalScript on a pascalscript Engine bound to a ScriptContext. At
 * compile time it declares a TReportObject class, one global per name from the context plus
 * Sender, and functions for the context's expressions and variables. The constructor compiles the
 * script and runs its main body once under a time limit; call then runs a named procedure with
 * Sender set to the matching object. Every failure becomes a sysutils::Exception whose message
 * names the procedure and the line when they are known.
 */
#include "reportscript/PascalReportScript.h"

#include "pascalscript/Engine.h"
#include "pascalscript/Plugins.h"
#include "pascalscript/TimeLimitText.h"
#include "pascalscript/runtime/QtValues.h"
#include "sysutils/Exception.h"

#include <memory>
#include <vector>

namespace reportscript {

namespace {

using namespace pascalscript;

const QString objectClass = QStringLiteral("TReportObject");

[[noreturn]] void fail(const QString& detail)
{
    throw sysutils::Exception(QStringLiteral("Errore nello script del modello: %1").arg(detail));
}

// What a script variable of class TReportObject stands for: a band or object by name.
struct ObjectHandle {
    QString name;
};

class PascalReportScript : public report::ReportScript {
public:
    PascalReportScript(const QString& script, report::ScriptContext& context, std::chrono::milliseconds timeLimit)
        : context_(context)
        , timeLimit_(timeLimit)
    {
        engine_.setTimeLimit(timeLimit);
        // Each handle lives on the heap, so the pointers wrapped into script objects stay valid as
        // the vector grows.
        for (const QString& name : context.objectNames())
            handles_.push_back(std::make_unique<ObjectHandle>(ObjectHandle{name}));
        engine_.addPlugin(classesPlugin());
        engine_.addPlugin(dateUtilsPlugin());
        // The handlers capture this; engine_ is declared last, so it is destroyed before the
        // handles, sender_ and the flags they read.
        engine_.setCompileHandler([this](Registrar& r) { declare(r); });
        engine_.setRunHandler([this](Engine& e) { bindObjects(e); });
        if (!engine_.compile(script.toUtf8()))
            failCompile();
        if (!engine_.run())
            failRun();
    }

    void call(const QString& procedure, const QString& sender) override
    {
        // sender_ is set before the call so bindObjects can find it, and cleared after it so a
        // later run does not see a stale sender.
        sender_ = sender;
        const bool done = engine_.callProcedure(procedure);
        sender_.clear();
        if (!done)
            failRun(procedure);
    }

private:
    void declare(Registrar& r)
    {
        ClassBuilder objects = r.addClass(objectClass, QStringLiteral("TObject"));
        const auto handle = [](CallContext& c) { return c.selfAs<ObjectHandle>(); };
        objects.addProperty(QStringLiteral("Name"), QStringLiteral("string"),
                            [handle](CallContext& c) { c.returnString(handle(c)->name); });
        // Visible reads and writes go to the context by the handle's name; the setter's value is
        // argument 0.
        objects.addProperty(
            QStringLiteral("Visible"), QStringLiteral("Boolean"),
            [this, handle](CallContext& c) { c.returnBool(context_.isVisible(handle(c)->name)); },
            [this, handle](CallContext& c) { context_.setVisible(handle(c)->name, c.boolArg(0)); });
        r.addVariable(QStringLiteral("Sender"), objectClass);
        for (const auto& object : handles_)
            r.addVariable(object->name, objectClass);

        r.addFunction(QStringLiteral("function Evaluate(const Expression: string): Variant;"),
                      [this](CallContext& c) { c.returnValue(valueFromQVariant(context_.evaluate(c.stringArg(0)))); });
        r.addFunction(QStringLiteral("function Get(const Name: string): Variant;"),
                      [this](CallContext& c) { c.returnValue(valueFromQVariant(context_.variable(c.stringArg(0)))); });
        r.addFunction(QStringLiteral("procedure SetVariable(const Name: string; const Value: Variant);"),
                      [this](CallContext& c) { context_.setVariable(c.stringArg(0), qvariantFromValue(c.arg(1))); });
    }

    // The objects stay bound from the first run on; the sender changes with every call.
    void bindObjects(Engine& e)
    {
        ClassInfo* cls = e.findClass(objectClass);
        ObjectHandle* sender = nullptr;
        for (const auto& object : handles_) {
            if (!objectsBound_)
                e.setVariable(object->name, e.objects().wrap(cls, object.get()));
            // Names match regardless of case; with no match, sender stays null and is wrapped as
            // it is.
            if (object->name.compare(sender_, Qt::CaseInsensitive) == 0)
                sender = object.get();
        }
        // Later runs skip rebinding the named objects and only rewrap Sender.
        objectsBound_ = true;
        e.setVariable(QStringLiteral("Sender"), e.objects().wrap(cls, sender));
    }

    [[noreturn]] void failCompile() const
    {
        QStringList errors;
        for (const CompilerMessage& message : engine_.messages()) {
            if (message.kind == CompilerMessage::Kind::Error)
                errors << QString::fromStdString(message.fullText());
        }
        // Only error messages are kept, one per line.
        fail(errors.join(QStringLiteral("\r\n")));
    }

    [[noreturn]] void failRun(const QString& procedure = {}) const
    {
        const RunFailure& failure = *engine_.failure();
        // A failure of the report (a field that does not exist) keeps its own message.
        QString text = QString::fromStdString(failure.error.kind == ErrorKind::Exception ? failure.error.param
                                                                                         : failure.error.text());
        // A time-out replaces any other text with the time-limit message.
        if (failure.stopped == StopReason::TimeLimit)
            text = timeLimitText(timeLimit_);
        QStringList where;
        if (!procedure.isEmpty())
            where << procedure;
        // A negative source offset means there is no position, so the line is left out; otherwise
        // the message reads like "OnBeforePrint, riga 12: text".
        if (failure.error.sourceOffset >= 0)
            where << QStringLiteral("riga %1").arg(failure.position.row);
        fail(where.isEmpty() ? text : QStringLiteral("%1: %2").arg(where.join(QStringLiteral(", ")), text));
    }

    report::ScriptContext& context_;
    std::chrono::milliseconds timeLimit_;
    std::vector<std::unique_ptr<ObjectHandle>> handles_;
    QString sender_;
    bool objectsBound_ = false;
    Engine engine_;
};

} // namespace

std::unique_ptr<report::ReportScript> PascalReportScriptEngine::compile(const QString& language, const QString& script,
                                                                        report::ScriptContext& context,
                                                                        std::chrono::milliseconds timeLimit)
{
    // A layout that names no language is written in the designer's default one.
    if (!language.isEmpty() && language.compare(QStringLiteral("PascalScript"), Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("il linguaggio \"%1\" non è gestito, serve \"PascalScript\"").arg(language));
    // Compilation and the first run happen in the constructor, so their errors are thrown from
    // here.
    return std::make_unique<PascalReportScript>(script, context, timeLimit);
}

} // namespace reportscript
