#include "sysutils/AnsiCodePage.h"

#include <algorithm>
#include <array>
#include <optional>

namespace sysutils {

namespace {

// Bytes 0x80 to 0x9F; the five bytes the code page leaves unassigned stand for the control
// characters of the same number, as in Windows.
constexpr std::array<char16_t, 32> upperControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Letters with a stroke or bar have no decomposition; Windows writes the plain letter.
constexpr std::array<std::pair<char16_t, char>, 16> plainLetters = {{
    {0x0110, 'D'},
    {0x0111, 'd'},
    {0x0126, 'H'},
    {0x0127, 'h'},
    {0x0131, 'i'},
    {0x0141, 'L'},
    {0x0142, 'l'},
    {0x0166, 'T'},
    {0x0167, 't'},
    {0x0180, 'b'},
    {0x0197, 'I'},
    {0x019A, 'l'},
    {0x01B5, 'Z'},
    {0x01B6, 'z'},
    {0x0268, 'i'},
    {0x0284, 'j'},
}};

// The character that starts at unit i, and the number of units it takes.
std::pair<char32_t, qsizetype> characterAt(QStringView text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(text[i], text[i + 1]), 2};
    return {text[i].unicode(), 1};
}

std::optional<char> byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    const auto found = std::find(upperControls.begin(), upperControls.end(), c);
    if (found != upperControls.end())
        return static_cast<char>(0x80 + (found - upperControls.begin()));
    return std::nullopt;
}

// The letter or digit that a character decomposes to, when the code page holds it.
std::optional<char> baseOf(char32_t c)
{
    for (const auto& [letter, plain] : plainLetters)
        if (letter == c)
            return plain;
    const QString decomposition = QChar::decomposition(c);
    if (decomposition.isEmpty())
        return std::nullopt;
    const char32_t base = characterAt(decomposition, 0).first;
    if (const std::optional<char> byte = byteOf(base); byte && QChar::isLetterOrNumber(base))
        return byte;
    return baseOf(base);
}

} // namespace

QByteArray toAnsi(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Letters written as a base letter and combining marks become the one letter first.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < composed.size();) {
        const auto [c, units] = characterAt(composed, i);
        bytes.append(byteOf(c).value_or(baseOf(c).value_or('?')));
        i += units;
    }
    return bytes;
}

QString fromAnsi(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = QChar(value >= 0x80 && value < 0xA0 ? upperControls[value - 0x80] : char16_t(value));
    }
    return text;
}

QString ansiRepresentable(QStringView text)
{
    return fromAnsi(toAnsi(text));
}

} // namespace sysutils
