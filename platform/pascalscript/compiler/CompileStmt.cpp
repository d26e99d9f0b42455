#include "pascalscript/compiler/Compiler.h"

#include "pascalscript/compiler/CompilerState.h"
#include "pascalscript/runtime/AccessNodes.h"
#include "pascalscript/runtime/CallNodes.h"
#include "pascalscript/runtime/OperatorNodes.h"
#include "pascalscript/runtime/StmtNodes.h"

#include <optional>
#include <tuple>
#include <utility>

namespace pascalscript {

namespace {

// The same variable named twice: a local slot, a var parameter or a global.
bool sameVariable(const Expr* a, const Expr* b)
{
    if (auto* x = dynamic_cast<const LocalExpr*>(a))
        if (auto* y = dynamic_cast<const LocalExpr*>(b))
            return x->slot == y->slot;
    if (auto* x = dynamic_cast<const LocalRefExpr*>(a))
        if (auto* y = dynamic_cast<const LocalRefExpr*>(b))
            return x->slot == y->slot;
    if (auto* x = dynamic_cast<const GlobalExpr*>(a))
        if (auto* y = dynamic_cast<const GlobalExpr*>(b))
            return x->index == y->index;
    return false;
}

// A conversion is part of the store it feeds.
const Expr* unconverted(const Expr* e)
{
    for (;;) {
        if (auto* c = dynamic_cast<const WrapIntExpr*>(e))
            e = c->inner.get();
        else if (auto* c = dynamic_cast<const IntToFloatExpr*>(e))
            e = c->inner.get();
        else if (auto* c = dynamic_cast<const FloatToFloatExpr*>(e))
            e = c->inner.get();
        else if (auto* c = dynamic_cast<const FromVariantExpr*>(e))
            e = c->inner.get();
        else if (auto* c = dynamic_cast<const ToVariantExpr*>(e))
            e = c->inner.get();
        else if (auto* c = dynamic_cast<const IntToCurrencyExpr*>(e))
            e = c->inner.get();
        else if (auto* c = dynamic_cast<const FloatToCurrencyExpr*>(e))
            e = c->inner.get();
        else if (auto* c = dynamic_cast<const CharToAnsiExpr*>(e))
            e = c->inner.get();
        else if (auto* c = dynamic_cast<const RefusedConversionExpr*>(e); c && c->type->base != BaseType::Empty)
            e = c->inner.get(); // not a call failing (Copy of a number), whose type is no value's
        else
            return e;
    }
}

// A variable, a constant, or an element picked by one of them.
bool isSimpleOperand(const Expr* e)
{
    e = unconverted(e);
    if (e->constant())
        return !e->constantFromCall();
    if (dynamic_cast<const LocalExpr*>(e) || dynamic_cast<const LocalRefExpr*>(e)
        || dynamic_cast<const GlobalExpr*>(e))
        return true;
    if (auto* f = dynamic_cast<const FieldExpr*>(e))
        return isSimpleOperand(f->base.get());
    if (auto* i = dynamic_cast<const IndexExpr*>(e))
        return isSimpleOperand(i->base.get()) && isSimpleOperand(i->index.get());
    return false;
}

// The operands of an arithmetic operation, or nulls.
std::pair<ExprPtr*, ExprPtr*> arithmeticOperands(Expr* e)
{
    if (auto* op = dynamic_cast<Binary<OrdinalExpr>*>(e); op && !dynamic_cast<BoolOpExpr*>(e))
        return {&op->left, &op->right};
    if (auto* op = dynamic_cast<FloatOpExpr*>(e))
        return {&op->left, &op->right};
    if (auto* op = dynamic_cast<FloatCurrencyOpExpr*>(e))
        return {&op->left, &op->right};
    if (auto* op = dynamic_cast<VariantOpExpr*>(e))
        return {&op->left, &op->right};
    return {nullptr, nullptr};
}

std::pair<const Expr*, const Expr*> arithmeticOperands(const Expr* e)
{
    const auto [left, right] = arithmeticOperands(const_cast<Expr*>(e));
    if (!left)
        return {nullptr, nullptr};
    return {left->get(), right->get()};
}

// A target the reference addresses first, by an operation of its own: an element, or a field
// of anything but a variable.
bool addressedApart(const Expr* target)
{
    if (auto* field = dynamic_cast<const FieldExpr*>(target))
        target = field->base.get();
    return dynamic_cast<const FieldExpr*>(target) || dynamic_cast<const IndexExpr*>(target);
}

// The operands of a comparison, or nulls.
std::pair<const Expr*, const Expr*> comparedOperands(const Expr* e)
{
    if (auto* compare = dynamic_cast<const CompareExpr*>(e))
        return {compare->left.get(), compare->right.get()};
    if (auto* refused = dynamic_cast<const RefusedComparisonExpr*>(e))
        return {refused->left.get(), refused->right.get()};
    return {nullptr, nullptr};
}

// The reference engine works simple operands joined by operators from left to right in the
// variable itself when every step has the variable's type (x := a * b; x := x div c), and
// places an error of the last step at the next statement; that step reads an array element
// apart, and an earlier step's error stays on the statement. A value stored as it is goes to
// the next statement too.
bool operationsOnTarget(const Expr* value, const Expr* target)
{
    if (isSimpleOperand(value))
        return true;
    // Ord of anything negated or inverted once into a variant is one step.
    const Expr* bare = unconverted(value);
    const Expr* signedOperand = nullptr;
    if (auto* negated = dynamic_cast<const NegateExpr*>(bare))
        signedOperand = unconverted(negated->inner.get());
    else if (auto* inverted = dynamic_cast<const NotExpr*>(bare))
        signedOperand = inverted->inner.get();
    if (signedOperand && dynamic_cast<const OrdExpr*>(signedOperand) && target->type->base == BaseType::Variant)
        return true;
    // Ord of a variable or constant is that operand stored as it is (Chr(i) is no such operand).
    if (auto* ord = dynamic_cast<const OrdExpr*>(bare);
        ord && unconverted(ord->inner.get()) == ord->inner.get() && isSimpleOperand(ord->inner.get()))
        return true;
    // A comparison of two simple operands is one step, the second no array element either.
    if (auto [first, second] = comparedOperands(unconverted(value)); first)
        return isSimpleOperand(first) && isSimpleOperand(second)
               && !dynamic_cast<const IndexExpr*>(unconverted(second));
    auto [left, right] = arithmeticOperands(value);
    if (!left || !isSimpleOperand(right) || dynamic_cast<const IndexExpr*>(unconverted(right))
        || sameVariable(unconverted(right), target))
        return false;
    for (;;) {
        if (value->type->base != target->type->base)
            return false;
        if (isSimpleOperand(left))
            return true;
        value = left;
        std::tie(left, right) = arithmeticOperands(value);
        if (!left || !isSimpleOperand(right))
            return false;
    }
}

// Where a statement's first instruction is placed: a try statement's comes before any place of
// its own (-1), and an empty block has none (nullopt), so that what follows it takes its place.
std::optional<int> entryOffset(const Stmt* s)
{
    if (dynamic_cast<const TryFinallyStmt*>(s) || dynamic_cast<const TryExceptStmt*>(s))
        return -1;
    if (auto* block = dynamic_cast<const Block*>(s)) {
        for (const StmtPtr& inner : block->statements)
            if (std::optional<int> entry = entryOffset(inner.get()))
                return entry;
        return std::nullopt;
    }
    return s->offset;
}

// Where the reference engine places its next instruction after a statement, for an error
// placed there: the first instruction of the next statement of a list, and for the last one
// what follows the list, or after a branch of an if with an else, a for or with statement's
// body, a case branch or a try's part no place of its own (-1), so that the error stays on the
// statement. A while loop's body is followed by the loop's jump back, placed where the body
// ends. A block's statements but its last were placed when it was read (placeStatements): what
// follows it changes only the last (and the empty blocks before it), so that blocks nested deep
// are not walked again at every level.
void placeNext(Stmt* s, int next)
{
    if (!s)
        return;
    s->nextOffset = next;
    if (auto* block = dynamic_cast<Block*>(s)) {
        for (auto last = block->statements.rbegin(); last != block->statements.rend(); ++last) {
            placeNext(last->get(), next);
            if (entryOffset(last->get()))
                break;
        }
    } else if (auto* i = dynamic_cast<IfStmt*>(s)) {
        placeNext(i->thenPart.get(), i->elsePart ? -1 : next);
        placeNext(i->elsePart.get(), next);
    }
}

// The statements of a block just read, each followed by the next one, the last by `next`.
void placeStatements(Block& block, int next)
{
    block.nextOffset = next;
    auto& list = block.statements;
    int following = next;
    for (size_t k = list.size(); k-- > 0;) {
        placeNext(list[k].get(), following);
        if (std::optional<int> entry = entryOffset(list[k].get()))
            following = *entry;
    }
}

bool endsList(Tok k, std::initializer_list<Tok> ends)
{
    for (Tok e : ends)
        if (k == e)
            return true;
    return false;
}

} // namespace

std::unique_ptr<Block> Compiler::statementList(std::initializer_list<Tok> ends)
{
    auto block = std::make_unique<Block>();
    for (;;) {
        if (endsList(kind(), ends))
            break;
        if (accept(Tok::Semicolon))
            continue;
        StmtPtr s = statement();
        if (s)
            block->statements.push_back(std::move(s));
        if (accept(Tok::Semicolon))
            continue;
        if (endsList(kind(), ends))
            break;
        // The reference engine reads on without a semicolon between statements.
    }
    placeStatements(*block, tok().offset);
    block->routine = routine_->routine;
    return block;
}

StmtPtr Compiler::finishStatement(StmtPtr s, int offset)
{
    if (!s)
        return s;
    s->routine = routine_->routine;
    s->number = ++statementNumber_;
    s->offset = offset;
    s->nextOffset = tok().offset;
    return s;
}

StmtPtr Compiler::statement()
{
    ++depth_;
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    guardDepth();
    const int offset = tok().offset;
    switch (kind()) {
    case Tok::Begin: {
        next();
        std::unique_ptr<Block> block = statementList({Tok::End});
        expect(Tok::End);
        return finishStatement(std::move(block), offset);
    }
    case Tok::If:
        return closeNested(finishStatement(ifStatement(), offset));
    case Tok::While:
        return closeNested(finishStatement(whileStatement(), offset));
    case Tok::Repeat:
        return finishStatement(repeatStatement(), offset);
    case Tok::For:
        return closeNested(finishStatement(forStatement(), offset));
    case Tok::Case:
        return finishStatement(caseStatement(), offset);
    case Tok::Try:
        return finishStatement(tryStatement(), offset);
    case Tok::With:
        return closeNested(finishStatement(withStatement(), offset));
    case Tok::Goto:
        return gotoStatement(offset);
    case Tok::Identifier:
        if (findLabel(tok().key))
            return setLabel(offset);
        return finishStatement(assignmentOrCall(), offset);
    case Tok::LParen: // (o as TStrings).Add('x');
        return finishStatement(designatorStatement(parenthesized()), offset);
    case Tok::EndOfFile:
        fail("Unexpected end of file");
    case Tok::BadString:
        fail("Syntax error");
    case Tok::BadComment:
        fail("Unexpected end of file");
    case Tok::BadChar:
        fail("Unexpected end of file");
    default:
        fail("Identifier expected");
    }
}

// A statement that ends in a statement of its own (if, while, for, with) must be followed by
// a semicolon or by what closes the statement around it; other statements read on.
StmtPtr Compiler::closeNested(StmtPtr s)
{
    switch (kind()) {
    case Tok::Semicolon:
    case Tok::End:
    case Tok::Else:
    case Tok::Until:
    case Tok::Finally:
    case Tok::Except:
    case Tok::EndOfFile:
        return s;
    default:
        failExpected(Tok::Semicolon);
    }
}

StmtPtr Compiler::assignmentOrCall()
{
    const Token name = tok();
    bool member = false;
    for (const WithEntry& w : withs_) {
        if ((w.type->base == BaseType::Record && w.type->fieldIndex(name.key) >= 0)
            || (w.type->base == BaseType::Class
                && (w.type->classInfo->findProperty(name.key) || w.type->classInfo->findMethod(name.key))))
            member = true;
    }
    if (!member) {
        Symbol* s = lookup(name.key);
        if (s && s->kind == SymbolKind::Builtin) {
            switch (s->builtin) {
            case Builtin::SetLength:
            case Builtin::Inc:
            case Builtin::Dec:
            case Builtin::Delete:
            case Builtin::Insert:
            case Builtin::Exit:
            case Builtin::Break:
            case Builtin::Continue:
            case Builtin::SetArrayLength:
            case Builtin::Include:
            case Builtin::Exclude: {
                s->used = true;
                next();
                StmtPtr result;
                builtinCall(s->builtin, name.offset, true, &result);
                raisePending();
                return result;
            }
            // Chr and Ord are casts, never calls.
            case Builtin::Chr:
            case Builtin::Ord:
                failAt(name.offset, "Identifier expected");
            // Succ and Pred give a value that no statement takes.
            case Builtin::Succ:
            case Builtin::Pred:
                s->used = true;
                next();
                valueStatement(builtinCall(s->builtin, name.offset, false, nullptr));
            default:
                break;
            }
        }
    }
    return designatorStatement(designator());
}

StmtPtr Compiler::designatorStatement(Operand op)
{
    if (kind() == Tok::Assign) {
        if (op.kind == Operand::Kind::Property) {
            if (!op.property->indexTypes.empty() && op.indexes.empty())
                fail("Invalid number of parameters");
            next();
            return propertyAssignment(op);
        }
        // A function's name is a call here: its arguments are checked first.
        if (op.kind == Operand::Kind::Routine || op.kind == Operand::Kind::Method)
            valueOf(op);
        if (op.kind != Operand::Kind::Value || op.isCall)
            fail("Identifier expected");
        ExprPtr target = std::move(op.expr);
        if (!target->isPlace() && !dynamic_cast<CharIndexExpr*>(target.get()))
            fail("Internal error (20)");
        next();
        return assignment(std::move(target));
    }
    if (atOperator())
        valueStatement(valueOf(op));
    switch (op.kind) {
    case Operand::Kind::Routine:
    case Operand::Kind::Method:
    case Operand::Kind::Property: // read for nothing, as a getter's call
    case Operand::Kind::Builtin: {
        ExprPtr call = valueOf(op);
        raisePending();
        return std::make_unique<ExprStmt>(std::move(call));
    }
    case Operand::Kind::Value:
        // A character of a string is read for nothing, and may be out of range.
        if (op.isCall || dynamic_cast<CharIndexExpr*>(op.expr.get())) {
            raisePending();
            // A procedural value called without arguments or result: the call is the
            // statement's only instruction, and its error goes to the next statement.
            auto* indirect = dynamic_cast<IndirectCallExpr*>(op.expr.get());
            auto s = std::make_unique<ExprStmt>(std::move(op.expr));
            s->locatedAtNext = indirect && indirect->args.empty() && indirect->type == types_.voidType;
            return s;
        }
        if (!op.expr->isPlace())
            valueStatement(std::move(op.expr));
        break;
    case Operand::Kind::Type:
        fail("Internal error (20)");
    }
    fail("Assignment expected");
}

// A value no statement takes: an operator after it reads on to the end of the whole
// expression, where the reference refuses it with its own internal error.
void Compiler::valueStatement(ExprPtr value)
{
    if (atOperator())
        expression(std::move(value));
    raisePending();
    fail("Internal error (20)");
}

StmtPtr Compiler::assignment(ExprPtr target)
{
    if (auto* charTarget = dynamic_cast<CharIndexExpr*>(target.get())) {
        program_.numberHelper(isWide(charTarget->base->type->base) ? "write wide char" : "write char");
        ExprPtr value = convertOrMismatch(rootExpression(), charTarget->type);
        raisePending();
        if (!charTarget->base->isPlace())
            fail("Variable Expected");
        return std::make_unique<CharAssignStmt>(std::move(charTarget->base), std::move(charTarget->index),
                                                std::move(value));
    }
    ExprPtr value = rootExpression();
    const Type* type = target->type;
    // s := s + ...: appended in place.
    if (type->base == BaseType::AnsiString) {
        if (auto* concat = dynamic_cast<ConcatExpr*>(value.get());
            concat && !value->constant() && sameVariable(concat->parts.front().get(), target.get())) {
            raisePending();
            std::vector<ExprPtr> rest;
            for (size_t k = 1; k < concat->parts.size(); ++k)
                rest.push_back(std::move(concat->parts[k]));
            return std::make_unique<AppendStmt>(std::move(target), std::move(rest));
        }
    }
    value = convertOrMismatch(std::move(value), type);
    raisePending();
    const bool atNext = !addressedApart(target.get()) && operationsOnTarget(value.get(), target.get());
    if (atNext) {
        ExprPtr* earlier = arithmeticOperands(value.get()).first;
        if (earlier && !isSimpleOperand(earlier->get()))
            *earlier = std::make_unique<EarlierStepsExpr>((*earlier)->type, std::move(*earlier));
    }
    StmtPtr s;
    auto* local = dynamic_cast<LocalExpr*>(target.get());
    if (local && (isOrdinal(type->base) || type->base == BaseType::Currency)) {
        s = std::make_unique<AssignLocalIntStmt>(local->slot, std::move(value));
    } else if (local && isFloat(type->base)) {
        s = std::make_unique<AssignLocalFloatStmt>(local->slot, std::move(value));
    } else {
        const bool inPlace = type->base == BaseType::Record || type->base == BaseType::StaticArray;
        s = std::make_unique<AssignStmt>(std::move(target), std::move(value), inPlace);
    }
    s->locatedAtNext = atNext;
    return s;
}

StmtPtr Compiler::propertyAssignment(Operand& target)
{
    const PropertyInfo* property = target.property;
    ExprPtr value = convertOrMismatch(rootExpression(), property->type);
    if (!property->write)
        fail("Read-only property");
    raisePending();
    program_.number(property->writeNumber);
    return std::make_unique<PropertyWriteStmt>(std::move(target.expr), property, std::move(target.indexes),
                                               std::move(value));
}

StmtPtr Compiler::ifStatement()
{
    next();
    auto s = std::make_unique<IfStmt>();
    s->condition = condition();
    expect(Tok::Then);
    if (kind() != Tok::Else && kind() != Tok::Semicolon && kind() != Tok::End)
        s->thenPart = statement();
    if (accept(Tok::Else)) {
        if (kind() != Tok::Semicolon && kind() != Tok::End)
            s->elsePart = statement();
    }
    return s;
}

StmtPtr Compiler::whileStatement()
{
    next();
    auto s = std::make_unique<WhileStmt>();
    s->condition = condition();
    expect(Tok::Do);
    ++routine_->loopDepth;
    openJumpPart();
    if (kind() != Tok::Semicolon && kind() != Tok::End)
        s->body = statement();
    closeJumpPart();
    placeNext(s->body.get(), tok().offset);
    --routine_->loopDepth;
    return s;
}

StmtPtr Compiler::repeatStatement()
{
    next();
    auto s = std::make_unique<RepeatStmt>();
    ++routine_->loopDepth;
    openJumpPart();
    s->body = statementList({Tok::Until});
    --routine_->loopDepth;
    expect(Tok::Until);
    s->condition = condition();
    closeJumpPart();
    return s;
}

StmtPtr Compiler::forStatement()
{
    next();
    if (kind() != Tok::Identifier)
        fail("Identifier expected");
    Operand op = designator();
    if (op.kind != Operand::Kind::Value || !op.expr->isPlace())
        fail("Variable Expected");
    if (kind() != Tok::Assign)
        failExpected(Tok::Assign);
    const Type* type = op.expr->type;
    if (!isOrdinal(type->base) || type->base == BaseType::Char || type->base == BaseType::WChar)
        fail("Type mismatch");
    next();
    auto s = std::make_unique<ForStmt>();
    s->variable = std::move(op.expr);
    // As in the reference engine, a start value that does not fit is refused after the do.
    ExprPtr from = argument();
    std::optional<std::string> fromError = std::exchange(pendingError_, std::nullopt);
    if (kind() == Tok::Downto)
        s->down = true;
    else if (kind() != Tok::To)
        fail("'TO' expected");
    next();
    s->to = convertOrMismatch(rootExpression(), type);
    // A final value that is a type's bound is refused after the do, as a start value is.
    if (pendingError_ && typeBoundMismatch_) {
        if (!fromError)
            fromError = pendingError_;
        pendingError_.reset();
    }
    raisePending();
    expect(Tok::Do);
    pendingError_ = std::move(fromError);
    s->from = convertOrMismatch(std::move(from), type);
    raisePending();
    ++routine_->loopDepth;
    openJumpPart();
    if (kind() != Tok::Semicolon && kind() != Tok::End)
        s->body = statement();
    closeJumpPart();
    placeNext(s->body.get(), -1);
    --routine_->loopDepth;
    return s;
}

StmtPtr Compiler::caseStatement()
{
    next();
    auto s = std::make_unique<CaseStmt>();
    s->selector = rootExpression();
    raisePending();
    const Type* type = s->selector->type;
    if (type->base == BaseType::Char || type->base == BaseType::WChar || isOrdinal(type->base))
        s->kind = CompareKind::Ordinal;
    else if (type->base == BaseType::AnsiString)
        s->kind = CompareKind::Ansi;
    else if (isString(type->base))
        s->kind = CompareKind::Wide;
    else if (type->base == BaseType::Variant)
        s->kind = CompareKind::Variant;
    else
        fail("Type mismatch");
    expect(Tok::Of);
    openJumpPart();
    while (kind() != Tok::End && kind() != Tok::Else) {
        CaseStmt::Branch branch;
        for (;;) {
            CaseStmt::Label label;
            label.from = constantValue(convertOrMismatch(rootExpression(), type));
            if (accept(Tok::DotDot))
                label.to = constantValue(convertOrMismatch(rootExpression(), type));
            raisePending();
            branch.labels.push_back(std::move(label));
            if (!accept(Tok::Comma))
                break;
        }
        expect(Tok::Colon);
        if (kind() != Tok::Semicolon && kind() != Tok::End && kind() != Tok::Else)
            branch.body = statement();
        placeNext(branch.body.get(), -1);
        s->branches.push_back(std::move(branch));
        if (accept(Tok::Semicolon))
            continue;
        if (kind() != Tok::End && kind() != Tok::Else)
            failExpected(Tok::Semicolon);
        break;
    }
    // As in the reference engine, the else part is one statement.
    if (accept(Tok::Else)) {
        if (kind() != Tok::Semicolon && kind() != Tok::End)
            s->elsePart = statement();
        placeNext(s->elsePart.get(), -1);
        accept(Tok::Semicolon);
    }
    expect(Tok::End);
    closeJumpPart();
    return s;
}

StmtPtr Compiler::tryStatement()
{
    next();
    openJumpPart();
    std::unique_ptr<Block> body = statementList({Tok::Except, Tok::Finally});
    closeJumpPart();
    placeNext(body.get(), -1);
    if (accept(Tok::Finally)) {
        auto s = std::make_unique<TryFinallyStmt>();
        s->body = std::move(body);
        openJumpPart();
        s->finallyPart = statementList({Tok::End});
        closeJumpPart();
        placeNext(s->finallyPart.get(), -1);
        expect(Tok::End);
        return s;
    }
    if (!accept(Tok::Except))
        fail("'EXCEPT' expected");
    auto s = std::make_unique<TryExceptStmt>();
    s->body = std::move(body);
    openJumpPart();
    s->handler = statementList({Tok::End});
    closeJumpPart();
    placeNext(s->handler.get(), -1);
    expect(Tok::End);
    return s;
}

StmtPtr Compiler::withStatement()
{
    next();
    auto s = std::make_unique<WithStmt>();
    const size_t withsBefore = withs_.size();
    for (;;) {
        ExprPtr target = rootExpression();
        raisePending();
        const Type* type = target->type;
        if (type->base != BaseType::Record && !(type->base == BaseType::Class && type->classInfo))
            fail("Class type expected");
        WithEntry entry;
        entry.type = type;
        entry.slot = newTempSlot(nullptr);
        entry.byValue = type->base == BaseType::Class || !target->isPlace();
        withs_.push_back(entry);
        s->targets.push_back({std::move(target), entry.slot, entry.byValue});
        if (!accept(Tok::Comma))
            break;
    }
    expect(Tok::Do);
    openJumpPart();
    if (kind() != Tok::Semicolon && kind() != Tok::End)
        s->body = statement();
    closeJumpPart();
    placeNext(s->body.get(), -1);
    withs_.resize(withsBefore);
    return s;
}

} // namespace pascalscript
