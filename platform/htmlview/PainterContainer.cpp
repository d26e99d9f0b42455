/*
 * Implements litehtml's document container over a QPainter. Fonts are heap-allocated FontHandles
 * whose address litehtml holds as the font handle until delete_font frees it. Every drawing call
 * takes the painter from the hdc via fromHdc and, through a ClipScope, applies for its duration
 * all clips pushed by set_clip and not yet removed by del_clip. Tags become elements through
 * elementFactory_, get_image_size reports zero for every image, and the media features and client
 * rect come from clientSize_.
 */
#include "htmlview/PainterContainer.h"

#include "fonts/DesignFonts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QStringList>
#include <cmath>
#include <limits>

namespace htmlview {

namespace {

// Fonts beyond this size add nothing readable and cost a lot to draw.
constexpr int maxFontPixelSize = 1000;

// The metrics are kept with the font, so text width and ascent lookups need no new QFontMetrics.
struct FontHandle {
    QFont font;
    QFontMetrics metrics;
};

const FontHandle& handleOf(litehtml::uint_ptr hFont)
{
    // hFont must be a value returned by create_font and not yet passed to delete_font.
    return *reinterpret_cast<const FontHandle*>(hFont);
}

QStringList familiesOf(const char* faceName)
{
    QStringList families;
    // Example: "'Times New Roman', serif" gives "Times New Roman" and "serif", each passed through
    // fonts::standIn. Quotes are removed only when both ends match.
    for (QString family : QString::fromUtf8(faceName).split(u',', Qt::SkipEmptyParts)) {
        family = family.trimmed();
        if (family.size() >= 2 && (family.front() == u'"' || family.front() == u'\'') &&
            family.back() == family.front())
            family = family.mid(1, family.size() - 2).trimmed();
        if (!family.isEmpty())
            families << fonts::standIn(family);
    }
    return families;
}

QFont::StyleHint styleHintOf(const QStringList& families)
{
    // The first generic family in the list sets the hint, so Qt falls back to a font of that kind
    // when the named families are missing.
    for (const QString& family : families) {
        if (family.compare(u"monospace", Qt::CaseInsensitive) == 0)
            return QFont::Monospace;
        if (family.compare(u"sans-serif", Qt::CaseInsensitive) == 0)
            return QFont::SansSerif;
        if (family.compare(u"serif", Qt::CaseInsensitive) == 0)
            return QFont::Serif;
    }
    return QFont::AnyStyle;
}

QColor colorOf(const litehtml::web_color& color)
{
    return QColor(color.red, color.green, color.blue, color.alpha);
}

// The two tones of a three-dimensional border side.
QColor shaded(const QColor& color, bool dark)
{
    return dark ? color.darker(160) : color.lighter(140);
}

QColor sideColor(const litehtml::border& border, bool topOrLeft)
{
    const QColor color = colorOf(border.color);
    // Inset and groove darken the top and left sides and lighten the others; outset and ridge do
    // the reverse.
    switch (border.style) {
    case litehtml::border_style_inset:
    case litehtml::border_style_groove:
        return shaded(color, topOrLeft);
    case litehtml::border_style_outset:
    case litehtml::border_style_ridge:
        return shaded(color, !topOrLeft);
    default:
        return color;
    }
}

bool visible(const litehtml::border& border)
{
    // A side with no width, a none or hidden style, or a fully transparent colour is not drawn.
    return border.width > 0 && border.style != litehtml::border_style_none &&
           border.style != litehtml::border_style_hidden && border.color.alpha > 0;
}

void drawSide(QPainter& painter, const litehtml::border& border, bool topOrLeft, const QPolygon& area, QLine centre)
{
    const QColor color = sideColor(border, topOrLeft);
    // Dotted and dashed sides stroke a pen along the side's centre line instead of filling its
    // trapezoid; FlatCap keeps the dashes within the side's length.
    if (border.style == litehtml::border_style_dotted || border.style == litehtml::border_style_dashed) {
        QPen pen(color, border.width);
        pen.setStyle(border.style == litehtml::border_style_dotted ? Qt::DotLine : Qt::DashLine);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(centre);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(area);
}

} // namespace

class PainterContainer::ClipScope {
public:
    ClipScope(QPainter& painter, const std::vector<Clip>& clips)
        : painter_(painter)
    {
        painter_.save();
        for (const Clip& clip : clips) {
            // On an axis where the clip is not valid, the rectangle spans plus and minus
            // unbounded, so only the other axis clips.
            constexpr int unbounded = 1 << 28;
            QRect rect = boundedRect(clip.box);
            if (!clip.validX)
                rect.setLeft(-unbounded), rect.setRight(unbounded);
            if (!clip.validY)
                rect.setTop(-unbounded), rect.setBottom(unbounded);
            // IntersectClip narrows the clip set so far, so nested clips combine; the restore in
            // the destructor undoes them and all other painter state after each call.
            painter_.setClipRect(rect, Qt::IntersectClip);
        }
    }
    ~ClipScope() { painter_.restore(); }

private:
    QPainter& painter_;
};

const QFont& PainterContainer::fontOf(litehtml::uint_ptr hFont)
{
    return handleOf(hFont).font;
}

litehtml::uint_ptr PainterContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                                 litehtml::font_style italic, unsigned int decoration,
                                                 litehtml::font_metrics* fm)
{
    QFont font;
    QStringList families = familiesOf(faceName);
    // A face list that yields no family falls back to defaultFontName_.
    if (families.isEmpty())
        families << QString::fromUtf8(defaultFontName_);
    font.setFamilies(families);
    font.setStyleHint(styleHintOf(families));
    // The size is clamped to 1..maxFontPixelSize pixels and the weight to the CSS range 100..900.
    font.setPixelSize(qBound(1, size, maxFontPixelSize));
    font.setWeight(static_cast<QFont::Weight>(qBound(100, weight, 900)));
    font.setItalic(italic == litehtml::fontStyleItalic);
    font.setUnderline(decoration & litehtml::font_decoration_underline);
    font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
    font.setOverline(decoration & litehtml::font_decoration_overline);
    // Owned by litehtml through the returned handle, and freed only by delete_font.
    auto* handle = new FontHandle{font, QFontMetrics(font)};
    if (fm) {
        // fm may be null; the font is then made without reporting metrics.
        fm->ascent = handle->metrics.ascent();
        // Rounded up: descenders of some fonts reach below the rounded descent, and a line's box
        // must hold its letters whole, or a page break would cut them.
        fm->descent = int(std::ceil(QFontMetricsF(font).descent()));
        fm->height = fm->ascent + fm->descent;
        fm->x_height = handle->metrics.xHeight();
        // Spaces must be drawn when a decoration line is on, so that the line runs on under them.
        fm->draw_spaces = font.underline() || font.strikeOut() || font.overline();
    }
    return reinterpret_cast<litehtml::uint_ptr>(handle);
}

void PainterContainer::delete_font(litehtml::uint_ptr hFont)
{
    delete reinterpret_cast<FontHandle*>(hFont);
}

int PainterContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont)
{
    return handleOf(hFont).metrics.horizontalAdvance(QString::fromUtf8(text));
}

void PainterContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                                 litehtml::web_color color, const litehtml::position& pos)
{
    QPainter& painter = *fromHdc(hdc).painter;
    const ClipScope clip(painter, clips_);
    const FontHandle& handle = handleOf(hFont);
    painter.setFont(handle.font);
    painter.setPen(colorOf(color));
    const QRect box = boundedRect(pos);
    // pos gives the top of the text box while drawText takes the baseline, hence the added ascent.
    painter.drawText(QPoint(box.x(), box.y() + handle.metrics.ascent()), QString::fromUtf8(text));
}

int PainterContainer::pt_to_px(int pt) const
{
    // Rounds half up for positive values: 12 pt gives (1152 + 36) / 72 = 16 px. The 64-bit product
    // and the clamp keep a large pt from overflowing int.
    return static_cast<int>(std::clamp<qint64>((qint64(pt) * 96 + 36) / 72, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

int PainterContainer::get_default_font_size() const
{
    return 16; // 12 points on a 96 dpi page
}

void PainterContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker)
{
    QPainter& painter = *fromHdc(hdc).painter;
    const ClipScope clip(painter, clips_);
    const QRect box = boundedRect(marker.pos);
    const QColor color = colorOf(marker.color);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        painter.setPen(color);
        painter.setBrush(Qt::NoBrush);
        // The circle is shrunk by one pixel so its outline stays inside the marker box.
        painter.drawEllipse(box.adjusted(0, 0, -1, -1));
        break;
    case litehtml::list_style_type_disc:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(box);
        break;
    case litehtml::list_style_type_square:
        painter.fillRect(box, color);
        break;
    // Other marker types draw nothing here.
    default:
        break;
    }
}

void PainterContainer::get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz)
{
    // Every image reports a zero size.
    sz.width = 0;
    sz.height = 0;
}

void PainterContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg)
{
    // A fully transparent background draws nothing.
    if (bg.color.alpha == 0)
        return;
    QPainter& painter = *fromHdc(hdc).painter;
    const ClipScope clip(painter, clips_);
    const litehtml::border_radiuses& radius = bg.border_radius;
    // The largest horizontal radius rounds all four corners of the border box; the colour still
    // fills the clip box, cut by that rounded path.
    const int corner = std::max({radius.top_left_x, radius.top_right_x, radius.bottom_left_x, radius.bottom_right_x});
    if (corner <= 0) {
        painter.fillRect(boundedRect(bg.clip_box), colorOf(bg.color));
        return;
    }
    QPainterPath path;
    path.addRoundedRect(boundedRect(bg.border_box), corner, corner);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(path, Qt::IntersectClip);
    painter.fillRect(boundedRect(bg.clip_box), colorOf(bg.color));
}

void PainterContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                    const litehtml::position& draw_pos, bool)
{
    QPainter& painter = *fromHdc(hdc).painter;
    const ClipScope clip(painter, clips_);
    const QRect box = boundedRect(draw_pos);
    const int left = box.left();
    const int top = box.top();
    // right and bottom are the exclusive edges (left + width), unlike QRect::right().
    const int right = box.left() + box.width();
    const int bottom = box.top() + box.height();
    const int lw = boundedCoordinate(std::max(borders.left.width, 0));
    const int tw = boundedCoordinate(std::max(borders.top.width, 0));
    const int rw = boundedCoordinate(std::max(borders.right.width, 0));
    const int bw = boundedCoordinate(std::max(borders.bottom.width, 0));
    // Each side is a trapezoid, so that two sides of different colours meet on the diagonal.
    if (visible(borders.top))
        drawSide(painter, borders.top, true,
                 QPolygon({QPoint(left, top), QPoint(right, top), QPoint(right - rw, top + tw),
                           QPoint(left + lw, top + tw)}),
                 QLine(left, top + tw / 2, right, top + tw / 2));
    if (visible(borders.bottom))
        drawSide(painter, borders.bottom, false,
                 QPolygon({QPoint(left, bottom), QPoint(right, bottom), QPoint(right - rw, bottom - bw),
                           QPoint(left + lw, bottom - bw)}),
                 QLine(left, bottom - (bw + 1) / 2, right, bottom - (bw + 1) / 2));
    if (visible(borders.left))
        drawSide(painter, borders.left, true,
                 QPolygon({QPoint(left, top), QPoint(left + lw, top + tw), QPoint(left + lw, bottom - bw),
                           QPoint(left, bottom)}),
                 QLine(left + lw / 2, top, left + lw / 2, bottom));
    if (visible(borders.right))
        drawSide(painter, borders.right, false,
                 QPolygon({QPoint(right, top), QPoint(right - rw, top + tw), QPoint(right - rw, bottom - bw),
                           QPoint(right, bottom)}),
                 QLine(right - (rw + 1) / 2, top, right - (rw + 1) / 2, bottom));
}

void PainterContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    QString value = QString::fromStdString(text);
    switch (tt) {
    case litehtml::text_transform_uppercase:
        value = value.toUpper();
        break;
    case litehtml::text_transform_lowercase:
        value = value.toLower();
        break;
    case litehtml::text_transform_capitalize:
        // Capitalize raises only the first character of the text it is given.
        if (!value.isEmpty())
            value = value.left(1).toUpper() + value.mid(1);
        break;
    default:
        // With no transform, the text is left untouched.
        return;
    }
    text = value.toStdString();
}

void PainterContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x,
                                bool valid_y)
{
    // Corner radii are ignored; clips are plain rectangles kept in push order for ClipScope.
    clips_.push_back({pos, valid_x, valid_y});
}

void PainterContainer::del_clip()
{
    // A del_clip with no clip left does nothing.
    if (!clips_.empty())
        clips_.pop_back();
}

void PainterContainer::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, clientSize_.width(), clientSize_.height());
}

std::shared_ptr<litehtml::element> PainterContainer::create_element(const litehtml::tchar_t* tag_name,
                                                                    const litehtml::string_map& attributes,
                                                                    const std::shared_ptr<litehtml::document>& doc)
{
    if (!elementFactory_)
        return nullptr;
    return elementFactory_(QString::fromUtf8(tag_name), attributes, doc);
}

void PainterContainer::get_media_features(litehtml::media_features& media) const
{
    // The page is described as a 96 dpi colour screen the size of the client area, with 8 bits per
    // colour component.
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = clientSize_.width();
    media.height = media.device_height = clientSize_.height();
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void PainterContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    // Language and culture are fixed to Italian whatever the page says.
    language = "it";
    culture = "it-IT";
}

} // namespace htmlview
