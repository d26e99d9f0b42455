/*
 * Turns data: URLs into pictures for img tags, and sizes and paints those tags. PictureOfDataUrl
 * splits the URL, decodes its payload, refuses any SVG that would read a file when drawn
 * (readsFiles, which also looks into pictures nested as data), and refuses pictures larger than
 * MaxControlExtent before decoding them. ImageElement::load runs once, on the layout's first
 * contentSize call, and keeps the picture, alt text, font, colour and the width and height from
 * the style or the attributes. draw then paints the picture stretched to the laid-out box, or the
 * alt text when there is no picture.
 */
#include "htmlview/PageImage.h"

#include "htmlview/PainterContainer.h"
#include "htmlview/TProperties.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QXmlStreamReader>

namespace htmlview {

namespace {

// Pictures inside pictures, each held as data, deeper than any real page needs.
constexpr int maxPictureNesting = 4;

// Whether drawing the picture would read a file. An SVG picture names the pictures it shows by
// URL, and the SVG renderer reads any such URL from the disk, except those that hold their
// picture as data ("data:...base64,", looked into in turn) and references within the picture
// ("#name"). Attributes are read as that renderer reads them: without namespaces.
bool readsFiles(QByteArray bytes, int nesting)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is guessed from the bytes alone; a compressed SVG is reported as a format other
    // than plain "svg", so it is caught by the test below.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!format.startsWith("svg"))
        return false;
    // A compressed SVG cannot be looked into here.
    if (format != "svg" || nesting >= maxPictureNesting)
        return true;
    // With namespace processing off, "xlink:href" keeps its prefix in the qualified name, so the
    // endsWith test catches it as well as a plain "href".
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (!attribute.qualifiedName().endsWith(QLatin1String("href"), Qt::CaseInsensitive))
                continue;
            const QStringView url = attribute.value();
            if (url.startsWith(u'#'))
                continue;
            // Example: for "data:image/svg+xml;base64,PHN2..." the 7 characters of "base64," are
            // skipped and the rest is decoded and checked one level deeper. Any URL not starting
            // with "data" reads a file.
            const qsizetype data = url.lastIndexOf(QLatin1String("base64,"));
            if (!url.startsWith(QLatin1String("data")) ||
                (data >= 0 && readsFiles(QByteArray::fromBase64(url.mid(data + 7).toLatin1()), nesting + 1)))
                return true;
        }
    }
    // Reached when the scan ends without finding an href that names a file.
    return false;
}

} // namespace

QImage PictureOfDataUrl(const QString& source)
{
    const QString text = source.trimmed();
    if (!text.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return {};
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return {};
    // The header lies between the 5 characters of "data:" and the comma, e.g. "image/png;base64".
    // Only a ";base64" ending selects base64; any other payload is percent-decoded.
    const QString header = text.mid(5, comma - 5);
    const QByteArray payload = text.mid(comma + 1).toLatin1();
    QByteArray bytes = header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)
                           ? QByteArray::fromBase64(payload)
                           : QByteArray::fromPercentEncoding(payload);
    if (readsFiles(bytes, 0))
        return {};
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // The reader asks the format for the picture's dimensions without decoding its pixels, so an
    // oversized picture is refused before it costs memory.
    const QSize size = reader.size();
    if (size.width() > MaxControlExtent || size.height() > MaxControlExtent)
        return {};
    return reader.read();
}

void ImageElement::load()
{
    loaded_ = true;
    const AttributeList attributes = this->attributes();
    picture_ = PictureOfDataUrl(attributes.value(QStringLiteral("src")));
    alt_ = attributes.value(QStringLiteral("alt"));
    const TProperties prop = properties();
    font_ = prop.Font;
    color_ = prop.Color;
    // A positive styled value wins, otherwise the tag's attribute is used. Zero or a negative
    // value means the extent is unset; anything above MaxControlExtent is capped.
    const auto extent = [&attributes](int styled, const char* name) -> std::optional<int> {
        const int pixels = styled > 0 ? styled : attributes.number(QString::fromLatin1(name));
        if (pixels <= 0)
            return std::nullopt;
        return std::min(pixels, MaxControlExtent);
    };
    // A percentage width is not in pixels, so it is ignored and the width attribute used instead.
    width_ = extent(prop.PercentWidth ? 0 : prop.Width, "width");
    height_ = extent(prop.Height, "height");
}

QSize ImageElement::contentSize(int)
{
    if (!loaded_)
        load();
    QSize natural = picture_.size();
    if (picture_.isNull() && !alt_.isEmpty()) {
        const QFontMetrics metrics(font_);
        // With no picture, the alt text sets the box, with 2 pixels on each side that match draw's
        // adjusted(2, 2, -2, -2).
        natural = QSize(metrics.horizontalAdvance(alt_) + 4, metrics.height() + 4);
    }
    if (width_ && height_)
        return QSize(*width_, *height_);
    // Only one extent given: the picture keeps its proportions. Example: a 200x100 picture with
    // width 50 gives scaled(50, MaxControlExtent) = 50x25.
    if (!picture_.isNull() && (width_ || height_)) {
        const QSize scaled = natural.scaled(width_.value_or(MaxControlExtent), height_.value_or(MaxControlExtent),
                                            Qt::KeepAspectRatio);
        return scaled.boundedTo(QSize(MaxControlExtent, MaxControlExtent));
    }
    // No picture, or no extent given: each given extent replaces its own side of the natural size.
    return QSize(width_.value_or(natural.width()), height_.value_or(natural.height()));
}

void ImageElement::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip)
{
    html_tag::draw(hdc, x, y, clip);
    const QRect box = boundedRect(m_pos, x, y);
    // clip is dereferenced, so litehtml must pass one. Nothing is painted for a box with no area
    // or one outside the clip.
    if (box.isEmpty() || !box.intersects(boundedRect(*clip)))
        return;
    QPainter& painter = *fromHdc(hdc).painter;
    // save and restore keep the render hint, clip, font and pen from affecting whatever is painted
    // next.
    painter.save();
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(box, picture_);
    } else {
        painter.setClipRect(box, Qt::IntersectClip);
        painter.setFont(font_);
        painter.setPen(color_);
        painter.drawText(box.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignVCenter, alt_);
    }
    painter.restore();
}

} // namespace htmlview
