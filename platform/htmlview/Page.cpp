/*
 * Wraps a litehtml document. parse builds a fresh context and document, and the container's
 * element factory records each control and object element as the engine creates it. render lays
 * the page out and draw paints it through the container. placeWidgets and imageAt then use the
 * recorded elements at the positions the last render gave them. clear drops all of this, and every
 * parse starts with it.
 */
#include "htmlview/Page.h"

#include "htmlview/PageImage.h"
#include "htmlview/PageLimits.h"

#include <QFile>
#include <QPainter>

namespace htmlview {

namespace {

// Puts the quoted preformatted font family, with a monospace fallback, where %PREFONT% stands:
// Courier New becomes "Courier New", monospace. Quotes and backslashes are stripped from the
// family so that it cannot end the CSS string.
QByteArray masterStylesheet(const QString& preFontName)
{
    QFile file(QStringLiteral(":/htmlview/MasterStylesheet.css"));
    file.open(QIODevice::ReadOnly);
    QString family = preFontName;
    family.remove(u'"').remove(u'\\');
    return file.readAll().replace("%PREFONT%", (u'"' + family + QStringLiteral("\", monospace")).toUtf8());
}

// The page's text as the engine takes it: UTF-8 without the NUL characters that would end it.
QByteArray engineText(const QString& html)
{
    QString text = html;
    text.replace(QChar(0), QChar::ReplacementCharacter);
    return text.toUtf8();
}

bool isLeafBox(const litehtml::element& element)
{
    return element.get_children_count() == 0 || element.is_replaced();
}

} // namespace

Page::Page()
{
    container_.setElementFactory(
        [this](const QString& tagName, const litehtml::string_map&, const std::shared_ptr<litehtml::document>& doc) {
            return createElement(tagName, doc);
        });
}

Page::~Page()
{
    clear();
}

void Page::parse(const QString& html, const QString& fontName, const QString& preFontName)
{
    clear();
    const QByteArray text = engineText(html);
    CheckPageSource(text);
    context_ = std::make_unique<litehtml::context>();
    context_->load_master_stylesheet(masterStylesheet(preFontName).constData());
    container_.setDefaultFontName(fontName);
    document_ = litehtml::document::createFromUTF8(text.constData(), &container_, context_.get());
    try {
        CheckPageTree(document_->root());
    } catch (...) {
        // A page that fails the tree check leaves nothing behind: its document and recorded
        // elements are dropped before the exception goes on.
        clear();
        throw;
    }
    background_ = bodyBackground();
}

// The body's background colour, from its style or its bgcolor attribute, fills the whole page
// as a browser shows it.
std::optional<QColor> Page::bodyBackground()
{
    const litehtml::element::ptr body = document_->root() ? document_->root()->select_one("body") : nullptr;
    if (!body)
        return std::nullopt;
    litehtml::web_color color(0, 0, 0, 0);
    // The body's own background wins unless it is fully transparent; otherwise the bgcolor
    // attribute is parsed. Alpha only decides whether there is a background at all, and the colour
    // is returned opaque.
    if (const litehtml::background* own = body->get_background(true); own && own->m_color.alpha > 0)
        color = own->m_color;
    else if (const char* attribute = body->get_attr("bgcolor"))
        color = litehtml::web_color::from_string(attribute, &container_);
    if (color.alpha == 0)
        return std::nullopt;
    return QColor(color.red, color.green, color.blue);
}

void Page::clear()
{
    background_.reset();
    // The element lists and the document are dropped before the context the document was created
    // with.
    controls_.clear();
    objects_.clear();
    document_.reset();
    context_.reset();
}

litehtml::element::ptr Page::root() const
{
    return document_ ? document_->root() : nullptr;
}

std::shared_ptr<litehtml::element> Page::createElement(const QString& tagName,
                                                       const std::shared_ptr<litehtml::document>& doc)
{
    // Control and object elements are kept in creation order for placing widgets and for hit
    // tests. Script and image elements are not kept, and null is returned for every other tag.
    if (tagName == u"input" || tagName == u"select" || tagName == u"textarea") {
        const TElemSymb which = tagName == u"input" ? InputSy : tagName == u"select" ? SelectSy : TextAreaSy;
        controls_.push_back(std::make_shared<ControlElement>(doc, which));
        return controls_.back();
    }
    if (tagName == u"object") {
        objects_.push_back(std::make_shared<ObjectElement>(doc));
        return objects_.back();
    }
    if (tagName == u"script")
        return std::make_shared<ScriptElement>(doc);
    if (tagName == u"img")
        return std::make_shared<ImageElement>(doc);
    return nullptr;
}

void Page::render(int width)
{
    // A width of 0 or less is laid out as 1.
    if (document_)
        document_->render(std::max(1, width));
}

QSize Page::size() const
{
    return document_ ? QSize(document_->width(), document_->height()) : QSize();
}

void Page::draw(QPainter& painter, const QRect& clip, bool printing)
{
    if (!document_)
        return;
    // The context travels through the engine's drawing handle and lives only for the length of
    // this call.
    DrawContext context{&painter, printing};
    const litehtml::position box(clip.x(), clip.y(), clip.width(), clip.height());
    document_->draw(toHdc(context), 0, 0, &box);
}

void Page::placeWidgets()
{
    for (const auto& control : controls_)
        control->placeEditors();
    for (const auto& object : objects_)
        object->placePanel();
}

TImageFormControlObj* Page::imageAt(const QPoint& pagePos, QPoint& inside) const
{
    // The first control in page order whose shown image contains the point wins.
    for (const auto& control : controls_)
        if (TImageFormControlObj* image = control->imageAt(pagePos, inside))
            return image;
    return nullptr;
}

std::vector<std::pair<int, int>> Page::unbreakableSpans() const
{
    std::vector<std::pair<int, int>> spans;
    const litehtml::element::ptr top = root();
    if (!top)
        return spans;
    // A depth-first walk with an explicit stack; children are pushed last to first so that they
    // pop in page order. An invisible element skips its whole subtree. A word at top 100 that is
    // 20 high gives the span (100, 120).
    std::vector<litehtml::element*> pending{top.get()};
    while (!pending.empty()) {
        litehtml::element* element = pending.back();
        pending.pop_back();
        if (!element->is_visible())
            continue;
        if (isLeafBox(*element)) {
            const QRect box = pageRectOf(*element);
            if (box.height() > 0)
                spans.emplace_back(box.top(), box.top() + box.height());
            continue;
        }
        for (size_t i = element->get_children_count(); i-- > 0;)
            if (const litehtml::element::ptr child = element->get_child(int(i)))
                pending.push_back(child.get());
    }
    return spans;
}

} // namespace htmlview
