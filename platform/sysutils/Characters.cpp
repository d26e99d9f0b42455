/*
 * Counts and cuts UTF-16 text by code points, treating a high surrogate followed by a low one as
 * one character and any lone surrogate as a character of its own. The free functions walk the text
 * on each call; CharacterIndex walks it once and stores unit offsets, so many mid() calls on one
 * line need no rescan.
 */
#include "sysutils/Characters.h"

#include <algorithm>

namespace sysutils {

namespace {

// A high surrogate followed by a low one: the two units of one character.
bool pairStartsAt(QStringView text, qsizetype unit)
{
    return text[unit].isHighSurrogate() && unit + 1 < text.size() && text[unit + 1].isLowSurrogate();
}

} // namespace

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype unit = 0; unit < text.size(); ++unit, ++count)
        if (pairStartsAt(text, unit))
            ++unit;
    return count;
}

QStringView leftCharacters(QStringView text, qsizetype count)
{
    qsizetype unit = 0;
    for (qsizetype taken = 0; taken < count && unit < text.size(); ++taken)
        unit += pairStartsAt(text, unit) ? 2 : 1;
    return text.first(unit);
}

QStringView rightCharacters(QStringView text, qsizetype count)
{
    qsizetype start = text.size();
    for (qsizetype taken = 0; taken < count && start > 0; ++taken)
        start -= start >= 2 && pairStartsAt(text, start - 2) ? 2 : 1;
    return text.sliced(start);
}

CharacterIndex::CharacterIndex(QStringView text)
    : text_(text)
{
    // Without any surrogate, positions equal units and offsets_ stays empty.
    const bool simple = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
    if (simple)
        return;
    offsets_.reserve(text.size() + 1);
    for (qsizetype unit = 0; unit < text.size(); ++unit) {
        offsets_.push_back(unit);
        if (pairStartsAt(text, unit))
            ++unit;
    }
    offsets_.push_back(text.size());
}

qsizetype CharacterIndex::size() const
{
    return offsets_.empty() ? text_.size() : static_cast<qsizetype>(offsets_.size()) - 1;
}

qsizetype CharacterIndex::unitOffset(qsizetype position) const
{
    // Positions past either end are clamped, so mid() at an out-of-range position gives an empty
    // view rather than failing.
    position = std::clamp<qsizetype>(position, 0, size());
    return offsets_.empty() ? position : offsets_[position];
}

QStringView CharacterIndex::mid(qsizetype position, qsizetype count) const
{
    const qsizetype begin = unitOffset(position);
    const qsizetype end = unitOffset(position + std::max<qsizetype>(count, 0));
    return text_.sliced(begin, end - begin);
}

} // namespace sysutils
