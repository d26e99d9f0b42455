/*
 * Evaluates the expression nodes that call routines (script routines, host routines, procedural
 * values, methods, class methods and property getters) and the is, as and class-cast tests on
 * objects. Arguments are evaluated into slots taken from the executor's frame stack, and the stack
 * is released back to its mark once the call returns or throws. Every host call goes through
 * callNative, which charges run time for the text it is given and turns host exceptions into run
 * errors. A method call picks a virtual override from the object's own class before it builds the
 * CallContext.
 */
#include "pascalscript/runtime/CallNodes.h"

namespace pascalscript {

namespace {

// Argument frameSlots taken from the frame stack for the time of a host call.
class ArgumentFrame {
public:
    // One block of 2*count slots: the first count hold argument values, the next count the holders
    // of by-reference arguments. The destructor releases to the mark taken here, so the slots go
    // back to the stack even when evaluation or the call throws.
    ArgumentFrame(Exec& x, size_t count)
        : x_(x)
        , mark_(x.frames.mark())
        , values(x.frames.allocate(count * 2))
        , holders(values + count)
    {
    }
    ~ArgumentFrame() { x_.frames.release(mark_); }

private:
    Exec& x_;
    FrameStack::Mark mark_;

public:
    Value* values;
    Value* holders;
};

} // namespace

void callNative(const NativeCall& call, CallContext& context)
{
    // A library routine may read the texts it is given from end to end: that counts towards
    // the run's time, so that a loop calling it on long texts reaches the clock in time.
    size_t textBytes = 0;
    // The charge is in bytes: an AnsiString counts its length, a wide or Unicode string two bytes
    // per unit, so a 1000-byte ansi argument plus a 10-unit wide one counts 1020.
    for (size_t k = 0; k < context.count(); ++k) {
        const Value& arg = context.arg(k);
        if (arg.type == BaseType::AnsiString)
            textBytes += arg.a.size();
        else if (arg.type == BaseType::WideString || arg.type == BaseType::UnicodeString)
            textBytes += arg.w.size() * sizeof(char16_t);
    }
    // The charge is made before the host routine runs.
    RunLimit::spend(RunLimit::stepsFor(textBytes));
    // RunError passes through unchanged. std::bad_alloc is caught before std::exception, which it
    // derives from, so running out of memory becomes OutOfMemory and not a general Exception.
    // Anything not derived from std::exception is not caught here.
    try {
        call(context);
    } catch (const RunError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw RunError(ErrorKind::OutOfMemory);
    } catch (const std::exception& error) {
        throw RunError(ErrorKind::Exception, error.what());
    }
}

// The reverse loop runs from size-1 down to 0 and does nothing for no arguments.
void evaluateArguments(Exec& x, std::vector<Argument>& args, Value* values, Value* holders)
{
    for (size_t k = args.size(); k-- > 0;) {
        Argument& a = args[k];
        if (a.byReference) {
            // For a var argument the slot gets a reference to the variable. When the variable
            // lives in a shared block, the block is retained and stored as a shared value in
            // holders[k], so it stays alive as long as that slot.
            const Place p = a.expr->place(x);
            values[k] = Value::reference(p.value);
            if (p.holder) {
                retain(p.holder);
                holders[k] = Value::shared(BaseType::DynArray, p.holder);
            }
        } else {
            a.expr->eval(x, values[k]);
        }
    }
}

void ScriptCallExpr::eval(Exec& x, Value& out)
{
    // The stack depth is checked before anything is allocated.
    x.checkStack();
    const Routine& r = *routine;
    const FrameStack::Mark mark = x.frames.mark();
    const size_t slotCount = r.slotTypes.size();
    const size_t argCount = args.size();
    // Arguments first, in a scratch area, then moved into the new frame.
    Value* scratch = x.frames.allocate(argCount * 2);
    try {
        evaluateArguments(x, args, scratch, scratch + argCount);
        // The new frame is laid out after the scratch area, and every slot starts at the zero
        // value of its type before the parameters are moved in.
        Value* frameSlots = x.frames.allocate(slotCount);
        for (size_t k = 0; k < slotCount; ++k)
            initialize(frameSlots[k], r.slotTypes[k]);
        for (size_t k = 0; k < argCount; ++k) {
            const int slot = r.paramSlots[k];
            // A var argument's holder goes in the slot after its parameter: with paramSlots[k] =
            // 3, the reference lands in slot 3 and the holder in slot 4.
            frameSlots[slot] = std::move(scratch[k]);
            if (args[k].byReference)
                frameSlots[slot + 1] = std::move(scratch[argCount + k]);
        }
        x.runRoutine(r, frameSlots);
        if (r.resultSlot >= 0)
            out = std::move(frameSlots[r.resultSlot]);
    } catch (...) {
        // Releasing to the mark frees both the scratch area and the frame, on the error path as on
        // the normal one.
        x.frames.release(mark);
        throw;
    }
    x.frames.release(mark);
}

void NativeCallExpr::eval(Exec& x, Value& out)
{
    ArgumentFrame frame(x, args.size());
    evaluateArguments(x, args, frame.values, frame.holders);
    // The result starts as the zero value of its type, which is what the host sees in result().
    if (routine->signature->result)
        initialize(out, routine->signature->result);
    CallContext context(x, frame.values, args.size(), &out);
    callNative(routine->native, context);
}

// The target is evaluated first and its arguments next, so their side effects happen before a nil
// target raises OutOfProcRange. A host routine is called as in NativeCallExpr. A script routine
// goes through x.call with the frame's values, and the frame outlives that call.
void IndirectCallExpr::eval(Exec& x, Value& out)
{
    Value target;
    this->target->eval(x, target);
    ArgumentFrame frame(x, args.size());
    evaluateArguments(x, args, frame.values, frame.holders);
    if (!target.proc)
        throw RunError(ErrorKind::OutOfProcRange);
    const Routine& r = *target.proc;
    if (!r.isScript()) {
        if (r.signature->result)
            initialize(out, r.signature->result);
        CallContext context(x, frame.values, args.size(), &out);
        callNative(r.native, context);
        return;
    }
    // The holders of var arguments stay in the argument frame for the call.
    x.call(r, frame.values, args.size(), &out);
}

// Nil raises the given kind. A box whose instance is gone raises a script exception instead.
void* instanceOf(const Value& object, ErrorKind ifNil)
{
    ObjectBox* box = object.object();
    if (!box)
        throw RunError(ifNil);
    void* instance = box->instance();
    if (!instance)
        raiseException("Access violation");
    return instance;
}

void MethodCallExpr::eval(Exec& x, Value& out)
{
    // The object is evaluated before the constructor check and before the arguments, and `self`
    // holds it for the whole call.
    Value self;
    object->eval(x, self);
    // A constructor called through an object, nil or not, fails in the reference engine.
    if (method->isConstructor)
        throw RunError(method->routine->signature->params.empty() ? ErrorKind::CouldNotCallProc
                                                                   : ErrorKind::NullPointerException);
    void* instance = instanceOf(self);
    ObjectBox* box = self.object();
    const MethodInfo* target = method;
    // A virtual method looks up its key in the object's runtime class; when that class has no
    // entry, the method named at compile time runs.
    if (method->isVirtual)
        if (const MethodInfo* override = box->classInfo()->findMethod(method->key))
            target = override;
    ArgumentFrame frame(x, args.size());
    evaluateArguments(x, args, frame.values, frame.holders);
    const Routine& r = *target->routine;
    if (r.signature->result)
        initialize(out, r.signature->result);
    CallContext context(x, frame.values, args.size(), &out, instance, box, box->classInfo());
    callNative(r.native, context);
}

// There is no instance here: the class named in the call is passed, so a constructor knows which
// class to make.
void ClassCallExpr::eval(Exec& x, Value& out)
{
    ArgumentFrame frame(x, args.size());
    evaluateArguments(x, args, frame.values, frame.holders);
    const Routine& r = *method->routine;
    if (r.signature->result)
        initialize(out, r.signature->result);
    CallContext context(x, frame.values, args.size(), &out, nullptr, nullptr, classInfo);
    callNative(r.native, context);
}

void PropertyReadExpr::eval(Exec& x, Value& out)
{
    Value self;
    object->eval(x, self);
    // Nil fails as CouldNotCallProc here, not as a null pointer.
    void* instance = instanceOf(self, ErrorKind::CouldNotCallProc);
    ArgumentFrame frame(x, indexes.size());
    evaluateArguments(x, indexes, frame.values, frame.holders);
    initialize(out, property->type);
    CallContext context(x, frame.values, indexes.size(), &out, instance, self.object(), self.object()->classInfo());
    callNative(property->read, context);
}

// This never raises: nil, a freed object and an object of an unrelated class all give false.
int64_t IsExpr::evalInt(Exec& x)
{
    Value v;
    object->eval(x, v);
    ObjectBox* box = v.object();
    return box && box->instance() && box->classInfo()->inheritsFrom(classInfo);
}

// Unlike AsExpr, a box whose instance is gone is still checked by class, and a mismatch raises a
// RunError instead of a script exception.
void ClassCastExpr::eval(Exec& x, Value& out)
{
    object->eval(x, out);
    ObjectBox* box = out.object();
    if (box && !box->classInfo()->inheritsFrom(type->classInfo))
        throw RunError(ErrorKind::CustomError, "Cannot cast an object");
}

void AsExpr::eval(Exec& x, Value& out)
{
    object->eval(x, out);
    ObjectBox* box = out.object();
    // An object no longer there (freed, or made from a number) passes, as in the reference.
    if (box && box->instance() && !box->classInfo()->inheritsFrom(classInfo))
        raiseException("Invalid class typecast");
}

} // namespace pascalscript
