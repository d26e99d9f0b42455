#pragma once

class QPainter;
class QRect;

namespace htmlview {
class AttributeList;
class ObjectPanel;
class THtmlViewer;
} // namespace htmlview

// Object tags of type "label" (exactly that word): the panel of the tag holds a label control over
// its whole area, wrapped in a TLabelObj that the viewer's named objects take under the tag's ID,
// so the page script sees it; without an ID the label is only shown and printed. Other object
// tags are left to the viewer. Raises the conversion error of an Angle that is not an integer and
// the error of a name that is not an identifier.
void AddLabelTag(htmlview::THtmlViewer& viewer, htmlview::ObjectPanel* panel, const htmlview::AttributeList& attributes,
                 bool& wantPanel);

// Paints the label of a label panel onto the print canvas at the panel's place, as text in the
// printer's resolution, laid out as on the screen; other panels print nothing.
void PrintLabelPanel(htmlview::ObjectPanel* panel, QPainter& canvas, const QRect& rect);
