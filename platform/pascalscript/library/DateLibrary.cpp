#include "pascalscript/Plugins.h"

namespace pascalscript {

Plugin dateUtilsPlugin()
{
    return [](Registrar&) {};
}

} // namespace pascalscript
