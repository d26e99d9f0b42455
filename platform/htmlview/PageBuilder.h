#pragma once

#include "htmlview/ControlPlace.h"

#include <litehtml/litehtml.h>

#include <functional>

namespace htmlview {

class ObjectElement;
class ScriptElement;
class ThtDocument;

// What the viewer does with the tags the builder meets.
struct PageBuilderHooks {
    FormControlFactory makeControls;
    std::function<void(ObjectElement&)> objectTag;
    std::function<void(ScriptElement&)> scriptTag;
};

// Walks the parsed page in page order and builds its forms and form controls (handing selects
// their options and text areas their text), its object tags and its script tags. Controls join
// the form of the enclosing form tag; a form tag that the parser emptied (as inside a table,
// where its controls end up beside it) stays the current form until the next form tag.
void BuildPage(const litehtml::element::ptr& root, ThtDocument& document, const PageBuilderHooks& hooks);

} // namespace htmlview
