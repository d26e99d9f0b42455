#pragma once

#include "pascalscript/Engine.h"

namespace pascalscript {

// Whether a script may read and write local files through the class library. A script that
// came from the network may not.
enum class LocalFiles { Allowed, Refused };

// The class library: TPersistent, TStrings, TStringList, TComponent, streams, collections.
Plugin classesPlugin(LocalFiles files = LocalFiles::Allowed);
// The date routines.
Plugin dateUtilsPlugin();

} // namespace pascalscript
