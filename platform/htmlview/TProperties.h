#pragma once

#include <QColor>
#include <QFont>
#include <optional>

namespace htmlview {

// The largest width or height in pixels of a control or a panel, whatever its tag or style asks.
constexpr int MaxControlExtent = 20000;

// Vertical alignment of a control against its text line, and the other alignment words pages use.
enum AlignmentType { ANone, ATop, AMiddle, ABaseline, ABottom, ALeft, ARight, AJustify, ASub, ASuper };

// What the style of an input, select or textarea tag says, read once the page's styles apply.
struct TProperties {
    QFont Font;
    QColor Color = Qt::black;
    // Width in pixels, or in percent with PercentWidth; 0 when the style gives none.
    int Width = 0;
    bool PercentWidth = false;
    // Height of the border box in pixels; 0 when the style gives none.
    int Height = 0;
    int BorderTop = 0;
    int BorderBottom = 0;
    // Whether any side has a visible border.
    bool HasBorder = false;
    // Invalid when the style gives no background colour.
    QColor BackgroundColor;
    std::optional<AlignmentType> VerticalAlign;
};

} // namespace htmlview
