/*
 * Expression nodes that the runtime evaluates for conversions, arithmetic, string concatenation,
 * comparisons, sets and `in` tests. OrdinalExpr, FloatExpr and AnsiExpr implement the generic eval
 * by wrapping the typed result of evalInt, evalFloat or evalAnsi in a Value tagged with the node's
 * base type, so a subclass overrides only its typed method. Unary and Binary own the operands and
 * derive isConstant and constantFromCall from them; a node that owns a list does the same over
 * every part. Operands are always evaluated left to right through the Exec passed down, and
 * variant work takes its locale from the running program. Runtime refusals go out as RunError or
 * through raiseException.
 */
#pragma once

#include "pascalscript/runtime/Arithmetic.h"
#include "pascalscript/runtime/Convert.h"
#include "pascalscript/runtime/Node.h"
#include "pascalscript/runtime/Program.h"
#include "pascalscript/runtime/VariantOps.h"

#include <algorithm>

namespace pascalscript {

// Expressions of one kind, whose generic evaluation goes through the typed one.
class OrdinalExpr : public Expr {
public:
    using Expr::Expr;
    // The ordinal is tagged with this node's own base type, not the operand's, so retyping nodes
    // change only the tag.
    void eval(Exec& x, Value& out) override { out = Value::ordinal(type->base, evalInt(x)); }
};

class FloatExpr : public Expr {
public:
    using Expr::Expr;
    void eval(Exec& x, Value& out) override { out = Value::floating(type->base, evalFloat(x)); }
};

class AnsiExpr : public Expr {
public:
    using Expr::Expr;
    void eval(Exec& x, Value& out) override { out = Value::ansiString(evalAnsi(x)); }
};

// Empty list gives true, as std::all_of does.
inline bool allConstant(const std::vector<ExprPtr>& operands)
{
    return std::all_of(operands.begin(), operands.end(), [](const ExprPtr& e) { return e->isConstant(); });
}

// Empty list gives false, as std::any_of does.
inline bool anyConstantFromCall(const std::vector<ExprPtr>& operands)
{
    return std::any_of(operands.begin(), operands.end(), [](const ExprPtr& e) { return e->constantFromCall(); });
}

// A node of one operand, constant when the operand is.
template <typename Base> class Unary : public Base {
public:
    Unary(const Type* type, ExprPtr inner)
        : Base(type)
        , inner(std::move(inner))
    {
    }
    // Both queries forward to the single operand unchanged.
    bool isConstant() const override { return inner->isConstant(); }
    bool constantFromCall() const override { return inner->constantFromCall(); }
    ExprPtr inner;
};

// A node of two operands, constant when both are.
template <typename Base> class Binary : public Base {
public:
    Binary(const Type* type, ExprPtr left, ExprPtr right)
        : Base(type)
        , left(std::move(left))
        , right(std::move(right))
    {
    }
    // Constant only when both sides are; constantFromCall holds when either side has it.
    bool isConstant() const override { return left->isConstant() && right->isConstant(); }
    bool constantFromCall() const override { return left->constantFromCall() || right->constantFromCall(); }
    ExprPtr left;
    ExprPtr right;
};

// ---- conversions

class WrapIntExpr : public Unary<OrdinalExpr> {
public:
    using Unary::Unary;
    // The operand's integer is brought into this node's base type by wrapTo.
    int64_t evalInt(Exec& x) override { return wrapTo(type->base, inner->evalInt(x)); }
};

class IntToFloatExpr : public Unary<FloatExpr> {
public:
    using Unary::Unary;
    // The integer is turned into a Real first, then rounded to the target float type's precision.
    Real evalFloat(Exec& x) override { return roundTo(type->base, static_cast<Real>(inner->evalInt(x))); }
};

class FloatToFloatExpr : public Unary<FloatExpr> {
public:
    using Unary::Unary;
    Real evalFloat(Exec& x) override
    {
        // The last argument tells roundTo whether the source value was Extended.
        return roundTo(type->base, inner->evalFloat(x), inner->type->base == BaseType::Extended);
    }
};

class CurrencyToFloatExpr : public Unary<FloatExpr> {
public:
    using Unary::Unary;
    Real evalFloat(Exec& x) override { return roundTo(type->base, currencyToFloat(inner->evalInt(x))); }
};

class IntToCurrencyExpr : public Unary<OrdinalExpr> {
public:
    using Unary::Unary;
    // Currency is held as ten-thousandths in an int64, so 3 becomes 30000. The product is taken in
    // uint64, where overflow wraps instead of being undefined; -2 wraps through unsigned and casts
    // back to -20000.
    int64_t evalInt(Exec& x) override { return static_cast<int64_t>(static_cast<uint64_t>(inner->evalInt(x)) * 10000u); }
};

class FloatToCurrencyExpr : public Unary<OrdinalExpr> {
public:
    using Unary::Unary;
    // currencyFromFloat is also given the float's own base type.
    int64_t evalInt(Exec& x) override { return currencyFromFloat(inner->evalFloat(x), inner->type->base); }
};

class CharToAnsiExpr : public Unary<AnsiExpr> {
public:
    using Unary::Unary;
    AnsiText evalAnsi(Exec& x) override
    {
        const int64_t c = inner->evalInt(x);
        // A code above 255 becomes '?', so 65 gives "A" and 0x263A gives "?".
        return AnsiText::filled(1, c > 255 ? '?' : static_cast<char>(c));
    }
};

// Any string or char as a wide string.
class ToWideExpr : public Unary<Expr> {
public:
    using Unary::Unary;
    void eval(Exec& x, Value& out) override
    {
        // Char and WChar become one UTF-16 unit; AnsiString goes through wideFromAnsi; anything
        // else is already wide and is only retagged with this node's type.
        const BaseType from = inner->type->base;
        if (from == BaseType::Char || from == BaseType::WChar) {
            out = Value::wideString(WideText::filled(1, static_cast<char16_t>(inner->evalInt(x))), type->base);
            return;
        }
        if (from == BaseType::AnsiString) {
            out = Value::wideString(wideFromAnsi(inner->evalAnsi(x)), type->base);
            return;
        }
        inner->eval(x, out);
        out.type = type->base;
    }
};

class WideToAnsiExpr : public Unary<AnsiExpr> {
public:
    using Unary::Unary;
    AnsiText evalAnsi(Exec& x) override
    {
        Value v;
        // Evaluated through the generic path, since the wide text is read from the Value's w
        // field.
        inner->eval(x, v);
        return ansiFromWide(v.w);
    }
};

class ToVariantExpr : public Unary<Expr> {
public:
    using Unary::Unary;
    void eval(Exec& x, Value& out) override
    {
        Value v;
        inner->eval(x, v);
        out = toVariant(v);
    }
};

class FromVariantExpr : public Unary<Expr> {
public:
    using Unary::Unary;
    void eval(Exec& x, Value& out) override
    {
        Value v;
        inner->eval(x, v);
        // The program's locale is passed along to variantTo.
        out = variantTo(v, type, x.program.locale);
    }
    // Integer consumers go through the full variant conversion and then read the converted value's
    // i field.
    int64_t evalInt(Exec& x) override
    {
        Value v;
        eval(x, v);
        return v.i;
    }
};

// The same ordinal under another type (char from a number, an enumeration's ordinal).
class RetypeExpr : public Unary<OrdinalExpr> {
public:
    using Unary::Unary;
    // The number passes through untouched; only the node's type differs.
    int64_t evalInt(Exec& x) override { return inner->evalInt(x); }
};

// An object stored in an Integer, and back: 0 stands for nil.
class ObjectToIntegerExpr : public Unary<OrdinalExpr> {
public:
    using Unary::Unary;
    int64_t evalInt(Exec& x) override
    {
        Value object;
        inner->eval(x, object);
        // Nil gives 0; a live or freed box gives its own number, which is never 0, so 0 always
        // means nil.
        return object.object() ? object.object()->number() : 0;
    }
};

class IntegerToObjectExpr : public Unary<Expr> {
public:
    using Unary::Unary;
    void eval(Exec& x, Value& out) override
    {
        // The integer is cut to int32 before fromNumber makes the object value of the target
        // class.
        out = ObjectBox::fromNumber(type->classInfo, static_cast<int32_t>(inner->evalInt(x)));
    }
    // Reports itself not constant whatever its operand.
    bool isConstant() const override { return false; }
};

// A conversion the reference engine compiles but refuses when it runs, once the value is
// worked out: an object or a routine into a variant, an object into an interface.
class RefusedConversionExpr : public Unary<Expr> {
public:
    RefusedConversionExpr(const Type* type, ExprPtr inner, ErrorKind error)
        : Unary(type, std::move(inner))
        , error_(error)
    {
    }
    void eval(Exec& x, Value& out) override
    {
        // The operand is evaluated first, so its own errors and effects come before the refusal.
        // Exception raises a script-level "Type Mismatch"; any other kind throws a RunError of
        // that kind.
        inner->eval(x, out);
        if (error_ == ErrorKind::Exception)
            raiseException("Type Mismatch");
        throw RunError(error_);
    }
    bool isConstant() const override { return false; }

private:
    ErrorKind error_;
};

// Ord of a variable or expression: its value retyped. The reference engine keeps the value
// as it was, so that Ord of a character or Boolean behaves as one where its type is not
// worked out again (into a variant, into a float).
class OrdExpr : public RetypeExpr {
public:
    using RetypeExpr::RetypeExpr;
    // True when the operand's type counts as a character per isCharacter; the next one adds Bool.
    bool ofCharacter() const { return isCharacter(inner->type->base); }
    bool ofCharacterOrBoolean() const { return ofCharacter() || inner->type->base == BaseType::Bool; }
};

// ---- arithmetic

// The steps of a chain before its last, worked out in the variable assigned: their errors
// stay on the statement, where the last step's may go to the next statement.
class EarlierStepsExpr : public Unary<Expr> {
    template <typename Step> static auto marked(Step step)
    {
        // Any RunError from the step is marked and rethrown as the same object; other exceptions
        // pass through unmarked.
        try {
            return step();
        } catch (RunError& error) {
            error.inEarlierStep = true;
            throw;
        }
    }

public:
    using Unary::Unary;
    // Each typed path is wrapped, so the mark applies whichever one a consumer calls.
    void eval(Exec& x, Value& out) override
    {
        marked([&] { inner->eval(x, out); });
    }
    int64_t evalInt(Exec& x) override
    {
        return marked([&] { return inner->evalInt(x); });
    }
    Real evalFloat(Exec& x) override
    {
        return marked([&] { return inner->evalFloat(x); });
    }
};

template <ArithOp Op> class IntOpExpr : public Binary<OrdinalExpr> {
public:
    using Binary::Binary;
    int64_t evalInt(Exec& x) override
    {
        // Left is evaluated before right. Shifts go to shiftOp, which receives the type; all other
        // operators go through integerOp and then wrapTo.
        const int64_t a = left->evalInt(x);
        const int64_t b = right->evalInt(x);
        if constexpr (Op == ArithOp::Shl || Op == ArithOp::Shr)
            return shiftOp(Op, type->base, a, b);
        else
            return wrapTo(type->base, integerOp(Op, a, b));
    }
};

class FloatOpExpr : public Binary<FloatExpr> {
public:
    // `extended` is fixed once at construction: true if the result or either operand is Extended.
    FloatOpExpr(const Type* type, ArithOp op, ExprPtr left, ExprPtr right)
        : Binary(type, std::move(left), std::move(right))
        , op(op)
        , extended(type->base == BaseType::Extended || this->left->type->base == BaseType::Extended
                   || this->right->type->base == BaseType::Extended)
    {
    }
    // Worked out at the widest precision of the operands, then kept in the result's.
    Real evalFloat(Exec& x) override
    {
        const Real a = left->evalFloat(x);
        const Real b = right->evalFloat(x);
        // floatOp works at Extended precision when the flag is set, then roundTo narrows to the
        // result type.
        return roundTo(type->base, floatOp(op, extended, a, b), extended);
    }
    ArithOp op;
    bool extended;
};

class CurrencyOpExpr : public Binary<OrdinalExpr> {
public:
    CurrencyOpExpr(const Type* type, ArithOp op, ExprPtr left, ExprPtr right)
        : Binary(type, std::move(left), std::move(right))
        , op(op)
    {
    }
    int64_t evalInt(Exec& x) override
    {
        // Both operands are raw ten-thousandths, handed to currencyOp as they are.
        const int64_t a = left->evalInt(x);
        const int64_t b = right->evalInt(x);
        return currencyOp(op, a, b);
    }
    ArithOp op;
};

// A Currency with a float: the float is scaled to ten-thousandths at its own precision, and the
// operation works on ten-thousandths at Extended precision.
template <typename Base> class TenThousandthsOpExpr : public Binary<Base> {
public:
    TenThousandthsOpExpr(const Type* type, ArithOp op, ExprPtr left, ExprPtr right)
        : Binary<Base>(type, std::move(left), std::move(right))
        , op(op)
    {
    }
    Real tenThousandths(Exec& x)
    {
        // Each operand is brought to ten-thousandths before the operation.
        const Real a = operand(*this->left, x);
        const Real b = operand(*this->right, x);
        return currencyFloatOp(op, a, b);
    }
    ArithOp op;

private:
    static Real operand(Expr& e, Exec& x)
    {
        // A Currency is already scaled, so 1.5 is read as its raw 15000.
        if (e.type->base == BaseType::Currency)
            return static_cast<Real>(e.evalInt(x));
        // A float is scaled by scaledToCurrency according to its own type.
        return scaledToCurrency(e.evalFloat(x), e.type->base);
    }
};

// The Currency on the left: a Currency.
class CurrencyFloatOpExpr : public TenThousandthsOpExpr<OrdinalExpr> {
public:
    using TenThousandthsOpExpr::TenThousandthsOpExpr;
    // The scaled result is turned back into raw Currency by currencyFromScaled.
    int64_t evalInt(Exec& x) override { return currencyFromScaled(tenThousandths(x)); }
};

// The float on the left: the float's type.
class FloatCurrencyOpExpr : public TenThousandthsOpExpr<FloatExpr> {
public:
    using TenThousandthsOpExpr::TenThousandthsOpExpr;
    // The scaled result is divided back into units and rounded to the result type, so 25000
    // becomes 2.5.
    Real evalFloat(Exec& x) override { return roundTo(type->base, tenThousandths(x) / 10000); }
};

class VariantOpExpr : public Binary<Expr> {
public:
    VariantOpExpr(const Type* type, ArithOp op, ExprPtr left, ExprPtr right)
        : Binary(type, std::move(left), std::move(right))
        , op(op)
    {
    }
    void eval(Exec& x, Value& out) override
    {
        Value a;
        Value b;
        left->eval(x, a);
        right->eval(x, b);
        // Both sides are evaluated first, left then right, then combined by variantArith with the
        // program's locale.
        out = variantArith(op, a, b, x.program.locale);
    }
    ArithOp op;
};

// Boolean and, or, xor: both sides are always evaluated.
class BoolOpExpr : public Binary<OrdinalExpr> {
public:
    BoolOpExpr(const Type* type, ArithOp op, ExprPtr left, ExprPtr right)
        : Binary(type, std::move(left), std::move(right))
        , op(op)
    {
    }
    int64_t evalInt(Exec& x) override
    {
        // Bit by bit, as the reference engine does: a Boolean holding 2 and True is false.
        const int64_t a = left->evalInt(x);
        const int64_t b = right->evalInt(x);
        switch (op) {
        // Any operator other than And or Or gives xor.
        case ArithOp::And:
            return a & b;
        case ArithOp::Or:
            return a | b;
        default:
            return a ^ b;
        }
    }
    ArithOp op;
};

class NegateExpr : public Unary<Expr> {
public:
    using Unary::Unary;
    void eval(Exec& x, Value& out) override
    {
        // Float results negate through evalFloat, variants through variantNegate, and every other
        // type through evalInt.
        const BaseType t = type->base;
        if (isFloat(t)) {
            out = Value::floating(t, -inner->evalFloat(x));
        } else if (t == BaseType::Variant) {
            Value v;
            inner->eval(x, v);
            out = variantNegate(v, x.program.locale);
        } else {
            out = Value::ordinal(t, evalInt(x));
        }
    }
    int64_t evalInt(Exec& x) override
    {
        // Negation is done in uint64 so the lowest int64 wraps to itself instead of overflowing; 5
        // gives -5, then wrapTo fits the type.
        return wrapTo(type->base, static_cast<int64_t>(0 - static_cast<uint64_t>(inner->evalInt(x))));
    }
    Real evalFloat(Exec& x) override { return -inner->evalFloat(x); }
    // The sign stands before a whole expression: stored as a float, it negates after the
    // conversion (an Integer 0 becomes -0.0).
    bool whole = false;
};

class NotExpr : public Unary<Expr> {
public:
    using Unary::Unary;
    void eval(Exec& x, Value& out) override
    {
        // Variants go to variantNot; every other type uses evalInt.
        if (type->base == BaseType::Variant) {
            Value v;
            inner->eval(x, v);
            out = variantNot(v, x.program.locale);
            return;
        }
        out = Value::ordinal(type->base, evalInt(x));
    }
    int64_t evalInt(Exec& x) override
    {
        const int64_t v = inner->evalInt(x);
        // Bool is a logical not, so 0 gives 1 and any nonzero value, 2 included, gives 0. Other
        // ordinals get a bitwise complement, wrapped to the type.
        return type->base == BaseType::Bool ? (v ? 0 : 1) : wrapTo(type->base, ~v);
    }
};

// ---- strings

class ConcatExpr : public AnsiExpr {
public:
    ConcatExpr(const Type* type, std::vector<ExprPtr> parts)
        : AnsiExpr(type)
        , parts(std::move(parts))
    {
    }
    AnsiText evalAnsi(Exec& x) override
    {
        // Needs at least one part, since the first one seeds the result.
        AnsiText result = parts.front()->evalAnsi(x);
        for (size_t k = 1; k < parts.size(); ++k)
            result.append(parts[k]->evalAnsi(x));
        return result;
    }
    bool isConstant() const override { return allConstant(parts); }
    bool constantFromCall() const override { return anyConstantFromCall(parts); }
    std::vector<ExprPtr> parts;
};

class WideConcatExpr : public Expr {
public:
    WideConcatExpr(const Type* type, std::vector<ExprPtr> parts)
        : Expr(type)
        , parts(std::move(parts))
    {
    }
    void eval(Exec& x, Value& out) override
    {
        Value first;
        parts.front()->eval(x, first);
        // The first part's text is moved out; the later parts are appended in order from each
        // Value's w field.
        WideText result = std::move(first.w);
        for (size_t k = 1; k < parts.size(); ++k) {
            Value part;
            parts[k]->eval(x, part);
            result.append(part.w);
        }
        out = Value::wideString(std::move(result), type->base);
    }
    bool isConstant() const override { return allConstant(parts); }
    bool constantFromCall() const override { return anyConstantFromCall(parts); }
    std::vector<ExprPtr> parts;
};

// ---- comparisons

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// c is a three-way result: negative, zero or positive.
inline bool compareResult(CompareOp op, int c)
{
    switch (op) {
    case CompareOp::Equal:
        return c == 0;
    case CompareOp::NotEqual:
        return c != 0;
    case CompareOp::Less:
        return c < 0;
    case CompareOp::LessEqual:
        return c <= 0;
    case CompareOp::Greater:
        return c > 0;
    case CompareOp::GreaterEqual:
        return c >= 0;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

enum class CompareKind { Ordinal, Float, Ansi, Wide, Variant, Identity, Set };

class CompareExpr : public OrdinalExpr {
public:
    CompareExpr(const Type* boolType, CompareKind kind, CompareOp op, ExprPtr left, ExprPtr right)
        : OrdinalExpr(boolType)
        , kind(kind)
        , op(op)
        , left(std::move(left))
        , right(std::move(right))
    {
    }
    int64_t evalInt(Exec& x) override
    {
        switch (kind) {
        case CompareKind::Ordinal: {
            const int64_t a = left->evalInt(x);
            const int64_t b = right->evalInt(x);
            // Integers are reduced to -1, 0 or 1 before the operator is applied.
            return compareResult(op, a < b ? -1 : (a > b ? 1 : 0));
        }
        case CompareKind::Float: {
            const Real a = left->evalFloat(x);
            const Real b = right->evalFloat(x);
            // A NaN on either side (a != a) makes every operator false except NotEqual, so NaN =
            // NaN is false and NaN <> 1 is true.
            if (a != a || b != b)
                return op == CompareOp::NotEqual;
            return compareResult(op, a < b ? -1 : (a > b ? 1 : 0));
        }
        case CompareKind::Ansi: {
            const AnsiText a = left->evalAnsi(x);
            const AnsiText b = right->evalAnsi(x);
            // Ansi text compares by AnsiText::compare.
            return compareResult(op, a.compare(b));
        }
        default:
            // Wide, Variant, Identity and Set work on full Values.
            return generic(x);
        }
    }

    CompareKind kind;
    CompareOp op;
    ExprPtr left;
    ExprPtr right;
    bool isConstant() const override { return left->isConstant() && right->isConstant(); }
    bool constantFromCall() const override { return left->constantFromCall() || right->constantFromCall(); }

private:
    bool generic(Exec& x)
    {
        Value a;
        Value b;
        left->eval(x, a);
        right->eval(x, b);
        switch (kind) {
        case CompareKind::Wide:
            // Wide text compares by the w fields.
            return compareResult(op, a.w.compare(b.w));
        case CompareKind::Variant:
            // variantCompare gets the program's locale.
            return compareResult(op, variantCompare(a, b, x.program.locale));
        case CompareKind::Identity:
            // Only sameness of the i fields is known, so differing operands count as greater: Less
            // is then always false and Greater true.
            return compareResult(op, a.i == b.i ? 0 : 1);
        case CompareKind::Set: {
            static const std::bitset<256> none;
            // A value with no handle stands for the empty set.
            const std::bitset<256>& p = a.h ? a.setBits()->bits : none;
            const std::bitset<256>& q = b.h ? b.setBits()->bits : none;
            switch (op) {
            case CompareOp::Equal:
                return p == q;
            case CompareOp::NotEqual:
                return p != q;
            case CompareOp::LessEqual:
                // Subset: no bit of p lies outside q, so [1] <= [1, 2] holds.
                return (p & ~q).none();
            case CompareOp::GreaterEqual:
                // Superset, the same test with the sides swapped.
                return (q & ~p).none();
            default:
                // Strict Less and Greater on sets are always false.
                return false;
            }
        }
        default:
            return false;
        }
    }
};

// ---- sets

class SetConstructorExpr : public Expr {
public:
    SetConstructorExpr(const Type* type, std::vector<ExprPtr> elements)
        : Expr(type)
        , elements(std::move(elements))
    {
    }
    void eval(Exec& x, Value& out) override
    {
        // The set is attached to out before any element is evaluated.
        auto* bits = new SetBits;
        out = Value::shared(BaseType::Set, bits);
        for (ExprPtr& e : elements) {
            const int64_t v = e->evalInt(x);
            // Elements outside 0..255 are dropped, so [3, 300] holds only 3.
            if (v >= 0 && v < 256)
                bits->bits.set(static_cast<size_t>(v));
        }
    }
    bool isConstant() const override { return allConstant(elements); }
    bool constantFromCall() const override { return anyConstantFromCall(elements); }
    std::vector<ExprPtr> elements;
};

// [a, b, c] as a dynamic array: for array parameters and array variables.
class ArrayLiteralExpr : public Expr {
public:
    ArrayLiteralExpr(const Type* type, std::vector<ExprPtr> elements)
        : Expr(type)
        , elements(std::move(elements))
    {
    }
    void eval(Exec& x, Value& out) override
    {
        auto* cells = new Aggregate;
        out = Value::shared(BaseType::DynArray, cells);
        // Cells are sized up front and each element is evaluated straight into its own cell, in
        // order.
        cells->reserve(elements.size());
        cells->cells.resize(elements.size());
        for (size_t k = 0; k < elements.size(); ++k)
            elements[k]->eval(x, cells->cells[k]);
    }
    std::vector<ExprPtr> elements;
};

// A comparison the reference engine compiles but refuses when it runs, once both operands
// are worked out (an integer narrower or wider than Integer against a float, or any integer
// against a Currency).
class RefusedComparisonExpr : public Expr {
public:
    RefusedComparisonExpr(const Type* type, ExprPtr left, ExprPtr right)
        : Expr(type)
        , left(std::move(left))
        , right(std::move(right))
    {
    }
    void eval(Exec& x, Value&) override
    {
        Value operand;
        // Both operands are evaluated, into one scratch value, for their effects and errors; then
        // the comparison is refused and out is never written.
        left->eval(x, operand);
        right->eval(x, operand);
        raiseException("Type Mismatch");
    }
    ExprPtr left;
    ExprPtr right;
};

// The cells of a fixed array copied into a dynamic one.
class OpenArrayCopyExpr : public Unary<Expr> {
public:
    using Unary::Unary;
    void eval(Exec& x, Value& out) override
    {
        Value fixed;
        inner->eval(x, fixed);
        auto* cells = new Aggregate;
        out = Value::shared(BaseType::DynArray, cells);
        // No handle gives an empty dynamic array; otherwise the cell vector is assigned from the
        // fixed array's.
        if (fixed.h) {
            cells->reserve(fixed.aggregate()->cells.size());
            cells->cells = fixed.aggregate()->cells;
        }
    }
};

class SetOpExpr : public Binary<Expr> {
public:
    SetOpExpr(const Type* type, ArithOp op, ExprPtr left, ExprPtr right)
        : Binary(type, std::move(left), std::move(right))
        , op(op)
    {
    }
    void eval(Exec& x, Value& out) override
    {
        Value a;
        Value b;
        left->eval(x, a);
        right->eval(x, b);
        auto* bits = new SetBits;
        // A missing handle reads as the empty set.
        const std::bitset<256> p = a.h ? a.setBits()->bits : std::bitset<256>();
        const std::bitset<256> q = b.h ? b.setBits()->bits : std::bitset<256>();
        // Add is union, Sub is difference and any other operator is intersection, so [1, 2] - [2]
        // gives [1].
        bits->bits = op == ArithOp::Add ? (p | q) : op == ArithOp::Sub ? (p & ~q) : (p & q);
        out = Value::shared(BaseType::Set, bits);
    }
    ArithOp op;
};

class InSetExpr : public OrdinalExpr {
public:
    InSetExpr(const Type* boolType, ExprPtr element, ExprPtr set)
        : OrdinalExpr(boolType)
        , element(std::move(element))
        , set(std::move(set))
    {
    }
    int64_t evalInt(Exec& x) override
    {
        // The element is evaluated before the set; nil, or an element outside 0..255, gives false.
        const int64_t e = element->evalInt(x);
        Value s;
        set->eval(x, s);
        return s.h && e >= 0 && e < 256 && s.setBits()->bits.test(static_cast<size_t>(e));
    }
    bool isConstant() const override { return element->isConstant() && set->isConstant(); }
    bool constantFromCall() const override { return element->constantFromCall() || set->constantFromCall(); }
    ExprPtr element;
    ExprPtr set;
};

// x in [a, b, c]: the reference engine compares the value with each element in turn, as
// variants: any ordinal type and range.
class InListExpr : public OrdinalExpr {
public:
    // How one list item is matched against the tested value.
    enum class Match {
        Ordinal,
        Never,      // a Boolean against a character
        InvalidCast // a character against a number
    };
    struct Item {
        ExprPtr value;
        Match match;
    };
    InListExpr(const Type* boolType, ExprPtr element, std::vector<Item> items)
        : OrdinalExpr(boolType)
        , element(std::move(element))
        , items(std::move(items))
    {
    }
    int64_t evalInt(Exec& x) override
    {
        // The element is evaluated once; items are taken in order and evaluation stops at the
        // first match, so 2 in [1, 2, 3] never evaluates 3.
        const int64_t e = element->evalInt(x);
        for (Item& item : items) {
            // An InvalidCast item raises only when reached, so an earlier match still returns
            // true.
            if (item.match == Match::InvalidCast)
                raiseException("Invalid variant type cast");
            // Never items are skipped without evaluating their value.
            if (item.match == Match::Ordinal && item.value->evalInt(x) == e)
                return 1;
        }
        return 0;
    }
    bool isConstant() const override
    {
        // Constant only when the element and every item's value are, Never and InvalidCast items
        // included.
        if (!element->isConstant())
            return false;
        for (const Item& item : items)
            if (!item.value->isConstant())
                return false;
        return true;
    }
    bool constantFromCall() const override
    {
        // True when the element or any item's value has constantFromCall.
        if (element->constantFromCall())
            return true;
        for (const Item& item : items)
            if (item.value->constantFromCall())
                return true;
        return false;
    }
    ExprPtr element;
    std::vector<Item> items;
};

} // namespace pascalscript
