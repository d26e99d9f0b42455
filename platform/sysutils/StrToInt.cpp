/*
 * parseInteger does the reading for both widths. It skips spaces, takes a sign and a base prefix,
 * and builds an unsigned magnitude with an overflow check on each digit. It then applies the
 * hexadecimal wrap-around and the sign in 128-bit arithmetic before the final range check.
 */
#include "sysutils/StrToInt.h"

namespace sysutils {

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads the switch syntax into an integer of the given width in bits (32 or 64).
std::optional<qint64> parseInteger(const QString& text, int bits)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == n)
        return std::nullopt;

    // Hexadecimal may spell the full bit pattern, as in $FFFFFFFF for -1.
    const quint64 signBit = quint64(1) << (bits - 1);
    // Decimal may reach 2^(bits-1) so that the most negative value fits; hexadecimal may reach
    // 2^bits - 1, every bit set.
    const quint64 limit = base == 16 ? signBit + (signBit - 1) : signBit;
    quint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        // Rejects a digit that would push the magnitude past limit, before any multiplication can
        // overflow.
        if (magnitude > (limit - digit) / base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
    }
    __int128 value = magnitude;
    // For 32 bits, $FFFFFFFF is 4294967295, which is at least 2^31; subtracting 2^32 gives -1.
    if (base == 16 && magnitude >= signBit)
        value -= static_cast<__int128>(signBit) * 2;
    if (negative)
        value = -value;
    // For 32 bits an unsigned 2147483648 fails here, while -2147483648 passes.
    if (value > static_cast<__int128>(signBit - 1) || value < -static_cast<__int128>(signBit))
        return std::nullopt;
    return static_cast<qint64>(value);
}

} // namespace

std::optional<int> strToInt(const QString& text)
{
    const auto value = parseInteger(text, 32);
    if (!value)
        return std::nullopt;
    // No bits are lost, because parseInteger already kept the value within 32 bits.
    return static_cast<int>(*value);
}

std::optional<qint64> strToInt64(const QString& text)
{
    return parseInteger(text, 64);
}

} // namespace sysutils
