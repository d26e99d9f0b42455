/*
 * Looks up attributes by case-insensitive name and reads integers from the start of their text,
 * clamped to the int range.
 */
#include "htmlview/AttributeList.h"

#include <limits>

namespace htmlview {

QString AttributeList::value(const QString& name) const
{
    const QString* found = find(name);
    return found ? *found : QString();
}

const QString* AttributeList::find(const QString& name) const
{
    // Among duplicate names, the first one wins.
    for (const auto& [itemName, itemValue] : items_)
        if (itemName.compare(name, Qt::CaseInsensitive) == 0)
            return &itemValue;
    return nullptr;
}

int AttributeList::number(const QString& name) const
{
    const QString* found = find(name);
    return found ? leadingNumber(*found) : 0;
}

// Skips leading spaces and an optional sign, then reads digits up to the first non-digit: " 12px"
// gives 12, while "-" and "abc" give 0.
int leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), qint64(std::numeric_limits<int>::max()) + 1);
    if (negative)
        return static_cast<int>(std::max<qint64>(-value, std::numeric_limits<int>::min()));
    return static_cast<int>(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

} // namespace htmlview
