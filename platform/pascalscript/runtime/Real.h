#pragma once

#include <cfloat>

namespace pascalscript {

// The one representation of every float kind. Extended is the 80-bit x87 type where the
// machine has it (long double on x86-64); Single and Double values are kept rounded to
// their own precision. Elsewhere Extended is a Double.
#if LDBL_MANT_DIG == 64
using Real = long double;
#else
using Real = double;
#endif

} // namespace pascalscript
