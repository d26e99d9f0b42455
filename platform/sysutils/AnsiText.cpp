/*
 * Converts text to Windows-1252 bytes one code point at a time, falling back to the first code
 * point of its canonical decomposition and then to "?".
 */
#include "sysutils/AnsiText.h"

#include <QList>
#include <QStringEncoder>
#include <optional>

namespace sysutils {

namespace {

std::optional<char> ansiByte(char32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<char>(codePoint);
    // Built once and kept stateless, so each call encodes its one character with nothing carried
    // over from the last.
    static QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder(QString::fromUcs4(&codePoint, 1));
    // The encoder writes U+001A for what the code page lacks.
    if (bytes.size() != 1 || bytes[0] == '\x1A')
        return std::nullopt;
    return bytes[0];
}

char bestFit(char32_t codePoint)
{
    if (const std::optional<char> byte = ansiByte(codePoint))
        return *byte;
    // Only the first code point of the decomposition is tried, so "ź" gives "z" and its combining
    // mark is dropped.
    const QList<uint> decomposed = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_D).toUcs4();
    if (!decomposed.isEmpty() && decomposed.front() != codePoint)
        if (const std::optional<char> byte = ansiByte(decomposed.front()))
            return *byte;
    return '?';
}

} // namespace

QByteArray toAnsi(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const uint codePoint : text.toUcs4())
        bytes += bestFit(codePoint);
    return bytes;
}

} // namespace sysutils
