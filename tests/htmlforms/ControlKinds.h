#pragma once

#include <QString>

namespace htmlview {
class TFormControlObj;
}

// A short name of a control object's class: edit, browse, button, radio, checkbox, date, combo,
// listbox, textarea, hidden or image.
QString kindOf(htmlview::TFormControlObj* control);
