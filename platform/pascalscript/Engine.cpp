/*
 * Joins the host to the compiler and the interpreter. Registrar and ClassBuilder turn QString
 * declarations into UTF-8 calls on the Compiler. Engine owns the program, its compiler, the object
 * registry, the time limit and the memory budget. Each compile discards the previous program and
 * builds a fresh one, declaring the standard library, the plug-ins and the compile handler before
 * the script. run and callProcedure need a successful compile, and both go through execute, which
 * arms the limits, calls the routine and turns whatever stopped it into failure_.
 */
#include "pascalscript/Engine.h"

#include "pascalscript/runtime/Exec.h"
#include "pascalscript/runtime/Node.h"

namespace pascalscript {

namespace {

std::string upper(const QString& text)
{
    // Names are upper-cased before they are compared, so defines and procedure lookups ignore
    // case.
    return text.toUpper().toStdString();
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

const char* stopText(StopReason reason)
{
    switch (reason) {
    case StopReason::TimeLimit:
        return "Time limit exceeded";
    case StopReason::MemoryLimit:
        return "Memory limit exceeded";
    default:
        return "Run aborted";
    }
}

} // namespace

// ---- declarations

bool ClassBuilder::addProperty(const QString& name, const QString& typeList, NativeCall read, NativeCall write,
                               bool isDefault)
{
    // A builder made for an unknown class has a null info_, so each member call on it returns
    // false or does nothing.
    return info_ && compiler_->declareProperty(info_, utf8(name), utf8(typeList), std::move(read), std::move(write),
                                               isDefault);
}

bool ClassBuilder::addMethod(const QString& declaration, NativeCall call, bool isVirtual)
{
    return info_ && compiler_->declareMethod(info_, utf8(declaration), std::move(call), isVirtual);
}

bool ClassBuilder::addUnimportableMethod(const QString& declaration)
{
    // The empty body is only a placeholder: once importable is cleared, a script that calls the
    // method is refused at compile time.
    Routine* method = info_ ? compiler_->declareMethod(info_, utf8(declaration), [](CallContext&) {}) : nullptr;
    if (method)
        method->importable = false;
    return method != nullptr;
}

bool ClassBuilder::addConstructor(const QString& declaration, NativeCall call)
{
    return info_ && compiler_->declareConstructor(info_, utf8(declaration), std::move(call));
}

void ClassBuilder::setAbstract()
{
    if (info_)
        info_->isAbstract = true;
}

void ClassBuilder::setInterface()
{
    if (info_)
        info_->isInterface = true;
}

void ClassBuilder::setCreate(std::function<void*()> create)
{
    if (info_)
        info_->create = std::move(create);
}

void ClassBuilder::setDestroy(std::function<void(void*)> destroy)
{
    if (info_)
        info_->destroy = std::move(destroy);
}

bool Registrar::addType(const QString& name, const QString& definition)
{
    return compiler_.declareType(utf8(name), utf8(definition)) != nullptr;
}

bool Registrar::addFunction(const QString& declaration, NativeCall call)
{
    return compiler_.declareRoutine(utf8(declaration), std::move(call)) != nullptr;
}

bool Registrar::addCharacterKeepingFunction(const QString& declaration, NativeCall call)
{
    Routine* routine = compiler_.declareRoutine(utf8(declaration), std::move(call));
    if (routine)
        routine->keepsCharacter = true;
    return routine != nullptr;
}

bool Registrar::addUnimportableFunction(const QString& declaration)
{
    Routine* routine = compiler_.declareRoutine(utf8(declaration), [](CallContext&) {});
    if (routine)
        routine->importable = false;
    return routine != nullptr;
}

bool Registrar::addVariable(const QString& name, const QString& typeName)
{
    // declareVariable returns an index, and a negative one means the declaration was refused.
    return compiler_.declareVariable(utf8(name), utf8(typeName)) >= 0;
}

bool Registrar::addConstant(const QString& name, const QString& typeName, Value value)
{
    const Type* type = compiler_.findType(utf8(typeName));
    // The type must already be declared; an unknown type name drops the constant.
    return type && compiler_.declareConstant(utf8(name), type, std::move(value));
}

ClassBuilder Registrar::addClass(const QString& name, const QString& parentName)
{
    return ClassBuilder(&compiler_, compiler_.declareClass(utf8(name), utf8(parentName)));
}

ClassBuilder Registrar::findClass(const QString& name)
{
    return ClassBuilder(&compiler_, compiler_.findClass(utf8(name)));
}

bool Registrar::isKnown(const QString& name) const
{
    return compiler_.isDeclared(utf8(name));
}

// ---- the engine

std::string RunFailure::text() const
{
    // Stops, and errors without a procedure number, print only the text. Otherwise the procedure
    // number and the position are appended, as in "divide by Zero at 0.74".
    if (error.procedureNumber < 0 || stopped != StopReason::None)
        return error.text();
    return error.text() + " at " + std::to_string(error.procedureNumber) + "." + std::to_string(error.position);
}

Engine::Engine()
    : objects_(std::make_unique<ObjectRegistry>())
{
}

Engine::~Engine()
{
    // The program's values go before the registry their objects are boxed in.
    compiler_.reset();
    program_.reset();
}

void Engine::setDefines(const QStringList& defines)
{
    defines_ = defines;
}

void Engine::addDefine(const QString& define)
{
    defines_.append(define);
}

void Engine::setIncludeHandler(IncludeHandler handler)
{
    includeHandler_ = std::move(handler);
}

bool Engine::compile(const QByteArray& script)
{
    messages_.clear();
    failure_.reset();
    compiled_ = false;
    // The compiler is built on a reference to the program, so it goes first.
    compiler_.reset();
    program_.reset();

    Preprocessor preprocessor;
    std::set<std::string> defines;
    for (const QString& d : defines_)
        defines.insert(upper(d));
    // The preprocessor receives the defines upper-cased.
    preprocessor.setDefines(defines);
    preprocessor.setIncludeHandler(includeHandler_);
    PreprocessedSource source = preprocessor.run(script.toStdString());

    // The program and compiler exist even when preprocessing failed, so findClass and visibleNames
    // still have a compiler to ask.
    program_ = std::make_unique<Program>();
    program_->locale = locale_;
    program_->sourceMap = source.map;
    compiler_ = std::make_unique<Compiler>(*program_);
    if (source.error) {
        messages_.push_back({CompilerMessage::Kind::Error, source.error->position, source.error->text});
        return false;
    }
    Registrar registrar(*compiler_);
    // A plug-in or handler that throws ends the compile. Its what() text becomes the only message,
    // with no position.
    try {
        registerStandardLibrary(registrar);
        for (const Plugin& plugin : plugins_)
            plugin(registrar);
        if (compileHandler_)
            compileHandler_(registrar);
    } catch (const std::exception& error) {
        messages_.push_back({CompilerMessage::Kind::Error, SourcePosition{}, error.what()});
        return false;
    }
    try {
        // The globals' first values are made here: they take from the budget as a run does.
        const MemoryBudget::Run charging(memory_);
        compiled_ = compiler_->compile(source.text, options_);
    } catch (const RunStopped& stop) {
        failure_ = RunFailure{ScriptError{ErrorKind::CustomError, stopText(stop.reason), nullptr, 0}, {}, stop.reason};
    }
    // The compiler's own list replaces messages_, also after a memory stop.
    messages_ = compiler_->messages();
    return compiled_;
}

bool Engine::run()
{
    failure_.reset();
    if (!compiled_) {
        // Without a compiled program, run reports NoMainProc and runs nothing.
        failure_ = RunFailure{ScriptError{ErrorKind::NoMainProc, {}, nullptr, -1}, {}};
        return false;
    }
    // The handler runs before the main block, so variables it sets are what the script sees.
    if (runHandler_)
        runHandler_(*this);
    return execute(*program_->main);
}

bool Engine::callProcedure(const QString& name)
{
    failure_.reset();
    // The handler runs only for a compiled program; an uncompiled one falls through to "Unknown
    // procedure".
    if (runHandler_ && compiled_)
        runHandler_(*this);
    Routine* routine = nullptr;
    if (compiled_) {
        const auto found = program_->procedures.find(upper(name));
        if (found != program_->procedures.end())
            routine = found->second;
    }
    if (!routine) {
        failure_ = RunFailure{ScriptError{ErrorKind::CustomError, "Unknown procedure", nullptr, -1}, {}};
        return false;
    }
    // The host passes no arguments, so only parameterless procedures can be called.
    if (!routine->signature->params.empty()) {
        failure_ = RunFailure{ScriptError{ErrorKind::CustomError, "Not enough parameters", nullptr, -1}, {}};
        return false;
    }
    return execute(*routine);
}

bool Engine::execute(const Routine& routine)
{
    // The time limit restarts for each call, so every run and procedure call gets the whole
    // allowance.
    limit_.start();
    const RunLimit::Run timing(limit_);
    const MemoryBudget::Run charging(memory_);
    // A fresh Exec is made for each call over the shared program and object registry, so globals
    // and boxed objects persist between calls.
    Exec exec(*program_, *objects_, limit_);
    try {
        Value result;
        exec.call(routine, nullptr, 0, &result);
        return true;
    } catch (const RunError& error) {
        // A negative source offset is clamped to 0 before it is mapped to a row and column.
        failure_ = RunFailure{error.error, program_->sourceMap.position(std::max(0, error.error.sourceOffset))};
    } catch (const std::bad_alloc&) {
        failure_ = RunFailure{ScriptError{ErrorKind::OutOfMemory, {}, nullptr, 0}, {}};
    } catch (const RunStopped& stop) {
        // Only a memory stop clears the globals; a time limit or an abort leaves what they hold.
        if (stop.reason == StopReason::MemoryLimit)
            releaseGlobals();
        failure_ = RunFailure{ScriptError{ErrorKind::CustomError, stopText(stop.reason), nullptr, 0}, {}, stop.reason};
    }
    // An error that carries no procedure number is credited to the routine that was called.
    if (failure_->error.procedureNumber < 0)
        failure_->error.procedureNumber = routine.number;
    return false;
}

void Engine::releaseGlobals()
{
    std::vector<size_t> own;
    // Globals the host registered are kept; only the script's own are reset.
    for (size_t k = 0; k < program_->globals.size(); ++k)
        if (!program_->globalInfo[k].host)
            own.push_back(k);
    // What they held goes back to the stopped run's budget, which refuses every charge now: their
    // initial values are the program's, as before its first run, and charge no budget.
    for (size_t k : own)
        program_->globals[k] = Value();
    // The new initial values are made under an unbounded budget. The stopped run's budget would
    // refuse them.
    MemoryBudget unbounded;
    const MemoryBudget::Run outsideTheRun(unbounded);
    for (size_t k : own)
        initialize(program_->globals[k], program_->globalInfo[k].type);
}

bool Engine::setVariable(const QString& name, Value value)
{
    if (!program_)
        return false;
    const std::string key = upper(name);
    // The first global whose name matches, ignoring case, is replaced. This covers host variables
    // and script globals alike, and nothing is found before the first compile.
    for (size_t k = 0; k < program_->globalInfo.size(); ++k) {
        if (upper(QString::fromStdString(program_->globalInfo[k].name)) == key) {
            program_->globals[k] = std::move(value);
            return true;
        }
    }
    return false;
}

std::optional<Value> Engine::variable(const QString& name) const
{
    if (!program_)
        return std::nullopt;
    const std::string key = upper(name);
    for (size_t k = 0; k < program_->globalInfo.size(); ++k)
        if (upper(QString::fromStdString(program_->globalInfo[k].name)) == key)
            return program_->globals[k];
    return std::nullopt;
}

ClassInfo* Engine::findClass(const QString& name) const
{
    return compiler_ ? compiler_->findClass(utf8(name)) : nullptr;
}

std::vector<VisibleName> Engine::visibleNames(int row, const QString& qualifier)
{
    if (!compiler_)
        return {};
    return compiler_->visibleNames(row, utf8(qualifier));
}

} // namespace pascalscript
