/*
 * Decides how one expression becomes another type and whether two types count as the same. convert
 * wraps an expression in conversion nodes for the target type. It returns null when the conversion
 * is not allowed, or a RefusedConversionExpr when the conversion is accepted at compile time but
 * fails when run. convertOrMismatch turns null into a deferred "Type mismatch" with a placeholder
 * constant, so that parsing can go on. deferTypeMismatch stores that error, and raisePending later
 * reports it and clears the three mismatch flags. The helpers toFloat, toAnsi, toWide and
 * toVariant each handle one family of targets for convert and for the operator code.
 */
#include "pascalscript/compiler/Compiler.h"

#include "pascalscript/compiler/CompilerState.h"
#include "pascalscript/runtime/AccessNodes.h"
#include "pascalscript/runtime/OperatorNodes.h"

namespace pascalscript {

namespace {

const Type* originalOf(const Type* t)
{
    // An alias type points at its original, and comparisons use the original so that aliases match
    // what they name.
    return t && t->original ? t->original : t;
}

// The Ord under negations and nots (-Ord(c), not Ord(b)), which the reference engine works
// on the character or Boolean itself; or nil.
OrdExpr* ordUnderSigns(Expr* e)
{
    // Strips any stack of WrapIntExpr, NegateExpr and NotExpr, so -(not Ord(c)) still reaches the
    // OrdExpr.
    for (;;) {
        if (auto* wrapped = dynamic_cast<WrapIntExpr*>(e))
            e = wrapped->inner.get();
        else if (auto* negated = dynamic_cast<NegateExpr*>(e))
            e = negated->inner.get();
        else if (auto* inverted = dynamic_cast<NotExpr*>(e))
            e = inverted->inner.get();
        else
            return e == nullptr ? nullptr : dynamic_cast<OrdExpr*>(e);
    }
}

bool isOrdOfCharacter(Expr& e)
{
    const OrdExpr* ord = ordUnderSigns(&e);
    return ord && ord->ofCharacter();
}

bool isEnumeration(BaseType t)
{
    return t == BaseType::Enum || t == BaseType::Bool;
}

bool isStructured(BaseType t)
{
    return t == BaseType::Record || t == BaseType::StaticArray || t == BaseType::DynArray || t == BaseType::Set
           || t == BaseType::Class || t == BaseType::Procedure;
}

bool signaturesMatch(const Signature& a, const Signature& b)
{
    // Procedure types match on parameter count, on whether each parameter is by reference, and on
    // whether both have a result. A parameter without a type matches any type, and only base kinds
    // are compared.
    if (a.params.size() != b.params.size() || (a.result == nullptr) != (b.result == nullptr))
        return false;
    for (size_t k = 0; k < a.params.size(); ++k)
        if (a.params[k].byReference() != b.params[k].byReference()
            || (a.params[k].type && b.params[k].type && a.params[k].type->base != b.params[k].type->base))
            return false;
    // Both results are non-null here whenever a's is, because the earlier check requires both or
    // neither.
    return !a.result || a.result->base == b.result->base;
}

} // namespace

bool Compiler::sameType(const Type* a, const Type* b) const
{
    a = originalOf(a);
    b = originalOf(b);
    if (a == b)
        return true;
    if (!a || !b || a->base != b->base)
        return false;
    switch (a->base) {
    // Enums, records and static arrays are only the same type when they are the same Type after
    // alias unwrapping. That case already returned true above.
    case BaseType::Enum:
    case BaseType::Record:
    case BaseType::StaticArray:
        return false;
    case BaseType::DynArray:
    case BaseType::Set:
        return sameType(a->element, b->element);
    case BaseType::Class:
        return a->classInfo == b->classInfo;
    case BaseType::Procedure:
        return signaturesMatch(*a->signature, *b->signature);
    // For other kinds, such as numbers and strings, an equal base kind is enough.
    default:
        return true;
    }
}

void Compiler::deferTypeMismatch()
{
    // Only the first error is kept; a later mismatch in the same span never replaces it.
    if (!pendingError_)
        pendingError_ = "Type mismatch";
}

void Compiler::raisePending()
{
    // The flags are cleared on every call, whether or not an error is pending.
    ordinalMismatch_ = false;
    typeBoundMismatch_ = false;
    ordinalTypeBound_ = false;
    if (pendingError_) {
        // The text is copied and the optional is cleared before fail, so the same error cannot be
        // raised a second time.
        const std::string text = *pendingError_;
        pendingError_.reset();
        fail(text);
    }
}

ExprPtr Compiler::typeMismatch(const Type* placeholderType)
{
    deferTypeMismatch();
    // The placeholder is a constant of the expected type, Integer by default, holding that type's
    // initial value. The caller can keep building nodes from it.
    const Type* t = placeholderType ? placeholderType : types_.integerType;
    return std::make_unique<ConstExpr>(t, initialValue(t));
}

void Compiler::operatorMismatch() const
{
    fail("Type mismatch");
}

ExprPtr Compiler::toFloat(ExprPtr e, const Type* floatType)
{
    // The Ord of a character, even under signs, is accepted but raises an exception when converted
    // to a float at run time.
    if (isOrdOfCharacter(*e))
        return refusedAtRun(std::move(e), floatType, ErrorKind::Exception);
    // Floats keep their own precision: an operation runs at the widest of its operands.
    const BaseType from = e->type->base;
    // A float is returned in its own type; convert adds a FloatToFloatExpr when the target
    // differs.
    if (isFloat(from))
        return e;
    if (from == BaseType::Currency)
        return fold(std::make_unique<CurrencyToFloatExpr>(floatType, std::move(e)));
    if (from == BaseType::Variant)
        return std::make_unique<FromVariantExpr>(floatType, std::move(e));
    if (ExprPtr negated = negatedInTarget(e, floatType))
        return negated;
    return fold(std::make_unique<IntToFloatExpr>(floatType, std::move(e)));
}

// A sign before a whole integer or variant expression negates the value once stored: the
// Integer -2147483648 negated into an Int64 is 2147483648, the Integer 0 into a Double is -0.0.
ExprPtr Compiler::negatedInTarget(ExprPtr& value, const Type* target)
{
    auto* negated = dynamic_cast<NegateExpr*>(value.get());
    const BaseType from = value->type->base;
    // Applies only to a NegateExpr marked whole over an integer or variant. Any other value
    // returns null, and the caller goes on with its normal conversion.
    if (!negated || !negated->whole || !(isInteger(from) || from == BaseType::Variant))
        return nullptr;
    // The inner operand is converted first and then negated in the target type. For example, an
    // Integer 5 negated into a Double becomes -(5.0).
    ExprPtr stored = convert(std::move(negated->inner), target);
    auto inTarget = std::make_unique<NegateExpr>(target, std::move(stored));
    inTarget->whole = true;
    return fold(std::move(inTarget));
}

ExprPtr Compiler::toAnsi(ExprPtr e)
{
    // Returns null for anything that is not a character or a string, and callers treat that as not
    // convertible.
    switch (e->type->base) {
    case BaseType::AnsiString:
        return e;
    case BaseType::Char:
    case BaseType::WChar:
        return fold(std::make_unique<CharToAnsiExpr>(types_.stringType, std::move(e)));
    case BaseType::WideString:
    case BaseType::UnicodeString:
        return fold(std::make_unique<WideToAnsiExpr>(types_.stringType, std::move(e)));
    case BaseType::Variant:
        return std::make_unique<FromVariantExpr>(types_.stringType, std::move(e));
    default:
        return nullptr;
    }
}

ExprPtr Compiler::toWide(ExprPtr e)
{
    switch (e->type->base) {
    case BaseType::WideString:
        return e;
    case BaseType::Char:
    case BaseType::WChar:
    case BaseType::AnsiString:
    case BaseType::UnicodeString:
        return fold(std::make_unique<ToWideExpr>(types_.wideStringType, std::move(e)));
    case BaseType::Variant:
        return std::make_unique<FromVariantExpr>(types_.wideStringType, std::move(e));
    default:
        return nullptr;
    }
}

ExprPtr Compiler::toVariant(ExprPtr e)
{
    const BaseType t = e->type->base;
    if (t == BaseType::Variant)
        return e;
    // Structured values, nil, Empty and objects cannot become a variant; null tells the caller so.
    if (t == BaseType::Record || t == BaseType::StaticArray || t == BaseType::DynArray || t == BaseType::Set
        || t == BaseType::Procedure || t == BaseType::Nil || t == BaseType::Empty || t == BaseType::Class)
        return nullptr;
    return fold(std::make_unique<ToVariantExpr>(types_.variantType, std::move(e)));
}

ExprPtr Compiler::fromVariant(ExprPtr e, const Type* target)
{
    return std::make_unique<FromVariantExpr>(target, std::move(e));
}

ExprPtr Compiler::convert(ExprPtr value, const Type* target)
{
    if (!value || !target)
        return nullptr;
    const BaseType to = target->base;
    const BaseType from = value->type->base;
    // A value from a failed call can only go into a Variant, where it fails when run; any other
    // target is refused now.
    if (value->type == types_.failedCallType)
        return to == BaseType::Variant ? refusedAtRun(std::move(value), target, ErrorKind::Exception) : nullptr;
    if (to == BaseType::Variant) {
        // A list in brackets would be an array of variants, which variants here do not hold.
        const bool list = dynamic_cast<const SetConstructorExpr*>(value.get()) != nullptr;
        if (from == BaseType::Class || from == BaseType::Procedure || (from == BaseType::Set && !list)
            || from == BaseType::Record)
            return refusedAtRun(std::move(value), target, ErrorKind::TypeMismatch);
        // Ord of a character or Boolean puts the character or Boolean itself into the variant, not
        // its number.
        if (auto* ord = dynamic_cast<OrdExpr*>(value.get()); ord && ord->ofCharacterOrBoolean())
            return toVariant(std::move(ord->inner));
        // A character negated or inverted is no value; a Boolean inverted stays one.
        if (OrdExpr* ord = ordUnderSigns(value.get()); ord && ord->ofCharacter())
            return refusedAtRun(std::move(value), target, ErrorKind::TypeMismatch);
        // not Ord(b) becomes the variant of not b, keeping the Boolean form.
        if (auto* inverted = dynamic_cast<NotExpr*>(value.get())) {
            if (auto* ord = dynamic_cast<OrdExpr*>(inverted->inner.get()); ord && ord->ofCharacterOrBoolean())
                return toVariant(logicalNot(std::move(ord->inner)));
        }
        return toVariant(std::move(value));
    }
    if (from == BaseType::Variant) {
        // From a variant, a routine target raises an exception at run time. Other structured
        // targets fail with a type mismatch at run time.
        if (to == BaseType::Procedure)
            return refusedAtRun(std::move(value), target, ErrorKind::Exception);
        if (isStructured(to))
            return refusedAtRun(std::move(value), target, ErrorKind::TypeMismatch);
        // A negated variant going into a number is negated after conversion, as for integers.
        if (isNumeric(to))
            if (ExprPtr negated = negatedInTarget(value, target))
                return negated;
        return fromVariant(std::move(value), target);
    }
    // An object and an Integer or Cardinal stand for one another, as addresses do in the
    // reference engine; an object into a Cardinal fails when it runs. Interfaces do not.
    const bool fromObject = from == BaseType::Class && !value->type->classInfo->isInterface;
    // The check is only against the exact kinds S32 and U32; other integer widths take the
    // ordinary path below.
    if (fromObject && to == BaseType::S32)
        return std::make_unique<ObjectToIntegerExpr>(target, std::move(value));
    if (fromObject && to == BaseType::U32)
        return refusedAtRun(std::move(value), target, ErrorKind::Exception);
    if (to == BaseType::Class && !target->classInfo->isInterface && (from == BaseType::S32 || from == BaseType::U32))
        return std::make_unique<IntegerToObjectExpr>(target, std::move(value));
    // An integer target accepts only integer sources, so a float or a Currency into an integer is
    // refused.
    if (isInteger(to)) {
        if (!isInteger(from))
            return nullptr;
        if (from == to)
            return value;
        if (ExprPtr negated = negatedInTarget(value, target))
            return negated;
        // A different integer width is wrapped into the target; the same width returns the value
        // untouched.
        return fold(std::make_unique<WrapIntExpr>(target, std::move(value)));
    }
    // Enumerations, Boolean among them, take one another's ordinal as it is.
    if (isEnumeration(to) && isEnumeration(from)) {
        if (sameType(value->type, target))
            return value;
        return fold(std::make_unique<RetypeExpr>(target, std::move(value)));
    }
    switch (to) {
    case BaseType::Char:
        if (from == BaseType::Char)
            return value;
        // WChar into Char goes through WrapIntExpr, while Char into WChar below only retypes the
        // value.
        if (from == BaseType::WChar)
            return fold(std::make_unique<WrapIntExpr>(target, std::move(value)));
        return nullptr;
    case BaseType::WChar:
        if (from == BaseType::WChar)
            return value;
        if (from == BaseType::Char)
            return fold(std::make_unique<RetypeExpr>(target, std::move(value)));
        return nullptr;
    case BaseType::Single:
    case BaseType::Double:
    case BaseType::Extended:
    case BaseType::DateTime:
        if (isNumeric(from)) {
            ExprPtr converted = toFloat(std::move(value), target);
            // toFloat keeps a float source in its own type. A Single into a Double therefore gets
            // an extra FloatToFloatExpr, while an Integer into a Double is done by IntToFloatExpr
            // alone.
            if (converted->type->base != to)
                converted = fold(std::make_unique<FloatToFloatExpr>(target, std::move(converted)));
            return converted;
        }
        return nullptr;
    case BaseType::Currency:
        if (from == BaseType::Currency)
            return value;
        // A negation is tried before the Ord-of-character check, so a signed value converts as a
        // whole.
        if (ExprPtr negated = negatedInTarget(value, target))
            return negated;
        if (isOrdOfCharacter(*value))
            return refusedAtRun(std::move(value), target, ErrorKind::Exception);
        if (isInteger(from))
            return fold(std::make_unique<IntToCurrencyExpr>(target, std::move(value)));
        if (isFloat(from))
            return fold(std::make_unique<FloatToCurrencyExpr>(target, std::move(value)));
        return nullptr;
    case BaseType::AnsiString:
        return isString(from) || from == BaseType::Char || from == BaseType::WChar ? toAnsi(std::move(value)) : nullptr;
    case BaseType::WideString:
    case BaseType::UnicodeString: {
        if (!(isString(from) || from == BaseType::Char || from == BaseType::WChar))
            return nullptr;
        if (from == to)
            return value;
        ExprPtr wide = toWide(std::move(value));
        // A UnicodeString goes through WideString first and is then retyped. An AnsiString into a
        // UnicodeString therefore ends up as two ToWideExpr nodes.
        if (to == BaseType::UnicodeString)
            return std::make_unique<ToWideExpr>(target, std::move(wide));
        return wide;
    }
    case BaseType::Class:
        if (from == BaseType::Nil) {
            // nil into a class registers a helper named after the class key and becomes a null
            // object constant of that class.
            program_.numberHelper("nil as " + target->classInfo->key);
            return std::make_unique<ConstExpr>(target, Value::shared(BaseType::Class, nullptr));
        }
        // Only an object of the target class or a descendant converts. A class object going into
        // an interface it does not inherit is refused when run.
        if (from == BaseType::Class && value->type->classInfo->inheritsFrom(target->classInfo))
            return value;
        if (from == BaseType::Class && target->classInfo->isInterface && !value->type->classInfo->isInterface)
            return refusedAtRun(std::move(value), target, ErrorKind::InterfaceNotSupported);
        return nullptr;
    case BaseType::Procedure:
        if (from == BaseType::Nil)
            return std::make_unique<ConstExpr>(target, Value::procedure(nullptr));
        // The library's AnyMethod takes a routine of any heading.
        if (from == BaseType::Procedure && target->name == "AnyMethod")
            return value;
        return sameType(value->type, target) ? std::move(value) : nullptr;
    case BaseType::DynArray: {
        std::vector<ExprPtr>* elements = nullptr;
        // A bracket list or an array literal is rebuilt element by element in the target's element
        // type. One element that will not convert makes the whole conversion fail.
        if (auto* set = dynamic_cast<SetConstructorExpr*>(value.get()))
            elements = &set->elements;
        else if (auto* list = dynamic_cast<ArrayLiteralExpr*>(value.get()))
            elements = &list->elements;
        if (elements) {
            std::vector<ExprPtr> converted;
            for (ExprPtr& e : *elements) {
                converted.push_back(convert(std::move(e), target->element));
                if (!converted.back())
                    return nullptr;
            }
            program_.numberHelper("open constructor");
            return std::make_unique<ArrayLiteralExpr>(target, std::move(converted));
        }
        return sameType(value->type, target) ? std::move(value) : nullptr;
    }
    case BaseType::Set: {
        if (from != BaseType::Set)
            return nullptr;
        const Type* element = value->type->element;
        // A set with no element type, such as an empty [], fits any set. Sets of two integer kinds
        // also interchange.
        if (!element || sameType(element, target->element)
            || (isInteger(element->base) && isInteger(target->element->base)))
            return value;
        return nullptr;
    }
    default:
        // Any remaining target accepts only the same type.
        return sameType(value->type, target) ? std::move(value) : nullptr;
    }
}

ExprPtr Compiler::refusedAtRun(ExprPtr value, const Type* target, ErrorKind error)
{
    return std::make_unique<RefusedConversionExpr>(target, std::move(value), error);
}

// Never returns null: a refused conversion becomes the deferred mismatch and a placeholder of the
// target type.
ExprPtr Compiler::convertOrMismatch(ExprPtr value, const Type* target)
{
    ExprPtr converted = convert(std::move(value), target);
    if (!converted)
        return typeMismatch(target);
    return converted;
}

} // namespace pascalscript
