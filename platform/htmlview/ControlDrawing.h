#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFont;
class QPainter;

namespace htmlview {

// The desktop's interface colours that printed controls use.
struct InterfaceColors {
    QColor buttonFace;
    QColor buttonShadow;
    QColor buttonHighlight;
    static InterfaceColors current();
};

// The still pictures of controls on a print canvas. A rectangle runs from its left and top
// edges up to, not including, its right and bottom ones; a monochrome canvas gets one-pixel
// black and silver edges in place of the interface colours.

// Fills the rectangle less its last row and column (in the button face when drawn as disabled,
// unless monochrome), then draws the left and top edges in the shadow colour and the right and
// bottom edges in the highlight colour, two pixels wide.
void DrawSunkenFrame(QPainter& canvas, const QRect& rect, const QColor& fill, bool disabled, bool monochrome);
// As the sunken frame with the edge colours swapped.
void DrawRaisedFrame(QPainter& canvas, const QRect& rect, const QColor& fill, bool disabled, bool monochrome);
void DrawPlainBox(QPainter& canvas, const QRect& rect, const QColor& fill);
// A one-line text box on white: a sunken frame when the editor draws a border of its own, else
// a plain box, and the text in the font, centred in height.
void DrawTextBox(QPainter& canvas, const QRect& rect, bool framed, bool monochrome, const QFont& font,
                 const QString& text);
// Writes the text with its top-left corner at (x, y), on a transparent background, clipped to clip.
void WriteText(QPainter& canvas, int x, int y, const QString& text, const QRect& clip);

} // namespace htmlview
