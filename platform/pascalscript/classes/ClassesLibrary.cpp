#include "pascalscript/Plugins.h"

namespace pascalscript {

Plugin classesPlugin()
{
    return [](Registrar&) {};
}

} // namespace pascalscript
