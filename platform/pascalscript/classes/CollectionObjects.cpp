/*
 * Holds the native state behind script collections. A CollectionObject keeps its items in order in
 * a vector, and each CollectionItemObject points back to the collection that holds it. insert and
 * remove set both sides of that link together, and moveTo, the item destructor and clear rely on
 * them or repeat their steps. A collection deletes the items it still holds when it is cleared or
 * destroyed.
 */
#include "pascalscript/classes/CollectionObjects.h"

#include "pascalscript/runtime/RunError.h"

#include <algorithm>
#include <string>

namespace pascalscript {

namespace {

// A collection a script fills is kept to this size, so that a runaway loop ends in an error.
constexpr size_t maxItems = size_t(1) << 20;

[[noreturn]] void indexError(int64_t index)
{
    raiseException("List index (" + std::to_string(index) + ") out of bounds");
}

} // namespace

CollectionItemObject::~CollectionItemObject()
{
    if (collection)
        collection->remove(this);
}

int CollectionItemObject::index() const
{
    if (!collection)
        return -1;
    const auto& items = collection->items;
    // Linear search; the item is expected to be present because insert and remove update the list
    // and the back-pointer together.
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void CollectionItemObject::moveTo(CollectionObject* target)
{
    if (target == collection)
        return;
    if (collection)
        collection->remove(this);
    if (target)
        target->insert(this, target->items.size());
}

CollectionObject::~CollectionObject()
{
    clear();
}

CollectionItemObject* CollectionObject::at(int64_t index) const
{
    if (index < 0 || index >= static_cast<int64_t>(items.size()))
        indexError(index);
    return items[static_cast<size_t>(index)];
}

void CollectionObject::insert(CollectionItemObject* item, size_t at)
{
    if (items.size() >= maxItems) {
        MemoryBudget::chargeOversize();
        throw RunError(ErrorKind::OutOfMemory);
    }
    charged_.reserve(items, items.size() + 1);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
    item->collection = this;
    // IDs come from a per-collection counter, so they only grow and are never reused, and an item
    // moved back in gets a fresh ID.
    item->id = nextId_++;
}

void CollectionObject::remove(CollectionItemObject* item)
{
    std::erase(items, item);
    item->collection = nullptr;
}

void CollectionObject::move(CollectionItemObject* item, int64_t to)
{
    if (to < 0 || to >= static_cast<int64_t>(items.size()))
        indexError(to);
    // For example, moving A to 2 in [A,B,C]: erase gives [B,C], and inserting at 2 gives [B,C,A].
    std::erase(items, item);
    items.insert(items.begin() + to, item);
}

void CollectionObject::clear()
{
    while (!items.empty()) {
        CollectionItemObject* item = items.back();
        items.pop_back();
        // The back-pointer is cleared before delete, so the item's destructor does not call remove
        // on this list during the loop.
        item->collection = nullptr;
        registry_->invalidate(static_cast<ScriptObject*>(item));
        delete item;
    }
}

} // namespace pascalscript
