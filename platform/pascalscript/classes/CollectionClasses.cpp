/*
 * Registers the script classes TCollection, TCollectionItem and TOwnedCollection. Each script
 * constructor, method and property is bound to a lambda that works on the native CollectionObject
 * or CollectionItemObject behind the script's self. Items reach the script through the object
 * registry's wrap. An item is marked as script-owned only while no collection holds it, and
 * ownership is dropped once a collection takes it. Bounds checks and storage are left to
 * CollectionObject, whose at call also serves here to raise the list index error.
 */
#include "pascalscript/classes/ClassRegistration.h"
#include "pascalscript/classes/CollectionObjects.h"
#include "pascalscript/classes/ObjectAccess.h"

namespace pascalscript {

namespace {

CollectionItemObject& itemOf(CallContext& c)
{
    return selfOf<CollectionItemObject>(c);
}

CollectionObject& collectionOf(CallContext& c)
{
    return selfOf<CollectionObject>(c);
}

} // namespace

// TCollection and TCollectionItem. A collection made by a script holds TCollectionItem
// objects; it frees them with itself.
void registerCollections(Registrar& r)
{
    ClassBuilder item = r.addClass(QStringLiteral("TCollectionItem"), QStringLiteral("TPersistent"));
    ClassBuilder collection = r.addClass(QStringLiteral("TCollection"), QStringLiteral("TPersistent"));
    ClassInfo* itemClass = item.info();
    ClassInfo* collectionClass = collection.info();
    // wrapItem passes no ownership flag, and it is used only for items a collection already holds.
    auto wrapItem = [itemClass](CallContext& c, CollectionItemObject* object) {
        c.returnValue(c.objects().wrap(itemClass, static_cast<ScriptObject*>(object)));
    };

    // An item in a collection is the collection's to free.
    item.addConstructor(QStringLiteral("constructor Create(Collection: TCollection);"), [](CallContext& c) {
        // A nil Collection argument leaves the item loose: moveTo does nothing, and the wrapper is
        // marked as owning the item.
        CollectionObject* owner = objectArg<CollectionObject>(c, 0);
        auto* object = new CollectionItemObject;
        object->moveTo(owner);
        c.returnValue(c.objects().wrap(c.classInfo(), static_cast<ScriptObject*>(object), owner == nullptr));
    });
    item.addProperty(
        QStringLiteral("Collection"), QStringLiteral("TCollection"),
        [collectionClass](CallContext& c) {
            c.returnValue(c.objects().wrap(collectionClass, static_cast<ScriptObject*>(itemOf(c).collection)));
        },
        [](CallContext& c) {
            CollectionObject* target = objectArg<CollectionObject>(c, 0);
            // Moving into a collection hands the item to it, so the script's box gives up
            // ownership.
            itemOf(c).moveTo(target);
            if (target)
                c.selfBox()->disown();
        });
    item.addProperty(QStringLiteral("ID"), QStringLiteral("Integer"), [](CallContext& c) { c.returnInt(itemOf(c).id); });
    item.addProperty(
        QStringLiteral("Index"), QStringLiteral("Integer"), [](CallContext& c) { c.returnInt(itemOf(c).index()); },
        [](CallContext& c) {
            CollectionItemObject& self = itemOf(c);
            // A loose item has no position, so setting its Index does nothing.
            if (self.collection)
                self.collection->move(&self, c.intArg(0));
        });
    // The runtime library names an item by its class and ignores a name given to it.
    item.addProperty(
        QStringLiteral("DisplayName"), QStringLiteral("string"),
        [](CallContext& c) { c.returnAnsi(ansi(c.selfBox()->classInfo()->name)); }, [](CallContext&) {});

    collection.addConstructor(QStringLiteral("constructor Create;"), [](CallContext& c) {
        // The collection keeps the registry so that clear can notify it about each item it
        // deletes.
        auto* object = new CollectionObject(&c.objects());
        c.returnValue(c.objects().wrap(c.classInfo(), static_cast<ScriptObject*>(object), true));
    });
    collection.addMethod(QStringLiteral("function Add: TCollectionItem;"), [wrapItem](CallContext& c) {
        auto* object = new CollectionItemObject;
        object->moveTo(&collectionOf(c));
        wrapItem(c, object);
    });
    collection.addMethod(QStringLiteral("function Insert(Index: Integer): TCollectionItem;"), [wrapItem](CallContext& c) {
        CollectionObject& self = collectionOf(c);
        const int64_t index = c.intArg(0);
        // Insert accepts 0 up to Count inclusive. For anything outside that range, at is called
        // only to raise its list index error, which it always does for those values. For example,
        // with Count 3, index 4 fails both checks.
        if (index < 0 || index > static_cast<int64_t>(self.items.size()))
            self.at(index);
        auto* object = new CollectionItemObject;
        self.insert(object, static_cast<size_t>(index));
        wrapItem(c, object);
    });
    collection.addMethod(QStringLiteral("procedure Clear;"), [](CallContext& c) { collectionOf(c).clear(); });
    collection.addMethod(QStringLiteral("procedure BeginUpdate;"), [](CallContext&) {});
    collection.addMethod(QStringLiteral("procedure EndUpdate;"), [](CallContext&) {});
    collection.addMethod(QStringLiteral("function FindItemID(ID: Integer): TCollectionItem;"),
                         [wrapItem](CallContext& c) {
                             // Returns the first item whose ID matches; when none matches, no
                             // return value is set.
                             for (CollectionItemObject* object : collectionOf(c).items)
                                 if (object->id == c.intArg(0))
                                     return wrapItem(c, object);
                         });
    collection.addUnimportableMethod(QStringLiteral("function Owner: TPersistent;"));
    collection.addProperty(QStringLiteral("Count"), QStringLiteral("Integer"),
                           [](CallContext& c) { c.returnInt(static_cast<int64_t>(collectionOf(c).items.size())); });
    // An item holds nothing that could be copied into another.
    collection.addProperty(
        QStringLiteral("Items"), QStringLiteral("TCollectionItem Integer"),
        [wrapItem](CallContext& c) { wrapItem(c, collectionOf(c).at(c.intArg(0))); },
        [](CallContext& c) {
            // The index is checked first, so a bad index reports the list index error rather than
            // the assignment error.
            collectionOf(c).at(c.intArg(0));
            raiseException("Cannot assign a TCollectionItem to a TCollectionItem");
        });

    // TOwnedCollection adds no members and takes everything from TCollection.
    r.addClass(QStringLiteral("TOwnedCollection"), QStringLiteral("TCollection"));
}

} // namespace pascalscript
