/*
 * Resolves class lookups and keeps a single box for each native object handed to scripts. Each
 * ClassInfo lookup walks from the class up its parents, so the most derived match wins.
 * ObjectRegistry maps an instance address to its box: wrapping the same live instance again shares
 * that box. A box takes itself out of the map when it destroys or drops its object. invalidate
 * cuts a box off from an object that is already gone.
 */
#include "pascalscript/runtime/Object.h"

namespace pascalscript {

bool ClassInfo::inheritsFrom(const ClassInfo* other) const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        if (c == other)
            return true;
    return false;
}

const PropertyInfo* ClassInfo::findProperty(const std::string& propertyKey) const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const PropertyInfo& p : c->properties)
            if (p.key == propertyKey)
                return &p;
    return nullptr;
}

const PropertyInfo* ClassInfo::defaultProperty() const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const PropertyInfo& p : c->properties)
            if (p.isDefault)
                return &p;
    return nullptr;
}

const MethodInfo* ClassInfo::findMethod(const std::string& methodKey) const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const auto& m : c->methods)
            if (m->key == methodKey)
                return m.get();
    return nullptr;
}

const std::function<void(void*)>* ClassInfo::findDestroy() const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        if (c->destroy)
            return &c->destroy;
    return nullptr;
}

const std::function<void*()>* ClassInfo::findCreate() const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        if (c->create)
            return &c->create;
    return nullptr;
}

void* ObjectBox::instance() const
{
    // A guarded box reports no instance once its guard tests false.
    if (guarded_ && !guard_)
        return nullptr;
    return instance_;
}

int32_t ObjectBox::number() const
{
    if (number_ != 0)
        return number_;
    // Without a given number, the box address cut to 32 bits is used. Zero becomes 1, because
    // fromNumber reads 0 as nil.
    const auto address = static_cast<int32_t>(reinterpret_cast<uintptr_t>(this));
    return address != 0 ? address : 1;
}

Value ObjectBox::fromNumber(ClassInfo* cls, int32_t number)
{
    if (number == 0)
        return Value::shared(BaseType::Class, nullptr);
    // This box has no registry or instance; it only carries a class and a number.
    auto* box = new ObjectBox;
    box->class_ = cls;
    box->number_ = number;
    return Value::shared(BaseType::Class, box);
}

void ObjectBox::destroy()
{
    void* object = instance();
    if (!object)
        return;
    // The instance is unregistered and cleared before the destroyer runs, so a second destroy or
    // the destructor finds nothing to destroy.
    forget();
    instance_ = nullptr;
    guarded_ = false;
    if (const auto* destroyer = class_->findDestroy())
        (*destroyer)(object);
}

ObjectBox::~ObjectBox()
{
    if (owned_)
        destroy();
    else
        forget();
}

void ObjectBox::forget()
{
    if (!registry_ || !instance_)
        return;
    auto found = registry_->boxes_.find(instance_);
    // The entry is erased only if it still names this box. wrap may have put a newer box for the
    // same address in its place.
    if (found != registry_->boxes_.end() && found->second == this)
        registry_->boxes_.erase(found);
}

ObjectRegistry::~ObjectRegistry()
{
    // Detaching the boxes keeps those that outlive the registry from touching its map in forget.
    for (auto& [instance, box] : boxes_)
        box->registry_ = nullptr;
}

Value ObjectRegistry::wrap(ClassInfo* cls, void* instance, bool owned, QObject* guard)
{
    if (!instance)
        return Value::shared(BaseType::Class, nullptr);
    auto found = boxes_.find(instance);
    // A stale box for the address, whose object is gone, is not reused; the new box below replaces
    // its entry.
    if (found != boxes_.end() && found->second->instance()) {
        ObjectBox* box = found->second;
        retain(box);
        return Value::shared(BaseType::Class, box);
    }
    auto* box = new ObjectBox;
    box->registry_ = this;
    box->class_ = cls;
    box->instance_ = instance;
    box->owned_ = owned;
    if (guard) {
        box->guard_ = guard;
        box->guarded_ = true;
    }
    boxes_[instance] = box;
    return Value::shared(BaseType::Class, box);
}

void ObjectRegistry::invalidate(void* instance)
{
    auto found = boxes_.find(instance);
    if (found == boxes_.end())
        return;
    // The box stays alive for the values holding it but has no object and no ownership, so its
    // destructor destroys nothing.
    found->second->instance_ = nullptr;
    found->second->owned_ = false;
    boxes_.erase(found);
}

} // namespace pascalscript
