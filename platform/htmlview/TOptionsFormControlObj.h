#pragma once

#include "htmlview/TFormControlObj.h"

#include <QFont>
#include <vector>

namespace htmlview {

// One option of a select.
struct TOptionObj {
    QString Value;
    bool Selected = false;
    AttributeList Attributes;
};

// The options of a select: each with its text and its option object. Reading outside the list
// gives an empty value and no selection; writing there does nothing.
class ThtOptionStringList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const QString& Strings(int Index) const { return items_[size_t(Index)].first; }
    const TOptionObj& Objects(int Index) const { return items_[size_t(Index)].second; }
    void Add(const QString& text, TOptionObj option) { items_.emplace_back(text, std::move(option)); }

    QString Value(int Index) const;
    bool Selected(int Index) const;
    void SetSelected(int Index, bool value);
    QString AttributeValue(int Index, const QString& Name) const;

private:
    bool inList(int index) const { return index >= 0 && index < Count(); }

    std::vector<std::pair<QString, TOptionObj>> items_;
};

// A select: its option list, the font the options are measured in, the number of its size
// attribute (-1 without one) and the width of its widest option text in pixels (at least 3).
class TOptionsFormControlObj : public TFormControlObj {
public:
    TOptionsFormControlObj(ThtDocument* AMasterList, const AttributeList& L);

    // Appends an option: its text is S (a blank when S is empty), its value the Value entry of
    // Attr or else S.
    void AddStr(const QString& S, bool Selected, const AttributeList& Attr);
    ThtOptionStringList& TheOptions() { return FOptions; }

    ThtOptionStringList FOptions;
    QFont FFont;
    int LBSize = -1;
    int Longest = 3;
};

} // namespace htmlview
