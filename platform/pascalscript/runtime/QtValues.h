#pragma once

#include "pascalscript/runtime/Value.h"

#include <QVariant>

namespace pascalscript {

// Values between scripts and the host's QVariants: null is Null, texts are UTF-8 strings,
// day-count date-times are TDateTime values.
Value valueFromQVariant(const QVariant& value);
QVariant qvariantFromValue(const Value& value);

} // namespace pascalscript
