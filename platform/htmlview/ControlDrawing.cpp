/*
 * Paints still pictures of form controls for printing: frames and boxes as filled rectangles, and
 * black text clipped to a box. Frame colours are read from the application palette on each call,
 * so a palette change shows at the next drawing. The monochrome path uses fixed black and silver
 * and ignores the disabled flag.
 */
#include "htmlview/ControlDrawing.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QPalette>

namespace htmlview {

namespace {

// Paints the interior first, then the top-left edges, then the bottom-right edges over them, so
// the two corners where the edges meet take the bottom-right colour. For a 100 by 20 rect at the
// origin with width 2, the fill is 99 by 19, the left edge is columns 0 and 1, the top is rows 0
// and 1, the right is columns 98 and 99, and the bottom is rows 18 and 19.
void drawFrame(QPainter& canvas, const QRect& rect, const QColor& fill, const QColor& topLeft,
               const QColor& bottomRight, int width)
{
    canvas.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1), fill);
    canvas.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), topLeft);
    canvas.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), topLeft);
    canvas.fillRect(QRect(rect.right() + 1 - width, rect.top(), width, rect.height()), bottomRight);
    canvas.fillRect(QRect(rect.left(), rect.bottom() + 1 - width, rect.width(), width), bottomRight);
}

QColor fillOf(const QColor& fill, bool disabled, bool monochrome)
{
    return disabled && !monochrome ? InterfaceColors::current().buttonFace : fill;
}

} // namespace

// The face comes from the palette's Button role, the shadow from Dark and the highlight from
// Light.
InterfaceColors InterfaceColors::current()
{
    const QPalette palette = QApplication::palette();
    return {palette.color(QPalette::Button), palette.color(QPalette::Dark), palette.color(QPalette::Light)};
}

void DrawSunkenFrame(QPainter& canvas, const QRect& rect, const QColor& fill, bool disabled, bool monochrome)
{
    if (monochrome) {
        drawFrame(canvas, rect, fill, Qt::black, QColor(192, 192, 192), 1);
        return;
    }
    const InterfaceColors colors = InterfaceColors::current();
    drawFrame(canvas, rect, fillOf(fill, disabled, monochrome), colors.buttonShadow, colors.buttonHighlight, 2);
}

void DrawRaisedFrame(QPainter& canvas, const QRect& rect, const QColor& fill, bool disabled, bool monochrome)
{
    if (monochrome) {
        drawFrame(canvas, rect, fill, Qt::black, QColor(192, 192, 192), 1);
        return;
    }
    const InterfaceColors colors = InterfaceColors::current();
    drawFrame(canvas, rect, fillOf(fill, disabled, monochrome), colors.buttonHighlight, colors.buttonShadow, 2);
}

void DrawPlainBox(QPainter& canvas, const QRect& rect, const QColor& fill)
{
    canvas.fillRect(rect, fill);
}

void DrawTextBox(QPainter& canvas, const QRect& rect, bool framed, bool monochrome, const QFont& font,
                 const QString& text)
{
    const int inset = framed ? 4 : 2;
    canvas.setFont(font);
    const int textHeight = QFontInfo(font).pixelSize();
    if (framed)
        DrawSunkenFrame(canvas, rect, Qt::white, false, monochrome);
    else
        DrawPlainBox(canvas, rect, Qt::white);
    const QRect clip(QPoint(rect.left() + inset, rect.top()),
                     QPoint(rect.left() + rect.width() - inset / 2 - 1, rect.top() + rect.height() - 1));
    // Centres the font's pixel height in the box, then lifts it one pixel: a 24-pixel box with a
    // 16-pixel font puts the top of the text 3 pixels below the box top.
    WriteText(canvas, rect.left() + inset, rect.top() + (rect.height() - textHeight) / 2 - 1, text, clip);
}

void WriteText(QPainter& canvas, int x, int y, const QString& text, const QRect& clip)
{
    canvas.save();
    canvas.setClipRect(clip, Qt::IntersectClip);
    canvas.setPen(Qt::black);
    canvas.drawText(QPoint(x, y + canvas.fontMetrics().ascent()), text);
    canvas.restore();
}

} // namespace htmlview
