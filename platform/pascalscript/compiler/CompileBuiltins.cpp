#include "pascalscript/compiler/Compiler.h"

#include "pascalscript/compiler/CompilerState.h"
#include "pascalscript/runtime/AccessNodes.h"
#include "pascalscript/runtime/BuiltinNodes.h"
#include "pascalscript/runtime/OperatorNodes.h"
#include "pascalscript/runtime/StmtNodes.h"

namespace pascalscript {

namespace {

int64_t sizeOfType(const Type* t)
{
    switch (t->base) {
    case BaseType::U8:
    case BaseType::S8:
    case BaseType::Bool:
    case BaseType::Char:
    case BaseType::Enum:
        return 1;
    case BaseType::U16:
    case BaseType::S16:
    case BaseType::WChar:
        return 2;
    case BaseType::U32:
    case BaseType::S32:
    case BaseType::Single:
        return 4;
    case BaseType::Extended:
        return 10;
    case BaseType::Variant:
    case BaseType::Procedure: // a method: code, data and the engine's own pointer
        return 24;
    case BaseType::Set: // one bit for each value up to the highest
        return t->element ? (t->element->ordinalHigh() + 8) / 8 : 32;
    case BaseType::StaticArray:
        return t->count() * sizeOfType(t->element);
    case BaseType::Record: {
        int64_t size = 0;
        for (const RecordField& f : t->fields)
            size += sizeOfType(f.type);
        return size;
    }
    default:
        return 8;
    }
}

// Assigned takes an object or a string; Succ and Pred an ordinal value that is no character.
bool singleArgumentFits(Builtin builtin, const Type* type)
{
    const BaseType t = type->base;
    if (builtin == Builtin::Assigned)
        return t == BaseType::Class || t == BaseType::AnsiString;
    return isOrdinal(t) && !isCharacter(t);
}

} // namespace

void Compiler::numberBuiltin(Builtin builtin)
{
    auto found = builtinNumbers_.find(builtin);
    if (found == builtinNumbers_.end())
        builtinNumbers_[builtin] = program_.nextNumber++;
}

ExprPtr Compiler::builtinCall(Builtin builtin, int nameOffset, bool asStatement, StmtPtr* statementOut)
{
    // Statements without arguments.
    if (builtin == Builtin::Exit || builtin == Builtin::Break || builtin == Builtin::Continue) {
        if (!asStatement)
            fail("Type mismatch");
        if (builtin != Builtin::Exit && routine_->loopDepth == 0)
            failAt(nameOffset, "Not in a loop");
        *statementOut = std::make_unique<FlowStmt>(builtin == Builtin::Exit ? Flow::Exit
                                                   : builtin == Builtin::Break ? Flow::Break
                                                                               : Flow::Continue);
        return nullptr;
    }

    const bool statementOnly = builtin == Builtin::Inc || builtin == Builtin::Dec || builtin == Builtin::SetLength
                               || builtin == Builtin::SetArrayLength || builtin == Builtin::Delete
                               || builtin == Builtin::Insert || builtin == Builtin::Include
                               || builtin == Builtin::Exclude;
    if (statementOnly && !asStatement)
        fail("Type mismatch");

    // Succ, Pred and Assigned read one argument between parentheses, and check it at once.
    const bool single = builtin == Builtin::Succ || builtin == Builtin::Pred || builtin == Builtin::Assigned;
    if (single && kind() != Tok::LParen)
        fail("opening parenthesis ('(')expected");

    // High(Integer), Low(TColor), SizeOf(Double): a type as the argument.
    const Type* typeArgument = nullptr;
    std::vector<ExprPtr> args;
    std::vector<int> offsets;
    bool boundArgument = false; // the first argument is High(...) or Low(...)
    int closeOffset = tok().offset;
    if (accept(Tok::LParen)) {
        if (!accept(Tok::RParen)) {
            for (;;) {
                offsets.push_back(tok().offset);
                if (kind() == Tok::Identifier && (peek().kind == Tok::RParen)) {
                    Symbol* s = lookup(tok().key);
                    if (s && s->kind == SymbolKind::Type
                        && (builtin == Builtin::High || builtin == Builtin::Low || builtin == Builtin::SizeOf)) {
                        typeArgument = s->type;
                        s->used = true;
                        next();
                        next();
                        break;
                    }
                }
                if (args.empty() && kind() == Tok::Identifier) {
                    const Symbol* first = lookup(tok().key);
                    boundArgument = first && first->kind == SymbolKind::Builtin
                                    && (first->builtin == Builtin::High || first->builtin == Builtin::Low);
                }
                // Assigned reads a name: a number or a text is no name it knows.
                if (builtin == Builtin::Assigned && (kind() == Tok::Integer || kind() == Tok::Real))
                    fail("Unknown identifier '" + tok().text + "'");
                if (builtin == Builtin::Assigned && kind() == Tok::String)
                    fail("Unknown identifier ''" + tok().text + "''");
                args.push_back(argument());
                if (single) {
                    if (!singleArgumentFits(builtin, args[0]->type))
                        fail("Type mismatch");
                    if (kind() != Tok::RParen)
                        fail("Closing parenthesis expected");
                }
                if (accept(Tok::Comma))
                    continue;
                if (kind() != Tok::RParen)
                    fail("comma (',') expected");
                closeOffset = tok().offset;
                next();
                break;
            }
        }
    }
    const size_t count = args.size() + (typeArgument ? 1 : 0);
    // A library call that fails when it runs is no argument: refused where the statement ends.
    for (const ExprPtr& arg : args)
        if (arg->type == types_.failedCallType)
            deferTypeMismatch();
    // As for any routine, the variable of a var parameter is checked before the count.
    const size_t variableIndex = builtin == Builtin::Insert ? 1 : 0;
    if (statementOnly && variableIndex < args.size()) {
        if (!args[variableIndex]->isPlace())
            failAt(offsets[variableIndex], "Variable Expected");
        const BaseType t = args[variableIndex]->type->base;
        if ((builtin == Builtin::Delete || builtin == Builtin::Insert) && !isString(t) && !isCharacter(t))
            fail("Type mismatch");
    }
    auto needs = [&](size_t n) {
        if (count != n)
            fail("Invalid number of parameters");
    };
    auto place = [&](size_t k) -> ExprPtr& {
        if (!args[k]->isPlace())
            failAt(offsets[k], "Variable Expected");
        return args[k];
    };
    // Arguments of the built-in routines are checked at the closing parenthesis.
    auto mismatch = [&]() -> ExprPtr { failAt(closeOffset, "Type mismatch"); };
    auto integerArg = [&](size_t k) { return convertOrMismatch(std::move(args[k]), types_.integerType); };
    const Type* integer = types_.integerType;

    switch (builtin) {
    case Builtin::GetArrayLength: {
        needs(1);
        numberBuiltin(builtin);
        const Type* t = args[0]->type;
        if (t->base == BaseType::StaticArray)
            return constantExpr(integer, Value::ordinal(BaseType::S32, t->count()));
        if (t->base != BaseType::DynArray)
            return std::make_unique<CannotCallExpr>(integer);
        return fold(std::make_unique<LengthExpr>(integer, std::move(args[0]), 0));
    }
    case Builtin::Length: {
        needs(1);
        numberBuiltin(builtin);
        if (args[0]->type->base == BaseType::Variant)
            args[0] = toAnsi(std::move(args[0]));
        const BaseType t = args[0]->type->base;
        // The reference compiles any other argument, and the call fails when it runs.
        if (!isString(t) && t != BaseType::DynArray && t != BaseType::StaticArray && t != BaseType::Char)
            return std::make_unique<CannotCallExpr>(integer, ErrorKind::TypeMismatch);
        if (t == BaseType::StaticArray)
            return constantExpr(integer, Value::ordinal(BaseType::S32, args[0]->type->count()));
        return fold(std::make_unique<LengthExpr>(integer, std::move(args[0]), 0));
    }
    case Builtin::High:
    case Builtin::Low: {
        needs(1);
        numberBuiltin(builtin);
        const bool high = builtin == Builtin::High;
        const Type* t = typeArgument ? typeArgument : args[0]->type;
        // The bounds of an array or a string are Int64 values in the reference engine.
        const Type* index = types_.int64Type;
        auto bound = [&](int64_t value) {
            auto c = std::make_unique<ConstExpr>(index, Value::ordinal(BaseType::S64, value));
            c->fromCall = true;
            return c;
        };
        // The bounds of a type named in place of a value fit nothing (those of an ordinal type
        // but Ord): refused where the statement ends.
        if (typeArgument) {
            typeBoundMismatch_ = !pendingError_;
            ordinalTypeBound_ = t->base == BaseType::Enum || t->base == BaseType::Bool;
            deferTypeMismatch();
        }
        if (typeArgument && !isOrdinal(t->base))
            return constantExpr(integer, Value::ordinal(BaseType::S32, 0));
        if (t->base == BaseType::StaticArray)
            return bound(high ? t->high : t->low);
        if (!typeArgument && (t->base == BaseType::DynArray || t->base == BaseType::AnsiString)) {
            if (!high)
                return bound(t->base == BaseType::DynArray ? 0 : 1);
            return fold(std::make_unique<LengthExpr>(index, std::move(args[0]),
                                                     t->base == BaseType::DynArray ? -1 : 0));
        }
        // The reference takes an enumeration or Boolean value for the byte that holds it, and
        // finds no bound for a wide string or a character when the call runs.
        if (!typeArgument && (t->base == BaseType::Enum || t->base == BaseType::Bool))
            return bound(high ? 255 : 0);
        if (!typeArgument && (isString(t->base) || isCharacter(t->base)))
            return std::make_unique<CannotCallExpr>(integer);
        if (isOrdinal(t->base)) {
            auto c = std::make_unique<ConstExpr>(t, Value::ordinal(t->base, high ? t->ordinalHigh() : t->ordinalLow()));
            c->fromCall = !typeArgument; // an integer value's bound is worked out by a call
            return c;
        }
        // A number, an object or a variant: the reference finds no bound when the call runs.
        return std::make_unique<CannotCallExpr>(integer);
    }
    case Builtin::SizeOf: {
        needs(1);
        numberBuiltin(builtin);
        const Type* t = typeArgument ? typeArgument : args[0]->type;
        // The size of a type named in place of a value fits nothing either.
        if (typeArgument) {
            typeBoundMismatch_ = !pendingError_;
            deferTypeMismatch();
        }
        return constantExpr(integer, Value::ordinal(BaseType::S32, sizeOfType(t)));
    }
    case Builtin::Ord: {
        needs(1);
        const Type* t = args[0]->type;
        if (t->base == BaseType::Variant)
            return fromVariant(std::move(args[0]), integer);
        if (!isOrdinal(t->base))
            return mismatch();
        // The reference engine refuses a constant enumerator (Ord(True), Ord(Mon)), and says so
        // where the argument or statement holding it ends. Ord(High(TColor)) is taken here for
        // the enumeration's last ordinal; Ord(Low(Byte)) stays refused.
        if (boundArgument && typeBoundMismatch_ && ordinalTypeBound_) {
            pendingError_.reset();
            typeBoundMismatch_ = false;
        }
        if ((t->base == BaseType::Enum || t->base == BaseType::Bool) && args[0]->constant() && !boundArgument) {
            ordinalMismatch_ = true;
            return typeMismatch(integer);
        }
        // A Cardinal in the reference engine, whatever the argument: Ord(ch) - 1 is unsigned;
        // Ord of a constant is a Cardinal constant (Ord(-5) is 4294967291).
        if (args[0]->constant())
            return fold(std::make_unique<WrapIntExpr>(types_.cardinalType, std::move(args[0])));
        return fold(std::make_unique<OrdExpr>(types_.cardinalType, std::move(args[0])));
    }
    case Builtin::Chr: {
        needs(1);
        if (!isInteger(args[0]->type->base))
            return mismatch();
        return fold(std::make_unique<WrapIntExpr>(types_.charType, std::move(args[0])));
    }
    case Builtin::Succ:
    case Builtin::Pred: {
        needs(1);
        const Type* t = args[0]->type;
        ExprPtr one = constantExpr(integer, Value::ordinal(BaseType::S32, 1));
        if (builtin == Builtin::Succ)
            return fold(std::make_unique<IntOpExpr<ArithOp::Add>>(t, std::move(args[0]), std::move(one)));
        return fold(std::make_unique<IntOpExpr<ArithOp::Sub>>(t, std::move(args[0]), std::move(one)));
    }
    case Builtin::Copy: {
        needs(3);
        numberBuiltin(builtin);
        ExprPtr text = std::move(args[0]);
        const bool ofCharacter = isCharacter(text->type->base);
        if (text->type->base == BaseType::Char)
            text = toAnsi(std::move(text));
        else if (text->type->base == BaseType::WChar)
            text = toWide(std::move(text));
        else if (text->type->base == BaseType::Variant)
            text = toAnsi(std::move(text));
        ExprPtr index = integerArg(1);
        ExprPtr n = integerArg(2);
        // What is no text, as for the library's AnyString parameters, fails when it runs.
        if (!isString(text->type->base))
            return refusedAtRun(std::move(text), types_.failedCallType, ErrorKind::Exception);
        const Type* result = text->type;
        ExprPtr copy = std::make_unique<CopyExpr>(result, std::move(text), std::move(index), std::move(n));
        if (ofCharacter)
            copy = std::make_unique<CharacterTextExpr>(std::move(copy));
        return fold(std::move(copy));
    }
    case Builtin::Inc:
    case Builtin::Dec: {
        needs(1);
        numberBuiltin(builtin);
        ExprPtr& variable = place(0);
        const BaseType t = variable->type->base;
        if (t == BaseType::Char || t == BaseType::WChar)
            failAt(offsets[0], "Type mismatch");
        if (!isOrdinal(t)) {
            *statementOut = std::make_unique<CannotCallStmt>();
            return nullptr;
        }
        auto s = std::make_unique<StepStmt>();
        s->variable = std::move(variable);
        s->delta = builtin == Builtin::Inc ? 1 : -1;
        *statementOut = std::move(s);
        return nullptr;
    }
    case Builtin::SetLength:
    case Builtin::SetArrayLength: {
        needs(2);
        numberBuiltin(builtin);
        ExprPtr& variable = place(0);
        const Type* t = variable->type;
        ExprPtr length = integerArg(1);
        if (t->base != BaseType::DynArray && (builtin == Builtin::SetArrayLength || !isString(t->base))) {
            *statementOut = std::make_unique<CannotCallStmt>();
            return nullptr;
        }
        auto s = std::make_unique<SetLengthStmt>();
        s->element = t->element;
        s->variable = std::move(variable);
        s->length = std::move(length);
        *statementOut = std::move(s);
        return nullptr;
    }
    case Builtin::Delete: {
        needs(3);
        numberBuiltin(builtin);
        ExprPtr& variable = place(0);
        auto s = std::make_unique<DeleteStmt>();
        s->index = integerArg(1);
        s->count = integerArg(2);
        // A character variable is refused after the numbers.
        if (!isString(variable->type->base)) {
            raisePending();
            failAt(offsets[0], "Type mismatch");
        }
        s->variable = std::move(variable);
        *statementOut = std::move(s);
        return nullptr;
    }
    case Builtin::Insert: {
        needs(3);
        numberBuiltin(builtin);
        ExprPtr& variable = place(1);
        const Type* t = variable->type;
        if (!isString(t->base))
            failAt(offsets[1], "Type mismatch");
        auto s = std::make_unique<InsertStmt>();
        // What is no text, as for the library's AnyString parameters, fails when it runs.
        if (!isTextual(args[0]->type->base))
            s->source = refusedAtRun(std::move(args[0]), t, ErrorKind::Exception);
        else if (t->base == BaseType::AnsiString)
            s->source = toAnsi(std::move(args[0]));
        else
            s->source = toWide(std::move(args[0]));
        if (!s->source)
            return mismatch();
        s->variable = std::move(variable);
        s->index = integerArg(2);
        *statementOut = std::move(s);
        return nullptr;
    }
    case Builtin::Assigned: {
        needs(1);
        numberBuiltin(builtin);
        return std::make_unique<AssignedExpr>(types_.booleanType, std::move(args[0]));
    }
    case Builtin::Include:
    case Builtin::Exclude: {
        needs(2);
        numberBuiltin(builtin);
        auto s = std::make_unique<SetElementStmt>();
        s->variable = std::move(place(0));
        const Type* set = s->variable->type;
        // The reference engine refuses other types only when the call runs.
        s->valid = set->base == BaseType::Set && set->element && sameType(args[1]->type, set->element);
        s->element = std::move(args[1]);
        s->include = builtin == Builtin::Include;
        *statementOut = std::move(s);
        return nullptr;
    }
    default:
        break;
    }
    fail("Type mismatch");
}

} // namespace pascalscript
