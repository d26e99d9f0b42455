#pragma once

#include "pascalscript/classes/ScriptObject.h"
#include "pascalscript/runtime/Object.h"

#include <vector>

namespace pascalscript {

class CollectionObject;

// TCollectionItem: an item that belongs to at most one collection.
class CollectionItemObject : public ScriptObject {
public:
    ~CollectionItemObject() override;

    CollectionObject* collection = nullptr;
    int id = 0;

    // -1 outside a collection.
    int index() const;
    // Leaves its collection, if any, for `target` (nil: none).
    void moveTo(CollectionObject* target);
};

// TCollection: the items it holds, which it frees with itself.
class CollectionObject : public ScriptObject {
public:
    explicit CollectionObject(ObjectRegistry* registry)
        : registry_(registry)
    {
    }
    ~CollectionObject() override;

    std::vector<CollectionItemObject*> items;

    // Raises "List index (N) out of bounds".
    CollectionItemObject* at(int64_t index) const;
    void insert(CollectionItemObject* item, size_t at);
    void remove(CollectionItemObject* item);
    void move(CollectionItemObject* item, int64_t to);
    void clear();

private:
    ObjectRegistry* registry_;
    ChargedBytes charged_;
    int nextId_ = 0;
};

} // namespace pascalscript
