/*
 * Reads and writes a select's options by index, answering an empty value and no selection outside
 * the list. The select takes its size attribute when built, and each added option widens Longest
 * once its text is measured in FFont.
 */
#include "htmlview/TOptionsFormControlObj.h"

#include <QFontMetrics>

namespace htmlview {

QString ThtOptionStringList::Value(int Index) const
{
    return inList(Index) ? Objects(Index).Value : QString();
}

bool ThtOptionStringList::Selected(int Index) const
{
    return inList(Index) && Objects(Index).Selected;
}

void ThtOptionStringList::SetSelected(int Index, bool value)
{
    if (inList(Index))
        items_[size_t(Index)].second.Selected = value;
}

QString ThtOptionStringList::AttributeValue(int Index, const QString& Name) const
{
    return inList(Index) ? Objects(Index).Attributes.value(Name) : QString();
}

TOptionsFormControlObj::TOptionsFormControlObj(ThtDocument* AMasterList, const AttributeList& L)
    : TFormControlObj(AMasterList, L)
    , LBSize(L.has(QStringLiteral("size")) ? L.number(QStringLiteral("size")) : -1)
{
}

void TOptionsFormControlObj::AddStr(const QString& S, bool Selected, const AttributeList& Attr)
{
    const QString text = S.isEmpty() ? QStringLiteral(" ") : S;
    const QString* value = Attr.find(QStringLiteral("value"));
    FOptions.Add(text, TOptionObj{value ? *value : S, Selected, Attr});
    // The text is measured in FFont as it stands when the option is added, so the font must be set
    // before options are added. Longest only grows from its start of 3.
    Longest = std::max(Longest, QFontMetrics(FFont).horizontalAdvance(text));
}

} // namespace htmlview
