#pragma once

#include "htmlview/PageElements.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <optional>

namespace htmlview {

// The picture a data: URL holds (base64 PNG, JPEG, GIF, BMP, SVG...); none for any other source
// (files and the network are never read), for an SVG that would show a picture from a file, or
// for data that is no picture within bounds.
QImage PictureOfDataUrl(const QString& source);

// An img tag: its picture when the page holds it as data, else its alt text, as a browser shows
// a picture it does not load. The width and height of the tag or its style size the box; one of
// them alone keeps the picture's proportions.
class ImageElement : public ReplacedElement {
public:
    using ReplacedElement::ReplacedElement;

    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;

protected:
    QSize contentSize(int availableWidth) override;

private:
    // Reads the tag once, when the layout first asks for the size.
    void load();

    bool loaded_ = false;
    QImage picture_;
    QString alt_;
    QFont font_;
    QColor color_;
    std::optional<int> width_;
    std::optional<int> height_;
};

} // namespace htmlview
