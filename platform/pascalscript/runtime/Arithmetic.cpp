/*
 * Float-to-integer conversions that fail when the result is out of range, and Currency arithmetic
 * on counts of ten-thousandths. Currency products and quotients are worked out in 128 bits, so the
 * extra factor of 10000 cannot overflow before it is scaled away, and ties round to even.
 */
#include "pascalscript/runtime/Arithmetic.h"

namespace pascalscript {

namespace {

// 2^63, one past the largest int64, so the range test excludes it.
constexpr Real int64Limit = 9223372036854775808.0;

bool fitsInt64(Real value)
{
    return value >= -int64Limit && value < int64Limit;
}

} // namespace

int64_t truncToInt(Real value)
{
    const Real whole = std::trunc(value);
    if (!fitsInt64(whole))
        throw RunError(ErrorKind::MathError, invalidFloatOperation);
    return static_cast<int64_t>(whole);
}

int64_t roundToInt(Real value)
{
    // In the default rounding mode ties go to even: 2.5 gives 2, 3.5 gives 4.
    const Real rounded = std::nearbyint(value);
    if (!fitsInt64(rounded))
        throw RunError(ErrorKind::MathError, invalidFloatOperation);
    return static_cast<int64_t>(rounded);
}

Real scaledToCurrency(Real value, BaseType from)
{
    Real scaled = value * 10000;
    if (from == BaseType::Single)
        scaled = static_cast<float>(scaled);
    else if (from == BaseType::Double || from == BaseType::DateTime)
        scaled = static_cast<double>(scaled);
    // Only a finite value that overflowed while scaling is an error; an infinite or NaN input
    // passes through.
    if (std::isinf(scaled) && std::isfinite(value))
        throw RunError(ErrorKind::MathError, invalidFloatOperation);
    return scaled;
}

int64_t currencyFromScaled(Real scaled)
{
    return roundToInt(scaled);
}

int64_t currencyOp(ArithOp op, int64_t a, int64_t b)
{
    switch (op) {
    case ArithOp::Add:
    case ArithOp::Sub:
        return integerOp(op, a, b);
    case ArithOp::Mul: {
        const __int128 product = static_cast<__int128>(a) * b;
        __int128 q = product / 10000;
        const __int128 r = product % 10000;
        // For 0.0001 × 1.5 (1 × 15000): q = 1 and r = 5000, a tie with q odd, so the result is 2;
        // 0.0001 × 0.5 stays 0. A negative product gives a negative r, so its ties step down.
        if (r * 2 > 10000 || (r * 2 == 10000 && (q & 1)))
            ++q;
        else if (r * 2 < -10000 || (r * 2 == -10000 && (q & 1)))
            --q;
        return static_cast<int64_t>(q);
    }
    default: {
        if (b == 0)
            throw a == 0 ? RunError(ErrorKind::MathError, invalidFloatOperation)
                         : RunError(ErrorKind::DivideByZero, floatDivisionByZero);
        // Scaling the dividend first keeps the quotient in ten-thousandths: 10000 / 30000 (1.0 /
        // 3.0) gives q = 3333 and r = 10000, below half, so 0.3333.
        const __int128 scaled = static_cast<__int128>(a) * 10000;
        __int128 q = scaled / b;
        const __int128 r = scaled % b;
        const __int128 twice = r * 2;
        const __int128 absB = b < 0 ? -static_cast<__int128>(b) : b;
        const __int128 absTwice = twice < 0 ? -twice : twice;
        if (absTwice > absB || (absTwice == absB && (q & 1)))
            q += ((scaled < 0) != (b < 0)) ? -1 : 1;
        return static_cast<int64_t>(q);
    }
    }
}

Real currencyFloatOp(ArithOp op, Real a, Real b)
{
    switch (op) {
    case ArithOp::Add:
    case ArithOp::Sub:
        return floatOp<Real>(op, a, b, true);
    // Both operands carry the factor 10000, so a product has it twice and a quotient loses it.
    case ArithOp::Mul:
        return floatOp<Real>(op, a, b, true) / 10000;
    default:
        return floatOp<Real>(op, a, b, true) * 10000;
    }
}

} // namespace pascalscript
