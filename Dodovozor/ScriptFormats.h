#pragma once

#include "pascalscript/runtime/Locale.h"

// The program's formats as scripts see them: the process-wide date and time formats with
// Italian day and month names, and the numbers of the program's locale.
pascalscript::Locale ProgramScriptLocale();
