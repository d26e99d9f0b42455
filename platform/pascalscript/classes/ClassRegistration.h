#pragma once

#include "pascalscript/Engine.h"

namespace pascalscript {

// Parts of the class library, each in its own file.
void registerCollections(Registrar& r);
void registerBits(Registrar& r);
void registerParser(Registrar& r);

} // namespace pascalscript
