#pragma once

#include "pascalscript/runtime/Real.h"
#include "pascalscript/runtime/RunError.h"
#include "pascalscript/runtime/Type.h"

#include <cmath>
#include <cstdint>

namespace pascalscript {

// Integer values wrap silently to the width of their type.
inline int64_t wrapTo(BaseType t, int64_t v)
{
    switch (t) {
    case BaseType::U8:
        return static_cast<uint8_t>(v);
    case BaseType::S8:
        return static_cast<int8_t>(v);
    case BaseType::U16:
    case BaseType::WChar:
        return static_cast<uint16_t>(v);
    case BaseType::S16:
        return static_cast<int16_t>(v);
    case BaseType::U32:
        return static_cast<uint32_t>(v);
    case BaseType::S32:
        return static_cast<int32_t>(v);
    case BaseType::Char:
    case BaseType::Enum: // held in a byte, as the reference engine does
    case BaseType::Bool: // any value but 0 is true
        return static_cast<uint8_t>(v);
    default:
        return v;
    }
}

enum class ArithOp { Add, Sub, Mul, Div, IntDiv, Mod, And, Or, Xor, Shl, Shr };

inline int64_t integerOp(ArithOp op, int64_t a, int64_t b)
{
    const uint64_t ua = static_cast<uint64_t>(a);
    const uint64_t ub = static_cast<uint64_t>(b);
    switch (op) {
    case ArithOp::Add:
        return static_cast<int64_t>(ua + ub);
    case ArithOp::Sub:
        return static_cast<int64_t>(ua - ub);
    case ArithOp::Mul:
        return static_cast<int64_t>(ua * ub);
    case ArithOp::Div:
    case ArithOp::IntDiv:
        if (b == 0)
            throw RunError(ErrorKind::DivideByZero, integerDivisionByZero);
        if (b == -1)
            return static_cast<int64_t>(0 - ua);
        return a / b;
    case ArithOp::Mod:
        if (b == 0)
            throw RunError(ErrorKind::DivideByZero, integerDivisionByZero);
        if (b == -1)
            return 0;
        return a % b;
    case ArithOp::And:
        return a & b;
    case ArithOp::Or:
        return a | b;
    case ArithOp::Xor:
        return a ^ b;
    case ArithOp::Shl:
        return static_cast<int64_t>(ua << (ub & 63));
    case ArithOp::Shr:
        return static_cast<int64_t>(ua >> (ub & 63));
    }
    return 0;
}

// Shifts work on the bits of the left operand's width, as the machine does.
inline int64_t shiftOp(ArithOp op, BaseType t, int64_t a, int64_t b)
{
    const bool wide = t == BaseType::S64;
    const unsigned count = static_cast<unsigned>(b) & (wide ? 63 : 31);
    const uint64_t bits = wide ? static_cast<uint64_t>(a) : static_cast<uint32_t>(a);
    return wrapTo(t, static_cast<int64_t>(op == ArithOp::Shl ? bits << count : bits >> count));
}

// A float result that the floating-point unit would have refused. An Extended overflow is
// named as such; Single and Double ones are invalid operations, as the reference reports.
template <typename F> F checkedFloat(F result, F a, F b, bool division, bool extended)
{
    if (std::isfinite(result) || !std::isfinite(a) || !std::isfinite(b))
        return result;
    if (division && b == 0 && a != 0)
        throw RunError(ErrorKind::DivideByZero, floatDivisionByZero);
    throw RunError(ErrorKind::MathError, extended && !division ? floatOverflow : invalidFloatOperation);
}

template <typename F> F floatOp(ArithOp op, F a, F b, bool extended)
{
    switch (op) {
    case ArithOp::Add:
        return checkedFloat<F>(a + b, a, b, false, extended);
    case ArithOp::Sub:
        return checkedFloat<F>(a - b, a, b, false, extended);
    case ArithOp::Mul:
        return checkedFloat<F>(a * b, a, b, false, extended);
    default:
        return checkedFloat<F>(a / b, a, b, true, extended);
    }
}

// An operation at Extended precision, or in double precision where no operand is Extended (a
// Single result rounds once more, which changes nothing for these operations).
inline Real floatOp(ArithOp op, bool extended, Real a, Real b)
{
    if (extended)
        return floatOp<Real>(op, a, b, true);
    return floatOp<double>(op, static_cast<double>(a), static_cast<double>(b), false);
}

// A float stored in a Single, Double or TDateTime keeps that precision. A value too large
// for the range is a math error, as the floating-point unit raises it: an overflow when the
// value comes from Extended, an invalid operation when it was worked out in double precision.
inline Real roundTo(BaseType t, Real v, bool fromExtended = false)
{
    Real narrow = v;
    if (t == BaseType::Single)
        narrow = static_cast<float>(v);
    else if (t == BaseType::Double || t == BaseType::DateTime)
        narrow = static_cast<double>(v);
    if (std::isinf(narrow) && std::isfinite(v))
        throw RunError(ErrorKind::MathError, fromExtended ? floatOverflow : invalidFloatOperation);
    return narrow;
}

// Currency: a count of ten-thousandths. A float is scaled at the precision of its type, as the
// machine multiplies it (a Single of -140.791748 is -1407917.5 ten-thousandths), then rounded
// half to even.
Real scaledToCurrency(Real value, BaseType from);
int64_t currencyFromScaled(Real scaled);
inline int64_t currencyFromFloat(Real value, BaseType from = BaseType::Extended)
{
    return currencyFromScaled(scaledToCurrency(value, from));
}
inline Real currencyToFloat(int64_t c)
{
    return static_cast<Real>(c) / 10000;
}
int64_t currencyOp(ArithOp op, int64_t a, int64_t b);
// A Currency with a float, both in ten-thousandths, at Extended precision.
Real currencyFloatOp(ArithOp op, Real a, Real b);

// The integer part, as Trunc; Math error when it does not fit.
int64_t truncToInt(Real value);
// Rounds half to even, as Round.
int64_t roundToInt(Real value);

} // namespace pascalscript
