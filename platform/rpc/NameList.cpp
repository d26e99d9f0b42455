/*
 * Finds names case-insensitively. It first tries a one-step guess kept in next_, then either scans
 * the list or, once it holds indexedFrom names, uses a hash of case-folded names that append keeps
 * in step with the list.
 */
#include "rpc/NameList.h"

namespace rpc {

int NameList::indexOf(QStringView name) const
{
    const int size = count();
    // A hit on the guess moves it on by one, so names asked for in list order cost one comparison
    // each.
    if (next_ < size && name.compare(names_[static_cast<std::size_t>(next_)], Qt::CaseInsensitive) == 0)
        return next_++;
    int found = -1;
    if (size >= indexedFrom) {
        found = folded_.value(name.toString().toCaseFolded(), -1);
    } else {
        for (int i = 0; i < size && found < 0; ++i) {
            if (name.compare(names_[static_cast<std::size_t>(i)], Qt::CaseInsensitive) == 0)
                found = i;
        }
    }
    if (found >= 0)
        next_ = found + 1;
    return found;
}

int NameList::append(const QString& name)
{
    names_.push_back(name);
    const int index = count() - 1;
    // When the sixteenth name arrives, the whole list is indexed at once. After that, each new
    // name is added to the index alone.
    if (index + 1 == indexedFrom) {
        for (int i = 0; i < count(); ++i)
            folded_.insert(names_[static_cast<std::size_t>(i)].toCaseFolded(), i);
    } else if (index + 1 > indexedFrom) {
        folded_.insert(name.toCaseFolded(), index);
    }
    return index;
}

void NameList::clear()
{
    names_.clear();
    folded_.clear();
    next_ = 0;
}

} // namespace rpc
