#pragma once

#include "pascalscript/classes/ScriptObject.h"
#include "pascalscript/runtime/Object.h"
#include "pascalscript/runtime/Value.h"

#include <vector>

namespace pascalscript {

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

    // The owned component of that name, compared without regard to case; nil if none.
    ComponentObject* findComponent(const AnsiText& name) const;
    // Raises unless the name is empty or an identifier that no other component of the
    // owner has.
    void setName(const AnsiText& newName);
    void insert(ComponentObject* child);
    void remove(ComponentObject* child);
    void destroyComponents();

private:
    ObjectRegistry* registry_;
};

} // namespace pascalscript
