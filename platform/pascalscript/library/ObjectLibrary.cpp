#include "pascalscript/Engine.h"
#include "pascalscript/classes/ObjectAccess.h"

namespace pascalscript {

// TObject, the root of every class.
void registerObjectClasses(Registrar& r)
{
    ClassBuilder object = r.addClass(QStringLiteral("TObject"), QString());
    object.setCreate([] { return static_cast<void*>(new ScriptObject); });
    object.setDestroy([](void* instance) { delete static_cast<ScriptObject*>(instance); });
    object.addConstructor(QStringLiteral("constructor Create;"), [](CallContext& c) {
        ClassInfo* cls = c.classInfo();
        if (!cls->create)
            raiseException("Cannot create an object of class " + cls->name);
        c.returnValue(c.objects().wrap(cls, cls->create(), true));
    });
    // Objects that the host lent to the script are not the script's to free.
    object.addMethod(QStringLiteral("procedure Free;"), [](CallContext& c) {
        if (c.selfBox()->owned())
            c.selfBox()->destroy();
    });

}

} // namespace pascalscript
