#pragma once

// The script engine: an interpreter of the Object Pascal dialect that server pages and page
// scripts are written in.
//
// Host interface in short:
//  - Set up once: defines (setDefines), an include handler for {$I name}, compile options,
//    the locale for numbers and dates, the plug-ins (in order) and the compile and run
//    handlers.
//  - compile(text): preprocesses, then builds a fresh program: the standard library, each
//    plug-in in order, the compile handler, then the script. Every plug-in and handler
//    declares through a Registrar by declaration text, as a script would spell it:
//        r.addFunction("function RunQuery(aSql: string): TDataset;", call);
//        r.addVariable("CodStruttura", "string");
//        ClassBuilder c = r.addClass("TLabelObj", "TIDObject");
//        c.addProperty("Caption", "string", read, write);           // read/write
//        c.addProperty("AttributeValue", "string string", read, {}); // indexed, read-only
//        c.addMethod("procedure Hide;", call, /*isVirtual*/ true);
//    A declaration that names a type not known at that moment is dropped (the call returns
//    false), so the order of the plug-ins decides what each one can use.
//  - messages() lists the compiler's messages ("[Error] (5:3): Unknown identifier 'b'"),
//    rows and columns mapped back to the original text.
//  - run() runs the main block; callProcedure(name) calls a script procedure without
//    arguments ("Unknown procedure" when there is none). Both first call the run handler,
//    where the host sets variables (setVariable) and binds objects. A run error is kept as
//    failure(): its text, the procedure number and the position ("divide by Zero at 0.74").
//  - setTimeLimit(d) bounds every run and procedure call: past it the run stops at its next
//    loop round or script call, and failure()->stopped says TimeLimit. setMemoryLimit(bytes)
//    bounds what each run takes (texts, arrays, objects, lists, streams): the run stops at
//    the growth that would pass it (MemoryLimit), and the script's globals are cleared, so
//    that what it gathered goes back; a host routine that keeps what a script hands it
//    charges MemoryBudget::charge. A compile is bounded the same way while it makes the
//    globals' first values: past the limit it fails and failure()->stopped says MemoryLimit.
//    requestAbort(), from
//    any thread, stops the run in progress the same way (Aborted). Scripts cannot catch a
//    stop; their finally parts run. A host routine that waits for the user holds a
//    RunLimit::Pause(context.exec().limit) so that the wait does not count.
//  - visibleNames(row, qualifier) lists what a script can name at a row, for completion.
//
// Native routines receive a CallContext: arguments in declaration order (a var parameter's
// argument is the caller's variable), the result slot, and for members the object. Objects
// reach scripts through objects().wrap(class, instance): one box per native object, so a
// freed object reads as freed through every variable. For a class hierarchy, box the
// pointer to the hierarchy's root C++ type, so that every class's members can cast it back;
// a host class registered under one of the engine's classes (TStringList, TComponent...)
// must derive from the engine's C++ class for it (StringListObject, ComponentObject...) and
// be boxed as a ScriptObject*. Objects a script made are freed with their last reference;
// wrap(..., owned = true) hands an object to the script that way, with the class's destroy.
// Strings cross as bytes; the QString helpers read and write them as UTF-8.

#include "pascalscript/compiler/Compiler.h"
#include "pascalscript/runtime/CallContext.h"
#include "pascalscript/runtime/Locale.h"
#include "pascalscript/runtime/MemoryBudget.h"
#include "pascalscript/runtime/Object.h"
#include "pascalscript/runtime/Program.h"
#include "pascalscript/runtime/RunLimit.h"
#include "pascalscript/source/Preprocessor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pascalscript {

class ClassBuilder {
public:
    explicit ClassBuilder(Compiler* compiler = nullptr, ClassInfo* info = nullptr)
        : compiler_(compiler)
        , info_(info)
    {
    }
    bool valid() const { return info_ != nullptr; }
    ClassInfo* info() const { return info_; }

    // `typeList`: the value type, then the index types of an indexed property. Without a
    // writer the property is read-only. The default property is reached as object[index].
    bool addProperty(const QString& name, const QString& typeList, NativeCall read, NativeCall write = {},
                     bool isDefault = false);
    bool addMethod(const QString& declaration, NativeCall call, bool isVirtual = false);
    // A method the reference declares but cannot run: a script calling it fails to compile
    // with "Cannot Import NAME".
    bool addUnimportableMethod(const QString& declaration);
    // "constructor Create(AOwner: TComponent);": the call returns the new object.
    bool addConstructor(const QString& declaration, NativeCall call);
    // For the parameterless Create inherited from TObject, and for Free.
    void setCreate(std::function<void*()> create);
    void setDestroy(std::function<void(void*)> destroy);
    void setAbstract();
    void setInterface();

private:
    Compiler* compiler_;
    ClassInfo* info_;
};

// What plug-ins and the compile handler declare through.
class Registrar {
public:
    explicit Registrar(Compiler& compiler)
        : compiler_(compiler)
    {
    }
    // "TSpecWidth", "record Value: Integer; VType: TWidthType; end;" or "(a, b, c)".
    bool addType(const QString& name, const QString& definition);
    bool addFunction(const QString& declaration, NativeCall call);
    // A string function whose result, when its first argument is a character, is cut to one
    // character (#0 for an empty one), as the reference's Trim and padding functions are.
    bool addCharacterKeepingFunction(const QString& declaration, NativeCall call);
    // As ClassBuilder::addUnimportableMethod, for a routine.
    bool addUnimportableFunction(const QString& declaration);
    // It hides a routine, constant or enumerator of its name, and a type in expressions.
    // Fails for the name of another variable, for "Result" and for a type not known yet.
    bool addVariable(const QString& name, const QString& typeName);
    bool addConstant(const QString& name, const QString& typeName, Value value);
    // A new class under the parent (a parent not known leaves it without one); for a class
    // already known, the parent becomes its parent.
    ClassBuilder addClass(const QString& name, const QString& parentName);
    ClassBuilder findClass(const QString& name);
    bool isKnown(const QString& name) const;
    Compiler& compiler() { return compiler_; }

private:
    Compiler& compiler_;
};

using Plugin = std::function<void(Registrar&)>;

struct RunFailure {
    ScriptError error;
    SourcePosition position;
    StopReason stopped = StopReason::None;
    // "divide by Zero at 0.74"
    std::string text() const;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void setDefines(const QStringList& defines);
    void addDefine(const QString& define);
    void setIncludeHandler(IncludeHandler handler);
    void setOptions(const CompileOptions& options) { options_ = options; }
    void setLocale(const Locale& locale) { locale_ = locale; }
    const Locale& locale() const { return locale_; }
    void addPlugin(Plugin plugin) { plugins_.push_back(std::move(plugin)); }
    // Called at every compile after the plug-ins (OnCompile).
    void setCompileHandler(Plugin handler) { compileHandler_ = std::move(handler); }
    // Called at the start of every run and every procedure call (OnExecute).
    void setRunHandler(std::function<void(Engine&)> handler) { runHandler_ = std::move(handler); }

    bool compile(const QByteArray& script);
    bool isCompiled() const { return compiled_; }
    const std::vector<CompilerMessage>& messages() const { return messages_; }

    bool run();
    bool callProcedure(const QString& name);
    const std::optional<RunFailure>& failure() const { return failure_; }

    // Zero: no limit (the default).
    void setTimeLimit(std::chrono::milliseconds limit) { limit_.setTimeLimit(limit); }
    void requestAbort() { limit_.requestAbort(); }
    // Bytes each run may take; zero: no limit (the default).
    void setMemoryLimit(size_t bytes) { memory_.setLimit(bytes); }
    // What the last run took at most of what the budget counts (only under a limit).
    int64_t memoryPeak() const { return memory_.peak(); }
    // What the last run still held when it ended: nothing after a run stopped for memory.
    int64_t memoryHeld() const { return memory_.held(); }

    // Variables registered by the host (and the script's globals) by name.
    bool setVariable(const QString& name, Value value);
    std::optional<Value> variable(const QString& name) const;
    ClassInfo* findClass(const QString& name) const;
    ObjectRegistry& objects() { return *objects_; }

    std::vector<VisibleName> visibleNames(int row, const QString& qualifier);

private:
    bool execute(const Routine& routine);
    // The script's own globals back to their initial values: after a run stopped for memory,
    // what it had gathered there goes.
    void releaseGlobals();

    QStringList defines_;
    IncludeHandler includeHandler_;
    CompileOptions options_;
    Locale locale_;
    std::vector<Plugin> plugins_;
    Plugin compileHandler_;
    std::function<void(Engine&)> runHandler_;

    std::unique_ptr<ObjectRegistry> objects_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<Compiler> compiler_;
    std::vector<CompilerMessage> messages_;
    std::optional<RunFailure> failure_;
    RunLimit limit_;
    MemoryBudget memory_;
    bool compiled_ = false;
};

// The standard routines every script has (strings, conversions, math, variants, errors).
void registerStandardLibrary(Registrar& r);

} // namespace pascalscript
