#include "pascalscript/compiler/Compiler.h"

#include "pascalscript/compiler/CompilerState.h"

namespace pascalscript {

std::vector<VisibleName> Compiler::visibleNames(int row, const std::string& qualifier)
{
    (void)row;
    (void)qualifier;
    return {};
}

} // namespace pascalscript
