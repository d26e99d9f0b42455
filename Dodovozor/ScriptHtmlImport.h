#pragma once

#include "pascalscript/Engine.h"

#include <QString>

namespace htmlview {
class TIDObject;
}

// What scripts know of the page's objects. The script class of a named object is the name of
// its C++ class without namespace; its script value boxes the TIDObject pointer, so that
// members cast it back from there.

// The types the custom plug-in declares at every compile.
void DeclareHtmlTypes(pascalscript::Registrar& r);

// The viewer's and the form's classes with the members scripts may use, each member reaching
// the object it is called on. Declared after the data-set plug-in and before the controls
// plug-in, so members of types only that one declares are dropped.
void DeclareHtmlClasses(pascalscript::Registrar& r);

// The class name of the object as scripts name it ("TFormControlObj").
QString ScriptClassName(const htmlview::TIDObject& object);
