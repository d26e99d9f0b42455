/*
 * Compiles expressions into trees of evaluation nodes by recursive descent: relation() handles
 * comparisons, `in` and `is`; simpleExpression() handles additive chains; term() handles
 * multiplying chains and `as`; factor() handles literals, parentheses, `not`, sets, `@` and names.
 * Names become an Operand that stays a type, routine, method, property or built-in until postfix()
 * or valueOf() turns it into a value expression. The shared depth_ counter is raised per level and
 * per chained operator and checked by guardDepth(). foldFailure_ and ordinalMismatch_ are saved
 * and restored around each whole expression or argument, so a nested one reports only its own
 * failure. Constant subtrees are evaluated at compile time by fold().
 */
#include "pascalscript/compiler/Compiler.h"

#include "pascalscript/compiler/CompilerState.h"
#include "pascalscript/runtime/AccessNodes.h"
#include "pascalscript/runtime/BuiltinNodes.h"
#include "pascalscript/runtime/CallNodes.h"
#include "pascalscript/runtime/OperatorNodes.h"

#include <cmath>
#include <utility>

namespace pascalscript {

namespace {

// As variants compare: a Boolean is 0 or -1 against a number, and never a character.
InListExpr::Item listItem(BaseType elementType, ExprPtr item, const Type* int64)
{
    using Match = InListExpr::Match;
    // Chooses how one item of `x in [..]` meets the tested element, whose type is `elementType`;
    // the item's type is `t`.
    const BaseType t = item->type->base;
    const bool elementBool = elementType == BaseType::Bool;
    const bool itemBool = t == BaseType::Bool;
    // Exactly one side is Boolean here.
    if (elementBool != itemBool) {
        // `other` is whichever of the two sides is not the Boolean one.
        const BaseType other = elementBool ? t : elementType;
        // A Boolean never equals a character, so the item can never match.
        if (isCharacter(other))
            return {std::move(item), Match::Never};
        if (isInteger(other)) {
            // True is 1 against -1, or -1 against True: the item negated meets the element.
            item = std::make_unique<NegateExpr>(int64, std::make_unique<RetypeExpr>(int64, std::move(item)));
        }
        // Any other pairing with a Boolean, such as an enumeration, compares by ordinal as it
        // stands.
        return {std::move(item), Match::Ordinal};
    }
    // With neither side Boolean, or both, a character against a non-character is marked
    // InvalidCast for the list node to act on.
    if (isCharacter(t) != isCharacter(elementType))
        return {std::move(item), Match::InvalidCast};
    return {std::move(item), Match::Ordinal};
}


// The operators of the simple-expression level; `or` and `xor` bind like + and -.
bool isAdditive(Tok k)
{
    return k == Tok::Plus || k == Tok::Minus || k == Tok::Or || k == Tok::Xor;
}

// `in` and `is` count as relational, so relation() takes them at the same level as the comparisons
// and handles them separately.
bool isRelational(Tok k)
{
    switch (k) {
    case Tok::Equal:
    case Tok::NotEqual:
    case Tok::Less:
    case Tok::LessEqual:
    case Tok::Greater:
    case Tok::GreaterEqual:
    case Tok::In:
    case Tok::Is:
        return true;
    default:
        return false;
    }
}

// An expression of the same value under another type (a class cast, an enumeration's
// ordinal as an integer).
class RetypeValueExpr : public Expr {
public:
    // Holds the inner expression and reports `type` in its place; used by typeCast for
    // ordinal-to-ordinal casts.
    RetypeValueExpr(const Type* type, ExprPtr inner)
        : Expr(type)
        , inner(std::move(inner))
    {
    }
    void eval(Exec& x, Value& out) override
    {
        // The inner value is produced unchanged.
        inner->eval(x, out);
        // Only an ordinal target relabels the value's type tag; for any other target the inner tag
        // is kept.
        if (isOrdinal(type->base))
            out.type = type->base;
    }
    int64_t evalInt(Exec& x) override { return inner->evalInt(x); }
    // Constness is passed through so that fold() can still evaluate a cast of a constant.
    bool isConstant() const override { return inner->isConstant(); }
    bool constantFromCall() const override { return inner->constantFromCall(); }
    ExprPtr inner;
};

} // namespace

// ---- levels of the grammar

namespace {

// Counts the operators of a chain into the nesting depth while the chain is read.
class ChainDepth {
public:
    // Binds to the compiler's depth_ counter; nothing is added until deepen() is called.
    explicit ChainDepth(int& depth)
        : depth_(depth)
    {
    }
    // Takes back everything this chain added, so depth_ returns to its starting value when the
    // chain ends or unwinds through a failure.
    ~ChainDepth() { depth_ -= added_; }
    void deepen()
    {
        // guardDepth() is called right after each deepen(), so a long flat chain such as a+b+c+…
        // is limited like deep nesting.
        ++depth_;
        ++added_;
    }

private:
    int& depth_;
    // Counts this chain's own increments, so the destructor undoes exactly those.
    int added_ = 0;
};

} // namespace

// The entry point for a full expression; it adds nothing beyond expression().
ExprPtr Compiler::rootExpression()
{
    return expression();
}

// A constant enumerator's Ord is refused where the argument holding it ends; other
// mismatches wait for the end of the statement.
ExprPtr Compiler::argument()
{
    // The outer flag is cleared, so only an Ord met inside this argument sets it; f(Ord(True))
    // fails when this argument ends rather than at the statement's end.
    const bool outer = std::exchange(ordinalMismatch_, false);
    ExprPtr value = expression();
    if (ordinalMismatch_)
        fail("Type mismatch");
    // The enclosing argument's flag comes back unchanged, so a flag raised here never leaks
    // outward.
    ordinalMismatch_ = outer;
    return value;
}

// The condition of a statement: a variant is converted to Boolean, and any other non-Boolean type
// is replaced by typeMismatch of Boolean type.
ExprPtr Compiler::condition()
{
    ExprPtr e = expression();
    if (e->type->base == BaseType::Variant)
        e = fromVariant(std::move(e), types_.booleanType);
    else if (e->type->base != BaseType::Bool)
        e = typeMismatch(types_.booleanType);
    // Deferred errors are raised here, at the condition's end, before the statement body is read.
    raisePending();
    return e;
}

// A whole expression: a constant division by zero in it is refused where it ends. The
// arguments and indexes inside it are whole expressions of their own.
ExprPtr Compiler::expression(ExprPtr first)
{
    // Each whole expression starts with no recorded fold failure; the enclosing one's failure is
    // kept in `outer`.
    std::optional<std::string> outer = std::exchange(foldFailure_, std::nullopt);
    // `first`, when given, is a factor already read by the caller and is threaded down to term().
    ExprPtr e = relation(std::move(first));
    // A type mismatch already met comes first (6 div Low(Byte)).
    if (foldFailure_ && !pendingError_)
        fail(*foldFailure_);
    // The outer state is restored; this expression's own failure is discarded when a pending error
    // took precedence.
    foldFailure_ = std::move(outer);
    return e;
}

ExprPtr Compiler::relation(ExprPtr first)
{
    // One depth level per relation; Leave lowers it again on every exit path, including failures.
    ++depth_;
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    guardDepth();
    ExprPtr left = simpleExpression(std::move(first));
    // Relational operators chain left to right: a = b = c compares the result of a = b with c.
    while (isRelational(kind())) {
        const Tok op = kind();
        next();
        // `is` is followed by a class name rather than an operand, so isExpression reads that name
        // itself.
        if (op == Tok::Is) {
            left = isExpression(std::move(left));
            continue;
        }
        ExprPtr right = simpleExpression();
        // Both sides of a comparison or `in` are simple expressions, so a + 1 < b groups as (a +
        // 1) < b.
        left = op == Tok::In ? inExpression(std::move(left), std::move(right))
                             : comparison(op, std::move(left), std::move(right));
    }
    return left;
}

ExprPtr Compiler::simpleExpression(ExprPtr first)
{
    // Without a pre-read factor, the first term may carry a sign and is marked as leading the
    // expression.
    ExprPtr left = first ? term(std::move(first)) : signedTerm(true);
    // Each operator of a chain deepens the tree built, as nesting does.
    ChainDepth chain(depth_);
    for (;;) {
        const Tok op = kind();
        if (!isAdditive(op))
            return left;
        next();
        // Each additive operator deepens the count, as nesting does.
        chain.deepen();
        guardDepth();
        // Right operands are never leading, so their signs never get the whole-expression
        // treatment.
        ExprPtr right = signedTerm(false);
        left = binary(op, std::move(left), std::move(right));
    }
}

// A sign applies to the whole term after it: -b * 2 is -(b * 2), i div -2 * 3 is
// i div -(2 * 3). Signs may follow each other; a plus changes nothing. A sign negates in
// the operand's own type (0 + -b is 253 for the Byte 3), except when the signed term is the
// whole expression: then unsigned values turn signed first (-b is -3; a Cardinal becomes an Int64),
// and the value is negated once stored (-i is -0.0 as a Double for the Integer 0). A constant
// negates in its own type (-2147483648 is the Cardinal 2147483648).
ExprPtr Compiler::signedTerm(bool leading)
{
    // Signs recurse: - - b negates b twice.
    if (accept(Tok::Minus)) {
        ExprPtr negated = signedTerm(leading);
        // `whole` is decided after the operand is read, from the token that follows it: -b alone,
        // or -b followed by `)` or `;`, is whole; -b + 1 and -b < c are not.
        const bool whole = leading && !isAdditive(kind()) && !isRelational(kind());
        return unaryMinus(std::move(negated), whole);
    }
    // A plus sign is consumed and has no effect.
    if (accept(Tok::Plus))
        return signedTerm(leading);
    return term();
}

ExprPtr Compiler::operand()
{
    // The right operand of a multiplying operator may start with a sign; signedTerm then takes the
    // whole term that follows, as in i div -(2 * 3).
    return kind() == Tok::Minus || kind() == Tok::Plus ? signedTerm(false) : factor();
}

// True at any token that can continue an operand: binary operators of every level, plus ^ and
// `as`.
bool Compiler::atOperator() const
{
    switch (kind()) {
    case Tok::Caret:
    case Tok::As:
    case Tok::Star:
    case Tok::Slash:
    case Tok::Div:
    case Tok::Mod:
    case Tok::And:
    case Tok::Shl:
    case Tok::Shr:
        return true;
    default:
        return isAdditive(kind()) || isRelational(kind());
    }
}

ExprPtr Compiler::term(ExprPtr first)
{
    ExprPtr left = first ? std::move(first) : factor();
    // Multiplying chains deepen the count through their own guard, independent of the additive
    // chain around them.
    ChainDepth chain(depth_);
    for (;;) {
        const Tok op = kind();
        // No value is a pointer to follow.
        if (op == Tok::Caret && !inConstSection_)
            fail("Type mismatch");
        // `as` binds at the multiplying level and applies to everything read so far, then the loop
        // continues.
        if (op == Tok::As) {
            next();
            left = asExpression(std::move(left));
            continue;
        }
        if (op != Tok::Star && op != Tok::Slash && op != Tok::Div && op != Tok::Mod && op != Tok::And
            && op != Tok::Shl && op != Tok::Shr)
            return left;
        // The operator is consumed before the depth check, so a failure there points past the
        // operator.
        next();
        chain.deepen();
        guardDepth();
        // operand() lets a sign follow the operator directly, as in a * -b.
        ExprPtr right = operand();
        left = binary(op, std::move(left), std::move(right));
    }
}

ExprPtr Compiler::factor()
{
    // Each factor counts as one level, so deep parenthesized nesting is limited by guardDepth().
    ++depth_;
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    guardDepth();
    const Token t = tok();
    switch (t.kind) {
    case Tok::Integer: {
        next();
        refuseMember();
        const int64_t v = t.integer;
        // The literal's type is chosen by range: 5 is an Integer, 3000000000 a Cardinal, and
        // 5000000000 or -3000000000 an Int64.
        const Type* type = v >= INT32_MIN && v <= INT32_MAX ? types_.integerType
                           : (v >= 0 && v <= UINT32_MAX)    ? types_.cardinalType
                                                            : types_.int64Type;
        return writtenConstant(type, Value::ordinal(type->base, v));
    }
    case Tok::Real:
        // A real literal that does not yield a finite value is refused.
        if (!std::isfinite(t.real))
            fail("Invalid number");
        next();
        refuseMember();
        return writtenConstant(types_.extendedType, Value::floating(BaseType::Extended, t.real));
    case Tok::String:
        next();
        refuseMember();
        return stringLiteral(t);
    // Malformed tokens from the lexer: an unterminated comment reports the end of the file, the
    // others a syntax error.
    case Tok::BadString:
    case Tok::BadComment:
    case Tok::BadChar:
        fail(t.kind == Tok::BadComment ? "Unexpected end of file" : "Syntax error");
    case Tok::Nil:
        if (inConstSection_)
            fail("Syntax error");
        next();
        // nil is a Class-tagged constant holding no object, typed nilType so that conversions can
        // tell it apart.
        return constantExpr(types_.nilType, Value::shared(BaseType::Class, nullptr));
    case Tok::LParen: {
        Operand op = parenthesized();
        return valueOf(op);
    }
    case Tok::Not: {
        next();
        // `not` applies to an operand, so a sign may follow it; the node is placed at the token
        // after that operand.
        ExprPtr negated = logicalNot(operand());
        negated->offset = tok().offset;
        return negated;
    }
    case Tok::LBracket: {
        // The reference engine's constant declarations hold no sets.
        if (inConstSection_)
            fail("Syntax error");
        // The constructor decides for itself whether it is a set or an array literal; a period
        // after it is refused as for other literals.
        ExprPtr set = setConstructor();
        refuseMember();
        return set;
    }
    case Tok::At:
        next();
        return procedureAddress();
    case Tok::Identifier: {
        // Inside a constant declaration only constant names are allowed; refuseInConstant fails on
        // any other name.
        if (inConstSection_)
            refuseInConstant(t);
        Operand op = designator();
        ExprPtr value = valueOf(op);
        // Assigned is a comparison for the reference, which places it nowhere.
        if (!dynamic_cast<AssignedExpr*>(value.get()))
            value->offset = value->isPlace() ? t.offset : tok().offset;
        return value;
    }
    default:
        fail("Syntax error");
    }
}

// A constant's value names constants only; the reference says which name it did not take
// no more than that, and reads Ord and Chr, casts elsewhere, as no value at all.
void Compiler::refuseInConstant(const Token& name)
{
    // Ord and Chr get a syntax error; every other name that is not a constant gets an unknown
    // identifier with an empty name.
    const Symbol* s = lookup(name.key);
    if (s && s->kind == SymbolKind::Builtin && (s->builtin == Builtin::Ord || s->builtin == Builtin::Chr))
        fail("Syntax error");
    if (!s || s->kind != SymbolKind::Constant)
        fail("Unknown identifier ''");
}

// A literal has no members: the reference reads the period and wants the statement to end.
void Compiler::refuseMember()
{
    // Consumes the period and then fails with "';' expected", so the error points past the period.
    if (!accept(Tok::Period))
        return;
    failExpected(Tok::Semicolon);
}

ExprPtr Compiler::constantExpr(const Type* type, Value value)
{
    // A constant built by the compiler itself, unmarked and unplaced, unlike writtenConstant.
    return std::make_unique<ConstExpr>(type, std::move(value));
}

ExprPtr Compiler::writtenConstant(const Type* type, Value value)
{
    // asWritten marks a value spelled out in the source; the offset is that of the token following
    // it, since the caller has already advanced.
    auto constant = std::make_unique<ConstExpr>(type, std::move(value));
    constant->asWritten = true;
    constant->offset = tok().offset;
    return constant;
}

ExprPtr Compiler::stringLiteral(const Token& t)
{
    // One character gives a character constant and anything longer a string: 'a' is a Char, 'ab' a
    // string, and likewise for wide literals.
    if (t.isWide) {
        if (t.wide.size() == 1)
            return writtenConstant(types_.wideCharType, Value::ordinal(BaseType::WChar, t.wide[0]));
        return writtenConstant(types_.wideStringType, Value::wideString(WideText(t.wide)));
    }
    if (t.text.size() == 1)
        return writtenConstant(types_.charType, Value::ordinal(BaseType::Char, static_cast<unsigned char>(t.text[0])));
    return writtenConstant(types_.stringType, Value::ansiString(AnsiText(t.text)));
}

// [a, b, c]: a set of ordinals, or the elements of an array for an array parameter or
// variable (the conversion to the array type decides).
ExprPtr Compiler::setConstructor()
{
    // Each element is a whole expression of its own, so fold failures are reported per element.
    expect(Tok::LBracket);
    std::vector<ExprPtr> elements;
    bool ordinals = true;
    if (!accept(Tok::RBracket)) {
        for (;;) {
            ExprPtr e = expression();
            // The reference engine has no ranges in set constructors.
            if (kind() == Tok::DotDot)
                failExpected(Tok::RBracket);
            // Stays true only if every element so far is ordinal; one non-ordinal element makes
            // the whole literal an array.
            ordinals = ordinals && isOrdinal(e->type->base);
            elements.push_back(std::move(e));
            if (accept(Tok::Comma))
                continue;
            expect(Tok::RBracket);
            break;
        }
    }
    // The element type is taken from the first element only; an empty [] has no element type and
    // becomes a set.
    const Type* element = elements.empty() ? nullptr : elements.front()->type;
    if (!ordinals) {
        // A fresh unnamed dynamic array type; the conversion to the target array type checks the
        // elements later.
        Type* type = newType(BaseType::DynArray, "");
        type->element = element;
        return std::make_unique<ArrayLiteralExpr>(type, std::move(elements));
    }
    Type* type = newType(BaseType::Set, "");
    type->element = element;
    return std::make_unique<SetConstructorExpr>(type, std::move(elements));
}

ExprPtr Compiler::procedureAddress()
{
    // After @ only a routine name is accepted.
    if (kind() != Tok::Identifier)
        fail("Identifier expected");
    const Token name = tok();
    Symbol* s = lookup(name.key);
    if (!s || s->kind != SymbolKind::Routine)
        fail("Unknown identifier '" + name.text + "'");
    next();
    s->used = true;
    // The routine is numbered as soon as its address is taken, and the new procedure type shares
    // its signature.
    program_.number(*s->routine);
    Type* type = newType(BaseType::Procedure, "");
    type->signature = s->routine->signature;
    return constantExpr(type, Value::procedure(s->routine));
}

// ---- names

// (expression) and what follows it: .member, [index].
Compiler::Operand Compiler::parenthesized()
{
    Operand op;
    op.offset = tok().offset;
    expect(Tok::LParen);
    // relation() rather than expression(), so a constant division by zero inside parentheses is
    // reported when the enclosing whole expression ends.
    op.expr = relation();
    expect(Tok::RParen);
    // Postfix access after `)` allows (obj).Member, (arr)[i] and calling a parenthesized procedure
    // value.
    if (kind() == Tok::Period || kind() == Tok::LBracket || kind() == Tok::LParen)
        postfix(op);
    return op;
}

Compiler::Operand Compiler::designator()
{
    const Token name = tok();
    next();
    Operand op = identifierOperand(name);
    postfix(op);
    return op;
}

ExprPtr Compiler::withBase(const WithEntry& entry)
{
    // A with entry held by value reads its slot directly; any other entry reads through the
    // reference stored in it.
    if (entry.byValue)
        return std::make_unique<LocalExpr>(entry.type, entry.slot);
    return std::make_unique<LocalRefExpr>(entry.type, entry.slot);
}

Compiler::Operand Compiler::identifierOperand(const Token& name)
{
    Operand op;
    op.offset = name.offset;
    // Assigned is always the built-in (lookup), never a member so named.
    const bool builtinOnly = name.key == "ASSIGNED";
    // The innermost with is searched first (reverse order), so an inner with hides names of an
    // outer one.
    for (auto w = withs_.rbegin(); !builtinOnly && w != withs_.rend(); ++w) {
        // A record with supplies fields only; a miss goes on to the next outer with.
        if (w->type->base == BaseType::Record) {
            const int index = w->type->fieldIndex(name.key);
            if (index >= 0) {
                op.expr = std::make_unique<FieldExpr>(w->type->fields[index].type, withBase(*w), index);
                return op;
            }
            continue;
        }
        // A class with supplies properties before methods; constructors are never found this way.
        ClassInfo* cls = w->type->classInfo;
        if (const PropertyInfo* property = cls->findProperty(name.key)) {
            op.kind = Operand::Kind::Property;
            op.property = property;
            op.expr = withBase(*w);
            return op;
        }
        if (const MethodInfo* method = cls->findMethod(name.key); method && !method->isConstructor) {
            op.kind = Operand::Kind::Method;
            op.method = method;
            op.expr = withBase(*w);
            return op;
        }
    }
    // Names not found in any with fall through to the symbol table.
    Symbol* s = lookup(name.key);
    if (!s)
        failAt(name.offset, "Unknown identifier '" + name.text + "'");
    s->used = true;
    switch (s->kind) {
    case SymbolKind::Constant:
        // A named constant becomes a written constant carrying a copy of the symbol's value.
        op.expr = writtenConstant(s->type, s->value);
        break;
    case SymbolKind::Global:
        op.expr = std::make_unique<GlobalExpr>(s->type, s->index);
        break;
    case SymbolKind::Local:
        // By-reference locals, such as var parameters, are read through the reference held in
        // their slot.
        if (s->byReference)
            op.expr = std::make_unique<LocalRefExpr>(s->type, s->index);
        else
            op.expr = std::make_unique<LocalExpr>(s->type, s->index);
        break;
    // Types, routines and built-ins stay non-value operands; postfix() or valueOf() decides what
    // they become.
    case SymbolKind::Type:
        op.kind = Operand::Kind::Type;
        op.type = s->type;
        break;
    case SymbolKind::Routine:
        op.kind = Operand::Kind::Routine;
        op.routine = s->routine;
        break;
    case SymbolKind::Builtin:
        op.kind = Operand::Kind::Builtin;
        op.builtin = s->builtin;
        break;
    }
    return op;
}

void Compiler::postfix(Operand& op)
{
    // Postfix operations repeat until a token that is not `.`, `[` or `(` ends the designator.
    for (;;) {
        switch (kind()) {
        case Tok::Period:
            memberAccess(op);
            continue;
        case Tok::LBracket:
            // A type followed by `[` stops here, leaving the bracket to the caller.
            if (op.kind == Operand::Kind::Type)
                return;
            indexAccess(op);
            continue;
        case Tok::LParen:
            switch (op.kind) {
            case Operand::Kind::Routine:
            case Operand::Kind::Method:
            case Operand::Kind::Builtin:
                // valueOf reads the parentheses itself as the argument list, so the call consumes
                // the `(`.
                op.expr = valueOf(op);
                op.kind = Operand::Kind::Value;
                op.isCall = true;
                continue;
            case Operand::Kind::Type: {
                next();
                // Type(expr) is a cast; the inner expression is a whole expression, and a missing
                // `)` fails through expect.
                ExprPtr inner = expression();
                if (kind() != Tok::RParen)
                    expect(Tok::RParen);
                op.expr = typeCast(op.type, std::move(inner));
                next();
                op.kind = Operand::Kind::Value;
                continue;
            }
            case Operand::Kind::Property:
                // The property is read first; the loop then meets `(` again with a Value operand
                // and calls the value if it is a procedure.
                op.expr = valueOf(op);
                op.kind = Operand::Kind::Value;
                continue;
            case Operand::Kind::Value: {
                // Only a procedure value may be called.
                if (op.expr->type->base != BaseType::Procedure)
                    fail("Type mismatch");
                const Signature& sig = *op.expr->type->signature;
                const Type* result = sig.result ? sig.result : types_.voidType;
                // Calling a procedure value requires parentheses whenever its signature has
                // parameters.
                std::vector<Argument> args = arguments(sig, true);
                op.expr = std::make_unique<IndirectCallExpr>(result, std::move(op.expr), std::move(args));
                op.isCall = true;
                continue;
            }
            }
            return;
        default:
            return;
        }
    }
}

void Compiler::memberAccess(Operand& op)
{
    // Type.Name reaches only class methods of a class type; any other type followed by a period
    // reports a missing semicolon.
    if (op.kind == Operand::Kind::Type) {
        if (op.type->base != BaseType::Class)
            fail("Semicolon (';') expected");
        next();
        if (kind() != Tok::Identifier)
            fail("Identifier expected");
        const Token name = tok();
        ClassInfo* cls = op.type->classInfo;
        const MethodInfo* method = cls->findMethod(name.key);
        if (!method || !method->isClassMethod)
            fail("Unknown identifier '" + name.key + "'");
        next();
        program_.number(*method->routine);
        std::vector<Argument> args = arguments(*method->routine->signature, false);
        // A warning, not an error: constructing an abstract class still compiles, but not inside a
        // constant section.
        if (method->isConstructor && cls->isAbstract && !inConstSection_)
            note(CompilerMessage::Kind::Warning, tok().offset, "Abstract Class Construction");
        // A constructor yields the class type it was called on, not its signature's result.
        const Type* result = method->isConstructor ? op.type : method->routine->signature->result;
        op.expr = std::make_unique<ClassCallExpr>(result ? result : types_.voidType, cls, method, std::move(args));
        op.kind = Operand::Kind::Value;
        op.isCall = true;
        return;
    }
    // The operand so far is turned into a value first (a routine is called, a property read)
    // before the member is looked up.
    ExprPtr object = valueOf(op);
    const Type* type = object->type;
    if (type->base == BaseType::Record) {
        next();
        if (kind() != Tok::Identifier)
            fail("Identifier expected");
        const int index = type->fieldIndex(tok().key);
        if (index < 0)
            fail("Unknown identifier '" + tok().key + "'");
        next();
        op.expr = std::make_unique<FieldExpr>(type->fields[index].type, std::move(object), index);
        op.kind = Operand::Kind::Value;
        op.isCall = false;
        return;
    }
    // The period is consumed before failing, so the error points past it.
    if (type->base != BaseType::Class || !type->classInfo) {
        next();
        fail("Semicolon (';') expected");
    }
    next();
    if (kind() != Tok::Identifier)
        fail("Identifier expected");
    const Token name = tok();
    ClassInfo* cls = type->classInfo;
    // A property takes precedence over a method of the same name; its index list starts empty and
    // is filled by indexAccess.
    if (const PropertyInfo* property = cls->findProperty(name.key)) {
        next();
        op.kind = Operand::Kind::Property;
        op.property = property;
        op.expr = std::move(object);
        // Clears any indexes left over from an earlier property in the chain, so only this
        // property's own brackets fill the list.
        op.indexes.clear();
        op.offset = name.offset;
        return;
    }
    if (const MethodInfo* method = cls->findMethod(name.key)) {
        next();
        op.kind = Operand::Kind::Method;
        op.method = method;
        op.expr = std::move(object);
        op.offset = name.offset;
        return;
    }
    fail("Unknown identifier '" + name.key + "'");
}

void Compiler::indexAccess(Operand& op)
{
    // The first bracket after an indexed property reads all its indexes in one pair: Items[1, 2].
    // A later bracket finds the indexes already filled and indexes the value read.
    if (op.kind == Operand::Kind::Property && !op.property->indexTypes.empty() && op.indexes.empty()) {
        next();
        std::vector<ExprPtr> values;
        for (;;) {
            values.push_back(expression());
            if (!accept(Tok::Comma))
                break;
        }
        expect(Tok::RBracket);
        // The count is checked before any conversion, and each index is then converted to its
        // declared type.
        if (values.size() != op.property->indexTypes.size())
            fail("Invalid number of parameters");
        for (size_t k = 0; k < values.size(); ++k)
            op.indexes.push_back({convertOrMismatch(std::move(values[k]), op.property->indexTypes[k]), false});
        return;
    }
    ExprPtr base = valueOf(op);
    const Type* type = base->type;
    // Indexing a class value means indexing its default property; the recursive call then takes
    // the indexed-property branch above.
    if (type->base == BaseType::Class && type->classInfo && type->classInfo->defaultProperty()) {
        op.kind = Operand::Kind::Property;
        op.property = type->classInfo->defaultProperty();
        op.expr = std::move(base);
        op.indexes.clear();
        indexAccess(op);
        return;
    }
    const bool isArray = type->base == BaseType::StaticArray || type->base == BaseType::DynArray;
    const bool isText = isString(type->base);
    // Anything else followed by `[` reports a missing semicolon.
    if (!isArray && !isText)
        fail("Semicolon (';') expected");
    next();
    ExprPtr index = expression();
    if (kind() != Tok::RBracket)
        failExpected(Tok::RBracket);
    // Arrays and strings are indexed by integers only, not by characters, enumerations or variants.
    if (!isInteger(index->type->base))
        fail("Type mismatch");
    next();
    op.kind = Operand::Kind::Value;
    op.isCall = false;
    if (isText) {
        // Indexing a string yields a Char for an AnsiString, and a WideChar for any other string
        // type.
        const Type* charType = type->base == BaseType::AnsiString ? types_.charType : types_.wideCharType;
        op.expr = std::make_unique<CharIndexExpr>(charType, std::move(base), std::move(index));
        return;
    }
    const bool dynamic = type->base == BaseType::DynArray;
    // A static array passes its declared low bound with the index; a dynamic array counts from 0.
    op.expr = std::make_unique<IndexExpr>(type->element, std::move(base), std::move(index), dynamic,
                                          dynamic ? 0 : type->low);
}

ExprPtr Compiler::valueOf(Operand& op)
{
    switch (op.kind) {
    case Operand::Kind::Value:
        // Reading a character out of a string numbers a helper routine, a wide or an ANSI one by
        // the string's type.
        if (auto* character = dynamic_cast<CharIndexExpr*>(op.expr.get()))
            program_.numberHelper(isWide(character->base->type->base) ? "read wide char" : "read char");
        return std::move(op.expr);
    case Operand::Kind::Routine: {
        ExprPtr call = callRoutine(op.routine);
        op.isCall = true;
        return call;
    }
    case Operand::Kind::Method: {
        ExprPtr call = methodCall(std::move(op.expr), op.method);
        op.isCall = true;
        return call;
    }
    case Operand::Kind::Property: {
        const PropertyInfo* property = op.property;
        // An indexed property used without brackets reports a wrong parameter count; a property
        // without a read accessor cannot be used as a value.
        if (!property->indexTypes.empty() && op.indexes.empty())
            fail("Invalid number of parameters");
        if (!property->read)
            fail("Write only property");
        program_.number(property->readNumber);
        return std::make_unique<PropertyReadExpr>(property->type, std::move(op.expr), property, std::move(op.indexes));
    }
    case Operand::Kind::Builtin:
        // asStatement is false here, so a statement-only built-in such as Inc fails with a type
        // mismatch.
        return builtinCall(op.builtin, op.offset, false, nullptr);
    case Operand::Kind::Type:
        break;
    }
    // A type name used as a value ends up here as a mismatch of Integer type.
    return typeMismatch(types_.integerType);
}

ExprPtr Compiler::callRoutine(Routine* routine)
{
    program_.number(*routine);
    const Signature& sig = *routine->signature;
    ArgumentNotes notes;
    // The notes record the first argument's type and whether any AnyString argument will fail when
    // run.
    std::vector<Argument> args = arguments(sig, false, &notes);
    const Type* result = sig.result ? sig.result : types_.voidType;
    if (routine->isScript())
        return std::make_unique<ScriptCallExpr>(result, routine, std::move(args));
    // A native call whose argument fails when run and which returns a string gets failedCallType,
    // which builtinCall refuses when it meets it as an argument.
    if (notes.failsWhenRun && isString(result->base))
        result = types_.failedCallType;
    ExprPtr call = std::make_unique<NativeCallExpr>(result, routine, std::move(args));
    // A routine marked keepsCharacter, called with a character as its first argument, is wrapped
    // in CharacterTextExpr.
    if (routine->keepsCharacter && notes.firstType && isCharacter(notes.firstType->base))
        return std::make_unique<CharacterTextExpr>(std::move(call));
    return call;
}

ExprPtr Compiler::methodCall(ExprPtr object, const MethodInfo* method)
{
    program_.number(*method->routine);
    const Signature& sig = *method->routine->signature;
    std::vector<Argument> args = arguments(sig, false);
    const Type* result = sig.result ? sig.result : types_.voidType;
    // A constructor called on an object yields that object's type.
    if (method->isConstructor)
        result = object->type;
    return std::make_unique<MethodCallExpr>(result, std::move(object), method, std::move(args));
}

// The library's AnyString parameter takes any value; what is no text fails when the call runs.
bool Compiler::takesOnlyWhenRun(const Type* parameter, const Type* argument) const
{
    // failedCallType is excluded, so an argument that already fails when run is converted normally
    // instead of being wrapped again.
    return parameter && parameter->name == "AnyString" && !isTextual(argument->base)
           && argument != types_.failedCallType;
}

// A fixed array goes by value to an open array parameter ("array of T") of its element type.
bool Compiler::isOpenArrayOf(const Type* parameter, const Type* argument) const
{
    // An empty parameter type name marks an anonymous `array of T`, as opposed to a named dynamic
    // array type.
    return parameter && parameter->base == BaseType::DynArray && parameter->name.empty()
           && argument->base == BaseType::StaticArray && sameType(parameter->element, argument->element);
}

std::vector<Argument> Compiler::arguments(const Signature& signature, bool parenthesesRequired, ArgumentNotes* notes)
{
    // Only calls of procedure values pass true: a missing `(` then fails when the signature has
    // parameters.
    if (parenthesesRequired && kind() != Tok::LParen && !signature.params.empty())
        fail("Invalid number of parameters");
    std::vector<int> offsets;
    std::vector<ExprPtr> values;
    if (accept(Tok::LParen)) {
        if (!accept(Tok::RParen)) {
            for (;;) {
                offsets.push_back(tok().offset);
                values.push_back(argument());
                if (accept(Tok::Comma))
                    continue;
                if (kind() != Tok::RParen)
                    fail("comma (',') expected");
                next();
                break;
            }
        }
    }
    // Variables for var parameters are checked before the count, the values after it.
    for (size_t k = 0; k < std::min(values.size(), signature.params.size()); ++k) {
        const Param& p = signature.params[k];
        if (!p.byReference())
            continue;
        if (!values[k]->isPlace())
            failAt(offsets[k], "Variable Expected");
        if (p.type && !sameType(values[k]->type, p.type))
            fail("Type mismatch");
    }
    if (values.size() != signature.params.size())
        fail("Invalid number of parameters");
    // The first argument's type is recorded before any conversion, so callRoutine still sees a
    // character as a character.
    if (notes && !values.empty())
        notes->firstType = values[0]->type;
    std::vector<Argument> args;
    for (size_t k = 0; k < values.size(); ++k) {
        const Param& p = signature.params[k];
        if (p.byReference()) {
            // Var arguments are passed as places, unconverted; their types were checked above.
            args.push_back({std::move(values[k]), true});
        } else if (isOpenArrayOf(p.type, values[k]->type)) {
            args.push_back({std::make_unique<OpenArrayCopyExpr>(p.type, std::move(values[k])), false});
        } else if (takesOnlyWhenRun(p.type, values[k]->type)) {
            args.push_back({refusedAtRun(std::move(values[k]), p.type, ErrorKind::Exception), false});
            if (notes)
                notes->failsWhenRun = true;
        } else {
            args.push_back({convertOrMismatch(std::move(values[k]), p.type), false});
        }
    }
    return args;
}

// ---- operators

ExprPtr Compiler::typeCast(const Type* type, ExprPtr value)
{
    // `from` is the type of the cast value and `to` the type named.
    const BaseType from = value->type->base;
    const BaseType to = type->base;
    // As in the reference engine: a character is cast to a character only, refused at the
    // closing parenthesis; an enumeration or Boolean to or from a constant is refused where the
    // statement ends.
    if (isOrdinal(to) && isOrdinal(from) && isCharacter(to) != isCharacter(from))
        fail("Type mismatch");
    const bool enumeration = to == BaseType::Enum || to == BaseType::Bool || from == BaseType::Enum
                             || from == BaseType::Bool;
    // A constant from a call (High(TColor)) may still be cast; a written constant (TColor(1)) is
    // deferred as a mismatch.
    if (isOrdinal(to) && enumeration && value->constant() && !value->constantFromCall())
        return typeMismatch(type);
    // Ordinal casts retype the value and then fit it to the target through WrapIntExpr; fold
    // evaluates the result when the operand is constant.
    if (isOrdinal(to) && isOrdinal(from))
        return fold(std::make_unique<WrapIntExpr>(type, std::make_unique<RetypeValueExpr>(type, std::move(value))));
    if (to == BaseType::Class && from == BaseType::Class) {
        // A cast between different classes numbers a helper named after the source class; a cast
        // to the same class numbers none.
        if (value->type->classInfo != type->classInfo)
            program_.numberHelper("cast from " + value->type->classInfo->key);
        return std::make_unique<ClassCastExpr>(type, std::move(value));
    }
    // Everything else, such as a number cast to a floating type, goes through the ordinary
    // conversion.
    return convertOrMismatch(std::move(value), type);
}

ClassInfo* Compiler::classNamed()
{
    if (kind() != Tok::Identifier)
        fail("Identifier expected");
    Symbol* s = lookup(tok().key);
    if (!s)
        fail("Unknown identifier '" + tok().text + "'");
    if (s->kind != SymbolKind::Type || s->type->base != BaseType::Class)
        fail("Class type expected");
    next();
    return s->type->classInfo;
}

ExprPtr Compiler::isExpression(ExprPtr object)
{
    // The class name is read before the operand is checked, so parsing goes on past a mismatch.
    ClassInfo* cls = classNamed();
    if (object->type->base != BaseType::Class)
        return typeMismatch(types_.booleanType);
    return std::make_unique<IsExpr>(types_.booleanType, std::move(object), cls);
}

ExprPtr Compiler::asExpression(ExprPtr object)
{
    ClassInfo* cls = classNamed();
    if (object->type->base != BaseType::Class)
        return typeMismatch(cls->type);
    return std::make_unique<AsExpr>(cls->type, std::move(object), cls);
}

ExprPtr Compiler::inExpression(ExprPtr element, ExprPtr set)
{
    // `x in [a, b]` with a literal constructor and an ordinal x tests each item in turn and builds
    // no set value.
    if (auto* list = dynamic_cast<SetConstructorExpr*>(set.get()); list && isOrdinal(element->type->base)) {
        program_.numberHelper("open constructor");
        std::vector<InListExpr::Item> items;
        for (ExprPtr& e : list->elements)
            items.push_back(listItem(element->type->base, std::move(e), types_.int64Type));
        return fold(std::make_unique<InListExpr>(types_.booleanType, std::move(element), std::move(items)));
    }
    // Otherwise the right side must be a real set and the left side an ordinal.
    if (set->type->base != BaseType::Set || !isOrdinal(element->type->base))
        operatorMismatch();
    // The element must be of the set's own element type, as the reference engine checks.
    if (set->type->element && !sameType(element->type, set->type->element))
        operatorMismatch();
    return fold(std::make_unique<InSetExpr>(types_.booleanType, std::move(element), std::move(set)));
}

namespace {

// 0.0 / 0.0, or a result past the range of Extended.
bool floatOperationFails(const Expr& e)
{
    // Only the node kind is checked: fold calls this after evaluation has already thrown, so any
    // floating-point operation node that failed counts as a math error.
    return dynamic_cast<const FloatOpExpr*>(&e) != nullptr;
}

} // namespace

ExprPtr Compiler::fold(ExprPtr expr)
{
    // Already-folded constants and expressions that cannot be evaluated now are returned
    // unchanged.
    if (!expr->isConstant() || expr->constant())
        return expr;
    try {
        Value v;
        // Evaluated with the compiler's own executor; fromCall carries over so later checks can
        // still tell a bound computed by a call.
        expr->eval(*constantExec_, v);
        auto folded = std::make_unique<ConstExpr>(expr->type, std::move(v));
        folded->fromCall = expr->constantFromCall();
        return folded;
    } catch (const RunError& error) {
        // Other errors are left for the run, which raises them where the script can catch them,
        // as are those of a value the reference engine works out by a call (Low(a) div 0).
        if (foldFailure_ || expr->constantFromCall())
            return expr;
        // The recorded message is raised by expression() when the whole expression ends; the node
        // itself stays unfolded.
        if (error.error.kind == ErrorKind::DivideByZero)
            foldFailure_ = "Divide by Zero";
        else if (floatOperationFails(*expr))
            foldFailure_ = "Math Error";
        return expr;
    }
}

Value Compiler::constantValue(ExprPtr expr, const char* failure)
{
    // Any expression can be passed in; fold decides whether it reduces to a constant, and
    // `failure` is reported when it does not.
    expr = fold(std::move(expr));
    if (const Value* v = expr->constant())
        return *v;
    fail(failure);
}

} // namespace pascalscript
