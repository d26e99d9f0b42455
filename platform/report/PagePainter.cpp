/*
 * Paints a prepared page onto any QPainter. Painter converts millimetres to device units from the
 * device's logical resolution, then visits each prepared item and draws it with the paintItem
 * overload for its type. Texts are clipped, kept a small gap inside their rectangle, and shrunk
 * when they do not fit. Frames, lines and shapes use square-capped, mitred pens. The painter's
 * state is saved and restored around the whole page, so the pens and brushes the items set do not
 * leak to the caller.
 */
#include "report/PagePainter.h"

#include "fonts/DesignFonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>

namespace report {

namespace {

// The space between a text's frame and its letters: 2 and 1 pixels of a 96-per-inch screen.
constexpr double gapX = 2 * 25.4 / 96;
// The gaps are in millimetres, so they are scaled like every other length.
constexpr double gapY = 1 * 25.4 / 96;
// The corner radius of round rectangles, in millimetres on both axes.
constexpr double roundRadius = 2.5;

class Painter {
public:
    // Device units per millimetre: at 600 dots per inch, 600 / 25.4 ≈ 23.6.
    explicit Painter(QPainter& painter)
        : painter_(painter)
        , scaleX_(painter.device()->logicalDpiX() / 25.4)
        , scaleY_(painter.device()->logicalDpiY() / 25.4)
    {
    }

    void paint(const PreparedPage& page)
    {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        for (const PreparedItem& item : page.items)
            std::visit([this](const auto& object) { paintItem(object); }, item);
        painter_.restore();
    }

private:
    QRectF device(const QRectF& rect) const
    {
        return {rect.x() * scaleX_, rect.y() * scaleY_, rect.width() * scaleX_, rect.height() * scaleY_};
    }
    QPointF device(QPointF point) const { return {point.x() * scaleX_, point.y() * scaleY_}; }

    QPen pen(double width, const QColor& color) const
    {
        // Pen widths are millimetres converted with the horizontal scale.
        QPen pen(color, width * scaleX_);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    QFont font(const FontSpec& spec) const
    {
        QFont font(fonts::standIn(spec.family));
        // Pixels of a 96-per-inch screen, so that text keeps its size on every device.
        font.setPointSizeF(spec.pixelSize * 72.0 / 96.0);
        font.setBold(spec.bold);
        font.setItalic(spec.italic);
        font.setUnderline(spec.underline);
        return font;
    }

    static int alignmentFlags(const TextStyle& style)
    {
        int flags = 0;
        switch (style.align) {
        case HorizontalAlignment::Left:
            flags |= Qt::AlignLeft;
            break;
        case HorizontalAlignment::Center:
            flags |= Qt::AlignHCenter;
            break;
        case HorizontalAlignment::Right:
            flags |= Qt::AlignRight;
            break;
        case HorizontalAlignment::Justify:
            flags |= Qt::AlignJustify;
            break;
        }
        switch (style.valign) {
        case VerticalAlignment::Top:
            flags |= Qt::AlignTop;
            break;
        case VerticalAlignment::Center:
            flags |= Qt::AlignVCenter;
            break;
        case VerticalAlignment::Bottom:
            flags |= Qt::AlignBottom;
            break;
        }
        return flags;
    }

    void paintItem(const PreparedText& text)
    {
        const QRectF rect = device(text.rect);
        // An empty text paints only its frame.
        if (!text.text.isEmpty()) {
            painter_.save();
            if (text.style.clip)
                painter_.setClipRect(rect, Qt::IntersectClip);
            painter_.setFont(font(text.style.font));
            painter_.setPen(text.style.font.color);
            paintText(rect.adjusted(gapX * scaleX_, gapY * scaleY_, -gapX * scaleX_, -gapY * scaleY_), text);
            painter_.restore();
        }
        // The frame is drawn after the restore, so the text's clip does not cut it and it lies
        // over the letters.
        if (text.style.frame.any())
            paintFrame(rect, text.style.frame);
    }

    // A text that its box cannot hold is not cut to the part that fits: each of its lines is
    // drawn whole, unwrapped, shrunk until the lines fit the box.
    void paintText(const QRectF& box, const PreparedText& text)
    {
        const int alignment = alignmentFlags(text.style);
        const int flags = alignment | (text.style.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        const QSizeF needed = metrics.boundingRect(box, flags, text.text).size();
        // The 0.1% tolerance keeps a text that fits only up to rounding from being shrunk.
        constexpr double tolerance = 1.001;
        if (needed.width() <= box.width() * tolerance && needed.height() <= box.height() * tolerance) {
            painter_.drawText(box, flags, text.text);
            return;
        }
        // The natural size of the text, unwrapped, measured with a null rectangle.
        const QSizeF whole = metrics.boundingRect(QRectF(), alignment, text.text).size();
        const QStringList lines = text.text.split(u'\n');
        // Example: a box 40 wide for text 50 wide gives a scale of 0.8. Height limits the scale
        // only when there are several lines; a single line that is only too tall gets scale 1 and
        // is drawn unshrunk below.
        double scale = std::min(1.0, box.width() / whole.width());
        if (lines.size() > 1)
            scale = std::min(scale, box.height() / whole.height());
        if (scale >= 1) {
            painter_.drawText(box, alignment, text.text);
            return;
        }
        // Drawn at full size in a box as much larger, then shrunk onto the real box. A single line
        // keeps the baseline it would have at full size, in line with its neighbours.
        QRectF enlarged(0, 0, box.width() / scale, box.height() / scale);
        QPointF origin = box.topLeft();
        int shrunkFlags = alignment | Qt::TextDontClip;
        if (lines.size() == 1) {
            double lineTop = box.top();
            if (text.style.valign == VerticalAlignment::Center)
                lineTop = box.center().y() - whole.height() / 2;
            else if (text.style.valign == VerticalAlignment::Bottom)
                lineTop = box.bottom() - whole.height();
            // After scaling, the baseline lies at lineTop + ascent·(1−scale) + ascent·scale, which
            // is lineTop + ascent, the same as at full size.
            origin.setY(lineTop + metrics.ascent() * (1 - scale));
            enlarged.setHeight(whole.height());
            shrunkFlags = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip;
        }
        // The translation and scaling stay in effect until the restore in paintItem, which follows
        // right after.
        painter_.translate(origin);
        painter_.scale(scale, scale);
        painter_.drawText(enlarged, shrunkFlags, text.text);
    }

    void paintFrame(const QRectF& rect, const FrameSpec& frame)
    {
        painter_.setPen(pen(frame.width, frame.color));
        if (frame.left)
            painter_.drawLine(rect.topLeft(), rect.bottomLeft());
        if (frame.top)
            painter_.drawLine(rect.topLeft(), rect.topRight());
        if (frame.right)
            painter_.drawLine(rect.topRight(), rect.bottomRight());
        if (frame.bottom)
            painter_.drawLine(rect.bottomLeft(), rect.bottomRight());
    }

    void paintItem(const PreparedLine& line)
    {
        painter_.setPen(pen(line.width, line.color));
        painter_.drawLine(device(line.line.p1()), device(line.line.p2()));
    }

    void paintItem(const PreparedShape& shape)
    {
        // A line width of zero or less draws no outline, and an invalid fill draws no inside.
        painter_.setPen(shape.lineWidth > 0 ? pen(shape.lineWidth, shape.color) : QPen(Qt::NoPen));
        painter_.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
        const QRectF rect = device(shape.rect);
        switch (shape.kind) {
        case ShapeKind::Rectangle:
            painter_.drawRect(rect);
            break;
        case ShapeKind::RoundRectangle:
            painter_.drawRoundedRect(rect, roundRadius * scaleX_, roundRadius * scaleY_);
            break;
        case ShapeKind::Ellipse:
            painter_.drawEllipse(rect);
            break;
        }
        // The brush is cleared afterwards so that later shapes and lines are not filled with this
        // one's colour.
        painter_.setBrush(Qt::NoBrush);
    }

    void paintItem(const PreparedPicture& picture)
    {
        QRectF target = device(picture.rect);
        if (picture.image.isNull() || target.isEmpty())
            return;
        // The image is fitted inside the target rectangle and centred in it.
        if (picture.keepAspect) {
            const QSizeF fitted = QSizeF(picture.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        }
        painter_.drawImage(target, picture.image);
    }

    QPainter& painter_;
    double scaleX_;
    double scaleY_;
};

} // namespace

QPageLayout pageLayout(const PreparedPage& page)
{
    // The page's own size in millimetres with no margins, since item positions already include the
    // margins.
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF());
}

void paintPage(QPainter& painter, const PreparedPage& page)
{
    Painter(painter).paint(page);
}

} // namespace report
