#pragma once

#include "htmlview/ControlPlace.h"

namespace htmlview {
class AttributeList;
class TFormControlObj;
class ThtDocument;
struct TProperties;
} // namespace htmlview

// The factory of the page's form controls, installed in the viewer in place of its own: makes
// the control object of an input, select or textarea tag and places it on the page.
//
// select: a list box with multiple or a size above 1, else a drop-down. input, by its type
// lower-cased: text, password, file and any unknown type (or none) a text edit; submit, reset
// and button a button; radio, checkbox, datetime their controls; hidden and image the viewer's
// own. Any other tag: a text area. A file input places its edit and, beside it, the viewer's
// Browse button; its id names the edit; it never shows a preset value.
htmlview::TFormControlObj* AddFormControl(htmlview::TElemSymb Which, htmlview::ThtDocument* AMasterList,
                                          const htmlview::AttributeList& L, htmlview::ControlPlace& Place,
                                          const htmlview::TProperties& Prop);
