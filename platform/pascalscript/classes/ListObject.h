#pragma once

#include "pascalscript/classes/ScriptObject.h"
#include "pascalscript/runtime/Object.h"
#include "pascalscript/runtime/RunError.h"
#include "pascalscript/runtime/Value.h"

#include <vector>

namespace pascalscript {

// TList: a list of objects.
class ListObject : public ScriptObject {
public:
    std::vector<Value> items;

    // Room for one more item; a runaway script ends in an error.
    void checkRoom() const
    {
        if (items.size() >= (size_t(16) << 20))
            throw RunError(ErrorKind::OutOfMemory);
    }

    Value& at(int64_t index)
    {
        if (index < 0 || index >= static_cast<int64_t>(items.size()))
            raiseException("List index (" + std::to_string(index) + ") out of bounds");
        return items[static_cast<size_t>(index)];
    }
    int indexOf(const Value& object) const
    {
        for (size_t k = 0; k < items.size(); ++k)
            if (items[k].h == object.h)
                return static_cast<int>(k);
        return -1;
    }
};

// TComponent: a named object that frees the components it owns.
class ComponentObject : public ScriptObject {
public:
    explicit ComponentObject(ObjectRegistry* registry)
        : registry_(registry)
    {
    }
    ~ComponentObject() override;

    ComponentObject* owner = nullptr;
    std::vector<ComponentObject*> components;
    AnsiText name;
    int64_t tag = 0;
    int64_t designInfo = 0;
    bool destroying = false; // Destroying was called

    void insert(ComponentObject* child);
    void remove(ComponentObject* child);
    void destroyComponents();

private:
    ObjectRegistry* registry_;
};

} // namespace pascalscript
