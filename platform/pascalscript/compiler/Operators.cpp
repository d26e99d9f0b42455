/*
 * Turns parsed operators into typed expression nodes. binary sends + with text to concatenation
 * and everything else to arithmetic, while comparison handles the relational operators. unaryMinus
 * and logicalNot build the prefix operators. Each path picks node kinds from the operand base
 * types, and converts operands through the conversion helpers where needed. Pairings that are not
 * allowed either fail at once through operatorMismatch or defer a mismatch through typeMismatch.
 * atLeftWidth narrows integer operands before division and comparison. warnConstantOperand warns
 * about literal Booleans beside and and or.
 */
#include "pascalscript/compiler/Compiler.h"

#include "pascalscript/compiler/CompilerState.h"
#include "pascalscript/runtime/AccessNodes.h"
#include "pascalscript/runtime/OperatorNodes.h"

namespace pascalscript {

namespace {

bool isCharOrString(BaseType t)
{
    return isString(t) || t == BaseType::Char || t == BaseType::WChar;
}

ArithOp arithOpOf(Tok op)
{
    switch (op) {
    case Tok::Plus:
        return ArithOp::Add;
    case Tok::Minus:
        return ArithOp::Sub;
    case Tok::Star:
        return ArithOp::Mul;
    case Tok::Slash:
        return ArithOp::Div;
    case Tok::Div:
        return ArithOp::IntDiv;
    case Tok::Mod:
        return ArithOp::Mod;
    case Tok::And:
        return ArithOp::And;
    case Tok::Or:
        return ArithOp::Or;
    case Tok::Xor:
        return ArithOp::Xor;
    case Tok::Shl:
        return ArithOp::Shl;
    default:
        // Any token not listed maps to Shr, so callers must pass only arithmetic operator tokens.
        return ArithOp::Shr;
    }
}

CompareOp compareOpOf(Tok op)
{
    switch (op) {
    case Tok::Equal:
        return CompareOp::Equal;
    case Tok::NotEqual:
        return CompareOp::NotEqual;
    case Tok::Less:
        return CompareOp::Less;
    case Tok::LessEqual:
        return CompareOp::LessEqual;
    case Tok::Greater:
        return CompareOp::Greater;
    default:
        // Any token not listed maps to GreaterEqual.
        return CompareOp::GreaterEqual;
    }
}

ExprPtr integerOperation(ArithOp op, const Type* type, ExprPtr a, ExprPtr b)
{
    switch (op) {
    case ArithOp::Add:
        return std::make_unique<IntOpExpr<ArithOp::Add>>(type, std::move(a), std::move(b));
    case ArithOp::Sub:
        return std::make_unique<IntOpExpr<ArithOp::Sub>>(type, std::move(a), std::move(b));
    case ArithOp::Mul:
        return std::make_unique<IntOpExpr<ArithOp::Mul>>(type, std::move(a), std::move(b));
    case ArithOp::Div:
    // The slash between two integers builds the same node as div. For example, 7 / 2 with two
    // integers yields 3 in the left operand's type.
    case ArithOp::IntDiv:
        return std::make_unique<IntOpExpr<ArithOp::IntDiv>>(type, std::move(a), std::move(b));
    case ArithOp::Mod:
        return std::make_unique<IntOpExpr<ArithOp::Mod>>(type, std::move(a), std::move(b));
    case ArithOp::And:
        return std::make_unique<IntOpExpr<ArithOp::And>>(type, std::move(a), std::move(b));
    case ArithOp::Or:
        return std::make_unique<IntOpExpr<ArithOp::Or>>(type, std::move(a), std::move(b));
    case ArithOp::Xor:
        return std::make_unique<IntOpExpr<ArithOp::Xor>>(type, std::move(a), std::move(b));
    case ArithOp::Shl:
        return std::make_unique<IntOpExpr<ArithOp::Shl>>(type, std::move(a), std::move(b));
    case ArithOp::Shr:
        return std::make_unique<IntOpExpr<ArithOp::Shr>>(type, std::move(a), std::move(b));
    }
    // Reached only for an ArithOp value outside those listed.
    return nullptr;
}

} // namespace

ExprPtr Compiler::binary(Tok op, ExprPtr left, ExprPtr right)
{
    const BaseType lt = left->type->base;
    const BaseType rt = right->type->base;
    // Text with a variant after it is a variant addition: '3' + v is 5 for the number 2 in v.
    if (op == Tok::Plus && isCharOrString(lt) && rt == BaseType::Variant)
        return fold(std::make_unique<VariantOpExpr>(types_.variantType, ArithOp::Add, toVariant(std::move(left)),
                                                    std::move(right)));
    // Text on either side goes to concatenation, as long as the left is not a variant. A string
    // plus a number thus fails there, while a variant plus text goes to arithmetic.
    if (op == Tok::Plus && (isCharOrString(lt) || isCharOrString(rt)) && lt != BaseType::Variant)
        return concatenation(std::move(left), std::move(right));
    return arithmetic(op, std::move(left), std::move(right));
}

ExprPtr Compiler::arithmetic(Tok opToken, ExprPtr left, ExprPtr right)
{
    const ArithOp op = arithOpOf(opToken);
    const Type* lType = left->type;
    const BaseType lt = lType->base;
    const BaseType rt = right->type->base;
    // Mod and the shifts need integers, and and, or and xor need integers or Booleans. Floats and
    // Currency refuse both groups.
    const bool integerOnly = op == ArithOp::Mod || op == ArithOp::Shl || op == ArithOp::Shr;
    const bool logical = op == ArithOp::And || op == ArithOp::Or || op == ArithOp::Xor;

    if (lt == BaseType::Variant) {
        // With a variant on the left, text on the right is accepted only for addition.
        if (isCharOrString(rt) && op != ArithOp::Add)
            operatorMismatch();
        // A variant never meets a Boolean, not even with and, or, xor, nor a float or a
        // Currency with an integer operator.
        if (rt == BaseType::Bool || ((isFloat(rt) || rt == BaseType::Currency) && (integerOnly || logical)))
            operatorMismatch();
        // The right operand must be able to become a variant; a record, set or object cannot.
        ExprPtr r = toVariant(std::move(right));
        if (!r)
            operatorMismatch();
        return fold(std::make_unique<VariantOpExpr>(types_.variantType, op, std::move(left), std::move(r)));
    }
    if (rt == BaseType::Variant) {
        // A number meets a variant as a variant itself (floats and Currency refuse the integer
        // operators); a Boolean takes it as a Boolean.
        if ((isFloat(lt) || lt == BaseType::Currency) && (integerOnly || logical))
            operatorMismatch();
        if (isNumeric(lt))
            return fold(std::make_unique<VariantOpExpr>(types_.variantType, op, toVariant(std::move(left)), std::move(right)));
        if (lt != BaseType::Bool || !logical)
            operatorMismatch();
        // A Boolean on the left reads the variant as a Boolean, and the recursion lands in the
        // Boolean-and-Boolean case below.
        return arithmetic(opToken, std::move(left), fromVariant(std::move(right), types_.booleanType));
    }
    if (lt == BaseType::Set && rt == BaseType::Set
        && (op == ArithOp::Add || op == ArithOp::Sub || op == ArithOp::Mul)) {
        // The result takes the left set's type, unless its element is unknown (as in an empty []),
        // in which case the right's is used.
        const Type* type = lType->element ? lType : right->type;
        return fold(std::make_unique<SetOpExpr>(type, op, std::move(left), std::move(right)));
    }
    if (lt == BaseType::Bool && rt == BaseType::Bool && logical) {
        // xor never warns, since neither constant makes the other operand unnecessary.
        if (op != ArithOp::Xor)
            warnConstantOperand(op == ArithOp::Or, *left, *right);
        return fold(std::make_unique<BoolOpExpr>(types_.booleanType, op, std::move(left), std::move(right)));
    }

    if (!isNumeric(lt) || !isNumeric(rt))
        operatorMismatch();

    if (isInteger(lt) && isInteger(rt)) {
        // Only division and mod get the left-width treatment; addition, subtraction,
        // multiplication and the bitwise operators do not.
        if (op == ArithOp::Div || op == ArithOp::IntDiv || op == ArithOp::Mod)
            atLeftWidth(left, right, false);
        // The result has the left operand's type, so a Byte plus an Integer is typed as a Byte.
        return fold(integerOperation(op, lType, std::move(left), std::move(right)));
    }
    if (integerOnly || logical)
        operatorMismatch();

    // Currency against an integer or Currency computes wholly in Currency. Against a float, the
    // result type depends on which side holds the Currency.
    if ((lt == BaseType::Currency && !isFloat(rt)) || (isInteger(lt) && rt == BaseType::Currency)) {
        ExprPtr l = convert(std::move(left), types_.currencyType);
        ExprPtr r = convert(std::move(right), types_.currencyType);
        return fold(std::make_unique<CurrencyOpExpr>(types_.currencyType, op, std::move(l), std::move(r)));
    }
    if (lt == BaseType::Currency)
        return fold(std::make_unique<CurrencyFloatOpExpr>(types_.currencyType, op, std::move(left), std::move(right)));
    if (rt == BaseType::Currency)
        return fold(std::make_unique<FloatCurrencyOpExpr>(lType, op, std::move(left), std::move(right)));
    // Floats: the left operand's type, or the right's when an integer meets a float.
    const Type* resultType = isFloat(lt) ? lType : right->type;
    ExprPtr l = toFloat(std::move(left), resultType);
    // A signed right operand is worked out apart, in its own type.
    if (auto* negated = dynamic_cast<NegateExpr*>(right.get()))
        negated->whole = false;
    ExprPtr r = toFloat(std::move(right), resultType);
    return fold(std::make_unique<FloatOpExpr>(resultType, op, std::move(l), std::move(r)));
}

ExprPtr Compiler::concatenation(ExprPtr left, ExprPtr right)
{
    const BaseType lt = left->type->base;
    const BaseType rt = right->type->base;
    // The left must be text, and the right may be text or a variant.
    if (!isCharOrString(lt) || !(isCharOrString(rt) || rt == BaseType::Variant))
        operatorMismatch();
    const bool wide = isWide(lt) || isWide(rt);
    if (wide) {
        std::vector<ExprPtr> parts;
        // A chain such as a + b + c grows one node's parts rather than nesting nodes. The wide
        // form reuses only a non-constant left, while the Ansi form reuses any ConcatExpr.
        if (auto* joined = dynamic_cast<WideConcatExpr*>(left.get()); joined && !left->constant()) {
            parts = std::move(joined->parts);
        } else {
            parts.push_back(toWide(std::move(left)));
        }
        parts.push_back(toWide(std::move(right)));
        return fold(std::make_unique<WideConcatExpr>(types_.wideStringType, std::move(parts)));
    }
    std::vector<ExprPtr> parts;
    if (auto* joined = dynamic_cast<ConcatExpr*>(left.get()))
        parts = std::move(joined->parts);
    else
        parts.push_back(toAnsi(std::move(left)));
    parts.push_back(toAnsi(std::move(right)));
    return fold(std::make_unique<ConcatExpr>(types_.stringType, std::move(parts)));
}

ExprPtr Compiler::comparison(Tok opToken, ExprPtr left, ExprPtr right)
{
    const CompareOp op = compareOpOf(opToken);
    const bool ordering = op != CompareOp::Equal && op != CompareOp::NotEqual;
    const BaseType lt = left->type->base;
    const BaseType rt = right->type->base;
    const Type* boolType = types_.booleanType;
    auto make = [&](CompareKind kind, ExprPtr a, ExprPtr b) {
        return fold(std::make_unique<CompareExpr>(boolType, kind, op, std::move(a), std::move(b)));
    };

    // A variant after a typed operand other than an Integer takes that operand's kind of type
    // (Int64, Double, Currency, String) and the comparison follows its rules.
    if (rt == BaseType::Variant && lt != BaseType::Variant && lt != BaseType::S32) {
        const Type* as = (isOrdinal(lt) && lt != BaseType::Char && lt != BaseType::WChar && lt != BaseType::Enum)
                             ? types_.int64Type
                         : isFloat(lt)                        ? types_.doubleType
                         : lt == BaseType::Currency           ? types_.currencyType
                         : lt == BaseType::Char || lt == BaseType::AnsiString ? types_.stringType
                         : lt == BaseType::WChar || isWide(lt) ? types_.wideStringType
                                                              : nullptr;
        // A Boolean is retyped to Int64 so that both sides compare as ordinals; an enum maps to
        // null and is compared as variants.
        if (as && lt == BaseType::Bool)
            left = std::make_unique<RetypeExpr>(as, std::move(left));
        if (as)
            return comparison(opToken, std::move(left), fromVariant(std::move(right), as));
    }
    if (lt == BaseType::Variant || rt == BaseType::Variant) {
        // An object, interface or routine meets a variant, and fails when they are compared.
        auto asVariant = [&](ExprPtr e) {
            const BaseType t = e->type->base;
            if (t == BaseType::Class || t == BaseType::Procedure)
                return refusedAtRun(std::move(e), types_.variantType, ErrorKind::TypeMismatch);
            return toVariant(std::move(e));
        };
        ExprPtr a = asVariant(std::move(left));
        ExprPtr b = asVariant(std::move(right));
        if (!a || !b)
            operatorMismatch();
        return make(CompareKind::Variant, std::move(a), std::move(b));
    }
    if (isNumeric(lt) && isNumeric(rt)) {
        if (isInteger(lt) && isInteger(rt)) {
            // Passing true applies the comparison form of the width rule, where Int64 against a
            // Cardinal does narrow.
            atLeftWidth(left, right, true);
            return make(CompareKind::Ordinal, std::move(left), std::move(right));
        }
        // A Currency reads a float after it as a Currency.
        if (lt == BaseType::Currency && rt != BaseType::Currency)
            right = convert(std::move(right), types_.currencyType);
        if (lt == BaseType::Currency)
            return make(CompareKind::Ordinal, std::move(left), std::move(right));
        // Two constants are compared when compiled, where nothing is refused.
        if (isInteger(lt) && (rt == BaseType::Currency || lt != BaseType::S32)
            && !(left->constant() && right->constant()))
            return std::make_unique<RefusedComparisonExpr>(boolType, std::move(left), std::move(right));
        ExprPtr a = toFloat(std::move(left), types_.extendedType);
        ExprPtr b = toFloat(std::move(right), types_.extendedType);
        return make(CompareKind::Float, std::move(a), std::move(b));
    }
    if (isCharOrString(lt) && isCharOrString(rt)) {
        // Two constant texts cannot be ordered, as in the reference engine.
        if (ordering && left->constant() && right->constant())
            return typeMismatch(boolType);
        // Two characters of the same kind compare by code. A character beside a string compares as
        // text.
        if ((lt == BaseType::Char && rt == BaseType::Char) || (lt == BaseType::WChar && rt == BaseType::WChar))
            return make(CompareKind::Ordinal, std::move(left), std::move(right));
        if (isWide(lt) || isWide(rt))
            return make(CompareKind::Wide, toWide(std::move(left)), toWide(std::move(right)));
        return make(CompareKind::Ansi, toAnsi(std::move(left)), toAnsi(std::move(right)));
    }
    if (lt == BaseType::Bool && rt == BaseType::Bool) {
        if (ordering)
            operatorMismatch();
        return make(CompareKind::Ordinal, std::move(left), std::move(right));
    }
    // Enums compare only for equality and inequality, and only with the same enum type.
    if (lt == BaseType::Enum && sameType(left->type, right->type) && !ordering)
        return make(CompareKind::Ordinal, std::move(left), std::move(right));
    // Sets allow =, <>, <= and >= (subset and superset tests), but not the strict < and >.
    if (lt == BaseType::Set && rt == BaseType::Set && op != CompareOp::Less && op != CompareOp::Greater)
        return make(CompareKind::Set, std::move(left), std::move(right));
    const bool referenceLike = [](BaseType t) {
        return t == BaseType::Class || t == BaseType::Nil || t == BaseType::Procedure || t == BaseType::DynArray;
    }(lt);
    // Objects, routines, dynamic arrays and nil compare only for equality. They compare with nil,
    // with their own kind, or as nil against one of them.
    if (!ordering && referenceLike
        && (rt == BaseType::Nil || rt == lt || (lt == BaseType::Nil && (rt == BaseType::Class || rt == BaseType::Procedure || rt == BaseType::DynArray)))) {
        if (lt == BaseType::Nil && rt == BaseType::Class)
            program_.numberHelper("nil as " + right->type->classInfo->key);
        else if (lt == BaseType::Class && rt == BaseType::Nil)
            program_.numberHelper("nil as " + left->type->classInfo->key);
        return make(CompareKind::Identity, std::move(left), std::move(right));
    }
    // Every pairing not handled above ends here.
    operatorMismatch();
}

// The reference engine divides and compares integers at the left operand's width: the right
// operand is read as 32 bits of the left's signedness, so Cardinal 5 > -1 is False and
// Byte 200 div -2 is 0. An Int64 keeps its width against an Integer, and against a Cardinal
// in a division, unless both are constants; a SmallInt or a ShortInt reads it as 32 bits.
void Compiler::atLeftWidth(ExprPtr& left, ExprPtr& right, bool comparing)
{
    const BaseType lt = left->type->base;
    const BaseType rt = right->type->base;
    const bool unsignedLeft = lt == BaseType::U8 || lt == BaseType::U16 || lt == BaseType::U32;
    const bool wideRight = rt == BaseType::S64 && !(left->constant() && right->constant());
    // No narrowing happens in three cases: the left is Int64; a non-constant Int64 on the right
    // meets an Integer; or such an Int64 meets a Cardinal in a division.
    if (lt == BaseType::S64 || (wideRight && lt == BaseType::S32) || (wideRight && lt == BaseType::U32 && !comparing))
        return;
    const Type* width = unsignedLeft ? types_.cardinalType : types_.integerType;
    // Ord's Cardinal holds its argument's value unchanged until an operator reads it.
    if (lt == BaseType::U32)
        left = fold(std::make_unique<WrapIntExpr>(width, std::move(left)));
    // A signed left accepts every right kind except Cardinal and Int64 unchanged. For example, a
    // ShortInt against Cardinal 4294967295 wraps the right to an Integer, which reads as -1.
    const bool fits = unsignedLeft ? rt == BaseType::U8 || rt == BaseType::U16
                                   : rt != BaseType::U32 && rt != BaseType::S64;
    if (!fits)
        right = fold(std::make_unique<WrapIntExpr>(width, std::move(right)));
}

ExprPtr Compiler::unaryMinus(ExprPtr operand, bool promote)
{
    const BaseType t = operand->type->base;
    // The operand keeps its type, so that an operator after it fails at once.
    if (!isNumeric(t) && t != BaseType::Variant)
        return typeMismatch(operand->type);
    // Unsigned values turn signed: Byte to SmallInt, Word to Integer, Cardinal to Int64. A
    // constant negates in its own type: -2147483648 is the Cardinal 2147483648.
    const Type* type = !promote || operand->constant() ? operand->type
                       : t == BaseType::U8  ? types_.smallIntType
                       : t == BaseType::U16 ? types_.integerType
                       : t == BaseType::U32 ? types_.int64Type
                                            : operand->type;
    if (type != operand->type)
        operand = fold(std::make_unique<WrapIntExpr>(type, std::move(operand)));
    auto negated = std::make_unique<NegateExpr>(type, std::move(operand));
    // whole is set only when promoted, and negatedInTarget later applies the sign after conversion
    // only then.
    negated->whole = promote;
    return fold(std::move(negated));
}

// A constant written beside "and" or "or" either decides the result or changes nothing; the
// reference warns of the first such operand (its own quirk: "x or True" points at x).
void Compiler::warnConstantOperand(bool isOr, const Expr& left, const Expr& right)
{
    // No warnings are given while a constant section is compiled.
    if (inConstSection_)
        return;
    auto written = [](const Expr& e) {
        auto* c = dynamic_cast<const ConstExpr*>(&e);
        // Only constants written as literals count; a named constant or a folded expression never
        // warns.
        return c && c->asWritten ? c : nullptr;
    };
    const auto warn = [this](int offset, const char* text) { note(CompilerMessage::Kind::Warning, offset, text); };
    // The left operand is checked first, and the right is checked only when the left is not a
    // literal.
    if (const ConstExpr* c = written(left)) {
        const bool value = c->value.i != 0;
        if (isOr)
            warn(left.offset, value ? "Calculation always evaluates to True" : "\"False or\" is not needed");
        else
            warn(left.offset, value ? "\"True and\" is not needed" : "Calculation always evaluates to False");
    } else if (const ConstExpr* c = written(right)) {
        const bool value = c->value.i != 0;
        if (isOr && value)
            warn(left.offset, "Calculation always evaluates to True");
        else if (isOr)
            warn(right.offset, "\"or False\" is not needed");
        else
            warn(right.offset, value ? "\"and True\" is not needed" : "Calculation always evaluates to False");
    }
}

ExprPtr Compiler::logicalNot(ExprPtr operand)
{
    const BaseType t = operand->type->base;
    // not accepts Booleans, integers and variants; anything else is a deferred mismatch that keeps
    // the operand's type.
    if (t != BaseType::Bool && !isInteger(t) && t != BaseType::Variant)
        return typeMismatch(operand->type);
    // A constant's value takes not of a number only.
    if (t == BaseType::Bool && inConstSection_)
        deferTypeMismatch();
    // The result keeps the operand's type, so an integer operand gives an integer result.
    const Type* type = operand->type;
    return fold(std::make_unique<NotExpr>(type, std::move(operand)));
}

} // namespace pascalscript
