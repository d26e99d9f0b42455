/*
 * Runs calls of compiled routines and builds what they run with. A script routine gets its slots
 * from the FrameStack, each slot set to its type's initial value and the arguments copied into the
 * parameter slots. Its body then runs with Exec::frame pointing at those slots, and the slots are
 * cleared when the call returns or throws. A native routine instead gets a CallContext over the
 * arguments and a typed result slot. CallContext's helpers convert between script values and
 * QString through UTF-8.
 */
#include "pascalscript/runtime/Exec.h"

#include "pascalscript/runtime/Arithmetic.h"
#include "pascalscript/runtime/CallContext.h"
#include "pascalscript/runtime/Node.h"
#include "pascalscript/runtime/Program.h"

namespace pascalscript {

namespace {

// The smallest chunk in slots; a frame larger than this gets a chunk of exactly its own size.
constexpr size_t chunkSize = 16 * 1024;

} // namespace

// slots_ counts every chunk, so hold is given the new total and ChargedBytes charges or refunds
// only the difference. Replacing a 16384-slot chunk with a 20000-slot one takes total from 16384
// to 20000. The charge comes before the array is made, and slots_ changes only if the charge did
// not stop the run.
FrameStack::Chunk FrameStack::newChunk(size_t size, size_t replaced)
{
    const size_t total = slots_ - replaced + size;
    charged_.hold(MemoryBudget::bytesOf(total, sizeof(Value)));
    slots_ = total;
    return {std::make_unique<Value[]>(size), size};
}

Value* FrameStack::allocate(size_t count)
{
    if (chunks_.empty()) {
        chunks_.push_back(newChunk(std::max(chunkSize, count)));
        chunk_ = 0;
        top_ = 0;
    }
    // A frame that does not fit in the rest of the current chunk goes to the start of the next
    // one, and the tail of this chunk stays unused. For example, with top_ at 16000, a chunk of
    // 16384 and a count of 500, 16500 is past the end. Chunks above chunk_ hold no live frame, so
    // one too small for the frame may be replaced.
    if (top_ + count > chunks_[chunk_].size) {
        // The stack moves on only once the chunk is there: a refused one leaves it as it was.
        const size_t next = chunk_ + 1;
        if (next == chunks_.size() || chunks_[next].size < count) {
            const size_t size = std::max(chunkSize, count);
            if (next == chunks_.size())
                chunks_.push_back(newChunk(size));
            else
                chunks_[next] = newChunk(size, chunks_[next].size);
        }
        chunk_ = next;
        top_ = 0;
    }
    // The Value arrays sit behind unique_ptr, so growing chunks_ moves no slot a caller points
    // into.
    Value* frameSlots = chunks_[chunk_].frameSlots.get() + top_;
    top_ += count;
    return frameSlots;
}

void FrameStack::release(Mark mark)
{
    // Walks back from the current position to the mark, clearing slots so that the strings and
    // shared values they hold go, while the chunks are kept for reuse. With a mark of {0, 100} and
    // a position of {1, 50}, slots 0..49 of chunk 1 are cleared first. The position then drops to
    // chunk 0 at its full size, slots 100 to the end are cleared, and top_ becomes 100.
    while (chunk_ > mark.chunk || (chunk_ == mark.chunk && top_ > mark.top)) {
        const size_t from = chunk_ == mark.chunk ? mark.top : 0;
        Value* frameSlots = chunks_[chunk_].frameSlots.get();
        for (size_t k = from; k < top_; ++k)
            frameSlots[k].clear();
        if (chunk_ == mark.chunk) {
            top_ = mark.top;
            break;
        }
        --chunk_;
        top_ = chunks_[chunk_].size;
        // The chunk left may have had unused room at its end: clearing empty frameSlots is cheap.
    }
}

Exec::Exec(Program& program, ObjectRegistry& objects, RunLimit& limit)
    : program(program)
    , objects(objects)
    , limit(limit)
{
}

void Exec::call(const Routine& routine, Value* args, size_t count, Value* result)
{
    // A native routine has no frame on the FrameStack and gets the context directly.
    checkStack();
    if (!routine.isScript()) {
        Value ignored;
        Value* into = result ? result : &ignored;
        // returnInt and returnFloat read the result's type, so the slot must carry the declared
        // result type first. When the caller wants no result, a local Value takes it.
        if (routine.signature->result)
            initialize(*into, routine.signature->result);
        CallContext context(*this, args, count, into);
        routine.native(context);
        return;
    }
    const FrameStack::Mark mark = frames.mark();
    Value* frameSlots = frames.allocate(routine.slotTypes.size());
    for (size_t k = 0; k < routine.slotTypes.size(); ++k)
        initialize(frameSlots[k], routine.slotTypes[k]);
    // Arguments past the routine's parameter slots are ignored; parameters without an argument
    // keep their initial value.
    for (size_t p = 0; p < count && p < routine.paramSlots.size(); ++p)
        frameSlots[routine.paramSlots[p]] = args[p];
    try {
        runRoutine(routine, frameSlots);
    } catch (...) {
        frames.release(mark);
        throw;
    }
    // The result is moved out before release, which would otherwise clear it.
    if (result && routine.resultSlot >= 0)
        *result = std::move(frameSlots[routine.resultSlot]);
    frames.release(mark);
}

// The frame pointer is restored on both exits so that the caller's statements read their own slots
// again. The body's Flow is dropped.
void Exec::runRoutine(const Routine& routine, Value* frameSlots)
{
    checkStack();
    limit.check();
    Value* const saved = frame;
    frame = frameSlots;
    try {
        routine.body->exec(*this);
    } catch (...) {
        frame = saved;
        throw;
    }
    frame = saved;
}

void initialize(Value& slot, const Type* type)
{
    slot = initialValue(type);
}

// A null type gives an empty Value. A record gets one cell per field, each built recursively. A
// static array fills every cell from one initial element value.
Value initialValue(const Type* type)
{
    if (!type)
        return {};
    switch (type->base) {
    case BaseType::Single:
    case BaseType::Double:
    case BaseType::Extended:
    case BaseType::DateTime:
        return Value::floating(type->base, 0);
    case BaseType::AnsiString:
        return Value::ansiString({});
    case BaseType::WideString:
    case BaseType::UnicodeString:
        return Value::wideString({}, type->base);
    case BaseType::Variant:
        return {};
    case BaseType::Set:
    case BaseType::DynArray:
    case BaseType::Class:
        return Value::shared(type->base, nullptr);
    case BaseType::Record: {
        Value record = Value::shared(BaseType::Record, new Aggregate);
        Aggregate* cells = record.aggregate();
        cells->reserve(type->fields.size());
        for (const RecordField& field : type->fields)
            cells->cells.push_back(initialValue(field.type));
        return record;
    }
    case BaseType::StaticArray: {
        Value array = Value::shared(BaseType::StaticArray, new Aggregate);
        Aggregate* cells = array.aggregate();
        cells->reserve(static_cast<size_t>(type->count()));
        const Value zero = initialValue(type->element);
        cells->cells.assign(static_cast<size_t>(type->count()), zero);
        return array;
    }
    case BaseType::Procedure:
        return Value::procedure(nullptr);
    default:
        return Value::ordinal(type->base, 0);
    }
}

// Inside a try statement, the innermost one's error is placed at its routine and position. Outside
// every try statement, the last handled error keeps its text and place but reads as no error.
ScriptError Exec::currentException() const
{
    if (!tryFrames.empty()) {
        ScriptError inside = tryFrames.back().handled;
        inside.procedureNumber = tryFrames.back().procedureNumber;
        inside.position = tryFrames.back().position;
        return inside;
    }
    ScriptError outside = lastHandled;
    outside.kind = ErrorKind::NoError;
    return outside;
}

void Stmt::locate(ScriptError& error, bool lastStep) const
{
    // Only the first locate counts. Each enclosing statement's guarded catches the same error, and
    // the innermost statement marks it first.
    if (error.located)
        return;
    error.located = true;
    error.routine = routine;
    error.procedureNumber = routine ? routine->number : 0;
    error.position = number;
    // The next statement's offset is used only for an error of the last step, in a statement
    // flagged for it, and when that offset is known.
    error.sourceOffset = locatedAtNext && lastStep && nextOffset >= 0 ? nextOffset : offset;
}

Real CallContext::floatArg(size_t index) const
{
    const Value& v = arg(index);
    // Floats are read directly, currency is converted from its scaled integer, and any other value
    // is taken as its integer.
    if (isFloat(v.type))
        return v.d;
    if (v.type == BaseType::Currency)
        return currencyToFloat(v.i);
    return static_cast<Real>(v.i);
}

QString CallContext::stringArg(size_t index) const
{
    return qstringFromAnsi(arg(index).a);
}

QString CallContext::keptStringArg(size_t index) const
{
    // A UTF-16 text has no more units than its UTF-8 source has bytes, so this charges at least
    // what the QString takes.
    MemoryBudget::charge(MemoryBudget::bytesOf(arg(index).a.size(), sizeof(QChar)));
    return stringArg(index);
}

void CallContext::returnInt(int64_t value) const
{
    // The result slot already has the declared type, because call initialized it, and wrapTo fits
    // the value to it.
    result_->i = wrapTo(result_->type, value);
}

void CallContext::returnFloat(Real value) const
{
    if (result_->type == BaseType::Currency)
        result_->i = currencyFromFloat(value);
    else
        result_->d = roundTo(result_->type, value);
}

void CallContext::returnString(const QString& text) const
{
    *result_ = Value::ansiString(ansiFromQString(text));
}

// AnsiText holds UTF-8 bytes, so qstringFromAnsi reads back what this writes.
AnsiText ansiFromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return AnsiText(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString qstringFromAnsi(const AnsiText& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace pascalscript
