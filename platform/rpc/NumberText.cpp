/*
 * Writes doubles as decimal text independent of the locale, and reads whole texts back as numbers.
 * formatFloat gets correctly rounded digits from std::to_chars in scientific form and strips
 * trailing zeros. It then lays the digits out again, either around the decimal point or with an
 * "E" exponent. describeFloat reuses it for messages.
 */
#include "rpc/NumberText.h"

#include "rpc/Error.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace rpc {

namespace {

constexpr int significantDigits = 15;

} // namespace

QByteArray formatFloat(double value, FloatForm form)
{
    if (!std::isfinite(value))
        throw Error(QStringLiteral("Il numero %1 non può essere scritto").arg(value));
    if (value == 0)
        return QByteArrayLiteral("0");

    // "d.dddddddddddddde+xx": the digits correctly rounded, then the exponent.
    char buffer[40];
    // With 14 decimals the scientific form carries 15 significant digits, so 12.5 gives
    // "1.25000000000000e+01".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                       significantDigits - 1);
    const char* exponentMark = std::find(buffer, written.ptr, 'e');
    // Takes the leading digit, then the decimals after the point, leaving the point out. With
    // trailing zeros cut, 12.5 leaves "125".
    QByteArray digits(buffer, 1);
    digits.append(buffer + 2, exponentMark - (buffer + 2));
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    const char* exponentText = exponentMark + 1;
    const bool negativeExponent = *exponentText == '-';
    int exponent = 0;
    // The exponent is parsed without its sign, which is applied afterwards, so 12.5 gives 1.
    std::from_chars(exponentText + 1, written.ptr, exponent);
    if (negativeExponent)
        exponent = -exponent;

    QByteArray text;
    text.reserve(32);
    if (value < 0)
        text += '-';
    // The general form uses an exponent below 1e-5 or from 1e15 on, so 1.5e-7 gives "1.5E-7" and
    // 1e20 gives "1E20".
    if (form == FloatForm::General && (exponent < -5 || exponent >= significantDigits)) {
        text += digits[0];
        if (digits.size() > 1)
            text += '.' + digits.mid(1);
        text += 'E' + QByteArray::number(exponent);
    } else if (exponent >= 0) {
        // With exponent 1, "125" splits after two digits into "12.5". "1" with exponent 2 is
        // padded to "100".
        const qsizetype integerDigits = exponent + 1;
        if (digits.size() <= integerDigits)
            text += digits + QByteArray(integerDigits - digits.size(), '0');
        else
            text += digits.left(integerDigits) + '.' + digits.mid(integerDigits);
    } else {
        // Fixed form with a negative exponent puts -exponent-1 zeros after "0.", so 1.5e-7 gives
        // "0.00000015".
        text += "0." + QByteArray(-exponent - 1, '0') + digits;
    }
    return text;
}

QString describeFloat(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    return QString::fromLatin1(formatFloat(value, FloatForm::General));
}

std::optional<double> parseFloat(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value, std::chars_format::general);
    // A result out of range comes back with an error code, and a parse that stops short of the end
    // leaves ptr before end. Both give nothing.
    if (parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> parseInteger(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value, 10);
    if (parsed.ec != std::errc() || parsed.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace rpc
