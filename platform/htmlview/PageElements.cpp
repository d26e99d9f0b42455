/*
 * Element classes that litehtml lays out as replaced boxes. ReplacedElement sizes its box from
 * contentSize and gives controls their CSS properties. ControlElement holds one tag's
 * ControlPlace, lays its controls side by side, moves their editors, and draws the controls itself
 * only when printing. ObjectElement takes its size from a panel widget. ScriptElement collects its
 * text. Layout fills each control element's slots, so placeEditors and draw must run after it.
 */
#include "htmlview/PageElements.h"

#include "htmlview/PainterContainer.h"
#include "htmlview/TFormControlObj.h"
#include "htmlview/ViewerControls.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace htmlview {

namespace {

// Reads the attributes that html_tag keeps to itself.
struct AttributeAccess : litehtml::html_tag {
    // Deriving from html_tag lets this class name the protected m_attrs; the member pointer it
    // forms works on any html_tag.
    static const litehtml::string_map& of(const litehtml::html_tag& tag) { return tag.*(&AttributeAccess::m_attrs); }
};

int boundedPixels(double value)
{
    // Clamps before converting, so negative lengths give 0 and huge ones give MaxControlExtent
    // instead of overflowing int.
    return static_cast<int>(std::clamp(value, 0.0, double(MaxControlExtent)));
}

std::optional<AlignmentType> alignmentOf(const char* text)
{
    if (!text)
        return std::nullopt;
    // Case and surrounding blanks are ignored, and text-top and text-bottom fold into top and
    // bottom. Any other word gives no alignment.
    const QString word = QString::fromUtf8(text).trimmed().toLower();
    if (word == u"top" || word == u"text-top")
        return ATop;
    if (word == u"middle")
        return AMiddle;
    if (word == u"baseline")
        return ABaseline;
    if (word == u"bottom" || word == u"text-bottom")
        return ABottom;
    if (word == u"sub")
        return ASub;
    if (word == u"super")
        return ASuper;
    return std::nullopt;
}

bool visibleBorder(const litehtml::css_border& border, int width)
{
    return width > 0 && border.style != litehtml::border_style_none && border.style != litehtml::border_style_hidden;
}

} // namespace

AttributeList attributesOf(const litehtml::element& element)
{
    AttributeList list;
    // Text nodes and other non-tag elements give an empty list.
    if (const auto* tag = dynamic_cast<const litehtml::html_tag*>(&element))
        for (const auto& [name, value] : AttributeAccess::of(*tag))
            list.add(QString::fromStdString(name), QString::fromStdString(value));
    return list;
}

bool isShown(const litehtml::element& element)
{
    // An element is shown only when it and every one of its ancestors are visible.
    for (const litehtml::element* el = &element; el; el = el->parent().get())
        if (!el->is_visible())
            return false;
    return true;
}

QRect pageRectOf(const litehtml::element& element)
{
    return boundedRect(element.get_placement());
}

int ReplacedElement::render(int x, int y, int max_width, bool)
{
    // Sizes the content from the width left after margins, borders and padding. Positions are
    // summed in 64 bits and bounded back, and the outer width is returned. With max_width 300 and
    // 20 pixels of content margins, contentSize gets 280.
    calc_outlines(max_width);
    m_pos.move_to(x, y);
    const QSize size = contentSize(boundedCoordinate(qint64(max_width) - content_margins_width()));
    m_pos.width = size.width();
    m_pos.height = size.height();
    calc_auto_margins(max_width);
    m_pos.x = boundedCoordinate(qint64(m_pos.x) + content_margins_left());
    m_pos.y = boundedCoordinate(qint64(m_pos.y) + content_margins_top());
    return boundedCoordinate(qint64(m_pos.width) + content_margins_width());
}

void ReplacedElement::get_content_size(litehtml::size& sz, int max_width)
{
    const QSize size = contentSize(max_width);
    sz.width = size.width();
    sz.height = size.height();
}

AttributeList ReplacedElement::attributes() const
{
    return attributesOf(*this);
}

ControlElement::ControlElement(const std::shared_ptr<litehtml::document>& doc, TElemSymb which)
    : ReplacedElement(doc)
    , which_(which)
{
}

TProperties ReplacedElement::properties()
{
    TProperties prop;
    const auto doc = get_document();
    prop.Font = PainterContainer::fontOf(get_font());
    const litehtml::web_color color = get_color("color", true, litehtml::web_color(0, 0, 0));
    prop.Color = QColor(color.red, color.green, color.blue);
    // A percentage width keeps the percent number itself, so 50% gives Width 50 with PercentWidth
    // set. Other units become pixels at the element's font size, so 2em at 16 pixels gives 32.
    // Percentage heights leave Height unset.
    if (!m_css_width.is_predefined()) {
        prop.PercentWidth = m_css_width.units() == litehtml::css_units_percentage;
        prop.Width = prop.PercentWidth ? boundedPixels(m_css_width.val())
                                       : boundedPixels(doc->cvt_units(m_css_width, m_font_size));
    }
    if (!m_css_height.is_predefined() && m_css_height.units() != litehtml::css_units_percentage)
        prop.Height = boundedPixels(doc->cvt_units(m_css_height, m_font_size));
    const std::pair<const litehtml::css_border&, int> sides[] = {
        {m_css_borders.left, m_borders.left},
        {m_css_borders.right, m_borders.right},
        {m_css_borders.top, m_borders.top},
        {m_css_borders.bottom, m_borders.bottom},
    };
    // HasBorder counts any visible side, but only the top and bottom widths are passed on.
    for (const auto& [border, width] : sides)
        prop.HasBorder = prop.HasBorder || visibleBorder(border, width);
    prop.BorderTop = visibleBorder(m_css_borders.top, m_borders.top) ? boundedPixels(m_borders.top) : 0;
    prop.BorderBottom = visibleBorder(m_css_borders.bottom, m_borders.bottom) ? boundedPixels(m_borders.bottom) : 0;
    if (m_bg.m_color.alpha > 0)
        prop.BackgroundColor = QColor(m_bg.m_color.red, m_bg.m_color.green, m_bg.m_color.blue);
    prop.VerticalAlign = alignmentOf(get_style_property("vertical-align", false, nullptr));
    return prop;
}

void ControlElement::setPlace(const ControlPlace& place)
{
    place_ = place;
    if (place_.empty())
        hideBox();
}

QString ControlElement::text()
{
    litehtml::tstring text;
    get_text(text);
    return QString::fromStdString(text);
}

std::vector<litehtml::element::ptr> ControlElement::options() const
{
    std::vector<litehtml::element::ptr> found;
    // Walks the children depth first in page order and descends only into optgroups; options
    // nested in any other element are not found.
    std::vector<litehtml::element::ptr> pending(m_children.rbegin(), m_children.rend());
    while (!pending.empty()) {
        const litehtml::element::ptr el = pending.back();
        pending.pop_back();
        const char* tag = el->get_tagName();
        if (tag && std::string_view(tag) == "option") {
            found.push_back(el);
        } else if (tag && std::string_view(tag) == "optgroup") {
            for (size_t i = el->get_children_count(); i-- > 0;)
                pending.push_back(el->get_child(int(i)));
        }
    }
    return found;
}

void ControlElement::dropChildren()
{
    m_children.clear();
}

QSize ControlElement::contentSize(int availableWidth)
{
    // Slots are rebuilt on every measurement, so they follow the latest layout. A place with an
    // image measures as the image alone.
    slots_.clear();
    if (place_.Image)
        return QSize(std::clamp(place_.Image->Width(), 0, MaxControlExtent),
                     std::clamp(place_.Image->Height(), 0, MaxControlExtent));
    constexpr int gap = 4; // between a file input's edit and its Browse button
    int x = 0;
    int height = 0;
    for (TFormControlObj* control : place_.FormControls) {
        int width = control->Width();
        // A percent width takes FWidth percent of the available width plus the content margins,
        // kept to at least 10 and at most the available width. FWidth 50 with 280 available and 20
        // of margins gives 150; with only 5 available it gives 10.
        if (control->PercentWidth) {
            const qint64 percentOf = qint64(availableWidth) + content_margins_width();
            width = int(std::max<qint64>(10, std::min<qint64>(control->FWidth * percentOf / 100, availableWidth)));
        }
        width = std::clamp(width, 0, MaxControlExtent);
        const int controlHeight = std::clamp(control->Height(), 0, MaxControlExtent);
        if (!slots_.empty())
            x += gap;
        slots_.emplace_back(x, 0, width, controlHeight);
        x += width;
        height = std::max(height, controlHeight);
    }
    // Each control is centred in the height of the tallest one: heights 20 and 30 put the first
    // control 5 pixels down.
    for (QRect& slot : slots_)
        slot.moveTop((height - slot.height()) / 2);
    return QSize(x, height);
}

void ControlElement::placeEditors()
{
    // An editor is shown only when the element is shown, the control wants to be shown, and the
    // last layout gave it a slot.
    const bool shown = isShown(*this);
    const QRect box = pageRectOf(*this);
    if (place_.Image)
        place_.Image->YValue = box.y();
    for (size_t i = 0; i < place_.FormControls.size(); ++i) {
        TFormControlObj* control = place_.FormControls[i];
        control->YValue = box.y();
        QWidget* editor = control->TheControl();
        if (!editor)
            continue;
        if (shown && control->ShowIt() && i < slots_.size()) {
            editor->setGeometry(slots_[i].translated(box.topLeft()));
            editor->show();
        } else {
            editor->hide();
        }
    }
}

litehtml::vertical_align ControlElement::get_vertical_align() const
{
    if (place_.FormControls.empty())
        return html_tag::get_vertical_align();
    // The first control's FormAlign decides. ABottom and any value not listed fall through to
    // text-bottom.
    switch (place_.FormControls.front()->FormAlign) {
    case ATop:
        return litehtml::va_text_top;
    case AMiddle:
        return litehtml::va_middle;
    case ABaseline:
        return litehtml::va_baseline;
    case ASub:
        return litehtml::va_sub;
    case ASuper:
        return litehtml::va_super;
    default:
        return litehtml::va_text_bottom;
    }
}

TImageFormControlObj* ControlElement::imageAt(const QPoint& pagePos, QPoint& inside) const
{
    if (!place_.Image || !isShown(*this))
        return nullptr;
    const QRect box = pageRectOf(*this);
    if (!box.contains(pagePos))
        return nullptr;
    // inside gets the point's offset from the top-left of the box.
    inside = pagePos - box.topLeft();
    return place_.Image;
}

void ControlElement::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip)
{
    // The tag's own background and borders are drawn first. The image is painted both on screen
    // and in print, but the controls only when printing, because on screen placeEditors shows
    // their editors.
    html_tag::draw(hdc, x, y, clip);
    const QRect box = boundedRect(m_pos, x, y);
    if (!box.intersects(boundedRect(*clip)))
        return;
    const DrawContext& context = fromHdc(hdc);
    QPainter& painter = *context.painter;
    if (place_.Image) {
        painter.save();
        place_.Image->DrawImage(painter, box);
        painter.restore();
    }
    if (!context.printing)
        return;
    for (size_t i = 0; i < place_.FormControls.size() && i < slots_.size(); ++i) {
        TFormControlObj* control = place_.FormControls[i];
        if (!control->ShowIt())
            continue;
        const QRect slot = slots_[i].translated(box.topLeft());
        if (QWidget* editor = control->TheControl())
            editor->resize(slot.size()); // percent widths follow the printed page
        // Any painter change a control makes is undone before the next control draws.
        painter.save();
        control->Draw(painter, slot.x(), slot.y());
        painter.restore();
    }
}

AttributeList ObjectElement::params() const
{
    AttributeList params;
    // Only direct param children count; a missing name or value gives an empty string.
    for (const litehtml::element::ptr& child : m_children) {
        const char* tag = child->get_tagName();
        if (tag && std::string_view(tag) == "param")
            params.add(QString::fromUtf8(child->get_attr("name", "")), QString::fromUtf8(child->get_attr("value", "")));
    }
    return params;
}

void ObjectElement::setPanel(QWidget* panel, PanelPrinter printer)
{
    panel_ = panel;
    printer_ = std::move(printer);
    // The children are cleared so that the tag's fallback content is neither laid out nor drawn;
    // without a panel the box is hidden.
    m_children.clear();
    if (!panel_)
        hideBox();
}

void ObjectElement::placePanel()
{
    if (!panel_)
        return;
    if (!isShown(*this)) {
        panel_->hide();
        return;
    }
    // The panel is only moved here; its size reaches the layout through contentSize.
    panel_->move(pageRectOf(*this).topLeft());
    panel_->show();
}

QSize ObjectElement::contentSize(int)
{
    return panel_ ? panel_->size() : QSize();
}

void ObjectElement::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip)
{
    html_tag::draw(hdc, x, y, clip);
    const DrawContext& context = fromHdc(hdc);
    // Panels are printed only through the printer callback; on screen the widget shows itself.
    if (!context.printing || !panel_ || !printer_)
        return;
    const QRect box = boundedRect(m_pos, x, y);
    if (!box.intersects(boundedRect(*clip)))
        return;
    context.painter->save();
    printer_(*context.painter, panel_, box);
    context.painter->restore();
}

bool ScriptElement::appendChild(const litehtml::element::ptr& el)
{
    litehtml::tstring text;
    el->get_text(text);
    // Adds each child's text to content_ and keeps no child, so script text is never laid out; it
    // returns true for every child.
    content_ += QString::fromStdString(text);
    return true;
}

} // namespace htmlview
