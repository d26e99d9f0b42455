#pragma once

#include <QMap>
#include <QString>

namespace htmlview {

class TIDObject;

// The page's named objects by id, ids matched without regard to case and listed in their
// sorted order. Entering an object under an id that is taken replaces the entry, and frees the
// earlier object when the list frees it (FreedByIDList); clearing frees those objects too.
class NamedObjectList {
public:
    NamedObjectList() = default;
    NamedObjectList(const NamedObjectList&) = delete;
    NamedObjectList& operator=(const NamedObjectList&) = delete;
    ~NamedObjectList() { Clear(); }

    void AddObject(const QString& id, TIDObject* object);
    TIDObject* Find(const QString& id) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    // The ids as the page wrote them, in sorted order.
    QStringList Ids() const;
    void Clear();

private:
    struct Entry {
        QString id;
        TIDObject* object = nullptr;
    };
    static void release(TIDObject* object);

    QMap<QString, Entry> entries_; // by case-folded id
};

} // namespace htmlview
