#pragma once

#include "pascalscript/Engine.h"

class QWidget;

namespace pascalscript {

// The control classes: TControl, TWinControl, TGraphicControl, TCustomControl over Qt
// widgets, and TFont with the colour and font-style types. Declared after the plug-ins that
// may name them, as the controls plug-in comes last.
Plugin controlsPlugin();

// A widget as a script value of class TWinControl; nil for nil. The widget stays the host's.
Value controlValue(CallContext& context, QWidget* widget);

} // namespace pascalscript
