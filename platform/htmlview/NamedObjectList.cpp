/*
 * Maps each case-folded id to the id as written and its object, so lookups ignore case while Ids()
 * returns the page's own spelling.
 */
#include "htmlview/NamedObjectList.h"

#include "htmlview/TIDObject.h"

#include <QStringList>

namespace htmlview {

void NamedObjectList::AddObject(const QString& id, TIDObject* object)
{
    Entry& entry = entries_[id.toCaseFolded()];
    // Entering the same object again under its id keeps it alive; only a different earlier object
    // is released.
    if (entry.object != object)
        release(entry.object);
    entry = {id, object};
}

TIDObject* NamedObjectList::Find(const QString& id) const
{
    const auto found = entries_.constFind(id.toCaseFolded());
    return found == entries_.cend() ? nullptr : found->object;
}

QStringList NamedObjectList::Ids() const
{
    QStringList ids;
    for (const Entry& entry : entries_)
        ids << entry.id;
    return ids;
}

void NamedObjectList::Clear()
{
    // The map is swapped out first, so entries_ is already empty while the old objects are freed.
    const QMap<QString, Entry> entries = std::exchange(entries_, {});
    for (const Entry& entry : entries)
        release(entry.object);
}

void NamedObjectList::release(TIDObject* object)
{
    if (object && object->FreedByIDList())
        delete object;
}

} // namespace htmlview
