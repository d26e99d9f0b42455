#pragma once

#include "htmlview/AttributeList.h"
#include "htmlview/ControlPlace.h"
#include "htmlview/TProperties.h"

#include <litehtml/litehtml.h>

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace htmlview {

// A tag of the page read as the parser gave it: the tag's attributes, and whether the element
// and all elements around it are shown.
AttributeList attributesOf(const litehtml::element& element);
bool isShown(const litehtml::element& element);
// The element's box on the page.
QRect pageRectOf(const litehtml::element& element);

// An element that the layout treats as one box of a given size in the text line, as an image.
class ReplacedElement : public litehtml::html_tag {
public:
    using html_tag::html_tag;

    bool is_replaced() const override { return true; }
    int line_height() const override { return height(); }
    int render(int x, int y, int max_width, bool second_pass = false) override;
    void get_content_size(litehtml::size& sz, int max_width) override;

    // Leaves the element out of the layout.
    void hideBox() { m_display = litehtml::display_none; }
    AttributeList attributes() const;
    // What the tag's style says, once the page's styles apply.
    TProperties properties();

protected:
    // The content size for the width the layout offers.
    virtual QSize contentSize(int availableWidth) = 0;
};

// An input, select or textarea tag: a box for its controls' editors.
class ControlElement : public ReplacedElement {
public:
    ControlElement(const std::shared_ptr<litehtml::document>& doc, TElemSymb which);

    TElemSymb which() const { return which_; }
    void setPlace(const ControlPlace& place);
    const ControlPlace& place() const { return place_; }
    // The text between the tags (a text area's text) and the option tags (of a select), as
    // the parser gave them; the element keeps neither once the controls exist.
    QString text();
    std::vector<litehtml::element::ptr> options() const;
    void dropChildren();

    // Moves the editors to where the last layout put the controls, and shows those the page shows.
    void placeEditors();
    // The image input at a page position, with the position inside it.
    TImageFormControlObj* imageAt(const QPoint& pagePos, QPoint& inside) const;

    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;
    // The controls' own alignment against the text line (FormAlign).
    litehtml::vertical_align get_vertical_align() const override;

protected:
    QSize contentSize(int availableWidth) override;

private:
    TElemSymb which_;
    ControlPlace place_;
    std::vector<QRect> slots_; // of the controls in the line, inside the content box
};

// An object tag: a box for the panel that the host may want for it.
class ObjectElement : public ReplacedElement {
public:
    using PanelPrinter = std::function<void(QPainter& painter, QWidget* panel, const QRect& rect)>;

    using ReplacedElement::ReplacedElement;

    // The name and value of the param tags inside.
    AttributeList params() const;
    void setPanel(QWidget* panel, PanelPrinter printer);
    QWidget* panel() const { return panel_; }
    void placePanel();

    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;

protected:
    QSize contentSize(int availableWidth) override;

private:
    QWidget* panel_ = nullptr;
    PanelPrinter printer_;
};

// A script tag: its text is kept, not shown.
class ScriptElement : public litehtml::html_tag {
public:
    using html_tag::html_tag;

    bool appendChild(const litehtml::element::ptr& el) override;
    const QString& content() const { return content_; }

private:
    QString content_;
};

} // namespace htmlview
