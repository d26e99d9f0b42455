#pragma once

class QWidget;

// The mouse wheel over the editor scrolls the page, unless the editor has the focus: a value
// changes only in the control the user chose. The editor no longer takes the focus by the wheel.
void ScrollPageUnlessFocused(QWidget* editor);
