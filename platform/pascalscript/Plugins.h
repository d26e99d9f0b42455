#pragma once

#include "pascalscript/Engine.h"

namespace pascalscript {

// The class library: TObject, TPersistent, TStrings, TStringList, TList, streams.
Plugin classesPlugin();
// The date routines.
Plugin dateUtilsPlugin();

} // namespace pascalscript
