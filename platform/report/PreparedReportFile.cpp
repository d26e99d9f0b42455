/*
 * Turns a PreparedReport into a binary file through QDataStream, and reads such a file back with
 * checks on every value. Writer writes a raw signature, then the version and the page count, then
 * each page's size and items, then the outline entries. Each item is tagged with an ItemKind byte;
 * strings are length-prefixed UTF-8, colours are a validity flag plus RGBA, and pictures are
 * length-prefixed PNG. Reader reads the same fields in the same order and calls fail, which
 * throws, on any of these: a stream error, a count over its bound, a non-finite or oversized
 * number, an enum out of range, or bytes left at the end. No field names are stored, so any change
 * to one order must be matched in the other.
 */
#include "report/PreparedReportFile.h"

#include "sysutils/Exception.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace report {

namespace {

const QByteArray signature = QByteArrayLiteral("ORVELREPORT");
// Reader::read compares this exactly, so a file with any other number is rejected as damaged.
constexpr quint32 version = 1;
// Bounds that keep a damaged or hostile file from taking the machine's memory.
constexpr qint64 maxFileSize = qint64(256) << 20;
constexpr quint32 maxPages = 100000;
constexpr quint32 maxItems = 1000000;

// Written as one byte. Reader accepts values up to Picture, so a new kind must be added at the end
// and the bound in readItem changed with it.
enum class ItemKind : quint8 { Text, Line, Shape, Picture };

class Writer {
public:
    explicit Writer(QIODevice& device)
        : stream_(&device)
    {
        // A fixed stream version keeps the encoding of doubles and bools independent of the
        // running Qt; Reader sets the same version.
        stream_.setVersion(QDataStream::Qt_6_4);
    }

    void write(const PreparedReport& report)
    {
        // Written without a length prefix so that Reader can test it with startsWith before
        // decoding anything.
        stream_.writeRawData(signature.constData(), int(signature.size()));
        stream_ << version << quint32(report.pages.size());
        for (const PreparedPage& page : report.pages) {
            // The item count comes before the items, so Reader can size the page's vector first.
            stream_ << page.size.width() << page.size.height() << quint32(page.items.size());
            for (const PreparedItem& item : page.items)
                std::visit([this](const auto& object) { writeItem(object); }, item);
        }
        // The outline follows all pages; Reader checks each entry's page against the page count it
        // has already read.
        stream_ << quint32(report.outline.size());
        for (const OutlineEntry& entry : report.outline) {
            text(entry.text);
            stream_ << qint32(entry.level) << qint32(entry.page) << entry.top;
        }
    }

private:
    void text(const QString& value) { bytes(value.toUtf8()); }
    void bytes(const QByteArray& value)
    {
        stream_ << quint32(value.size());
        // Raw bytes follow the length with no terminator; Reader::bytes reads exactly that many.
        stream_.writeRawData(value.constData(), int(value.size()));
    }
    void rect(const QRectF& value) { stream_ << value.x() << value.y() << value.width() << value.height(); }
    // The flag lets Reader give back an invalid QColor (such as an unset fill) instead of a colour
    // rebuilt from the stored RGBA.
    void color(const QColor& value) { stream_ << bool(value.isValid()) << quint32(value.rgba()); }

    void writeItem(const PreparedText& item)
    {
        stream_ << quint8(ItemKind::Text);
        rect(item.rect);
        text(item.text);
        const FontSpec& font = item.style.font;
        text(font.family);
        // Reader reads these back in this order: pixelSize, bold, italic, underline, then the
        // colour.
        stream_ << font.pixelSize << font.bold << font.italic << font.underline;
        color(font.color);
        const FrameSpec& frame = item.style.frame;
        stream_ << frame.left << frame.top << frame.right << frame.bottom << frame.width;
        color(frame.color);
        // Each enum takes one byte; Reader bounds them by Justify and Bottom.
        stream_ << quint8(item.style.align) << quint8(item.style.valign) << item.style.wrap << item.style.clip;
    }
    void writeItem(const PreparedLine& item)
    {
        stream_ << quint8(ItemKind::Line) << item.line.x1() << item.line.y1() << item.line.x2() << item.line.y2()
                << item.width;
        color(item.color);
    }
    void writeItem(const PreparedShape& item)
    {
        stream_ << quint8(ItemKind::Shape);
        rect(item.rect);
        stream_ << quint8(item.kind) << item.lineWidth;
        color(item.color);
        color(item.fill);
    }
    void writeItem(const PreparedPicture& item)
    {
        stream_ << quint8(ItemKind::Picture);
        rect(item.rect);
        // A null image is written as zero bytes, which Reader turns back into a null image without
        // decoding.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!item.image.isNull())
            item.image.save(&buffer, "PNG");
        bytes(png);
        stream_ << item.keepAspect;
    }

    QDataStream stream_;
};

class Reader {
public:
    // buffer_ is built over data_, so data_ must stay declared before buffer_ and stream_ for the
    // members to be constructed in that order.
    Reader(const QByteArray& data, const QString& fileName)
        : data_(data)
        , buffer_(&data_)
        , fileName_(fileName)
    {
        buffer_.open(QIODevice::ReadOnly);
        stream_.setDevice(&buffer_);
        stream_.setVersion(QDataStream::Qt_6_4);
    }

    PreparedReport read()
    {
        // The signature is checked on the raw bytes before the stream reads anything.
        if (!data_.startsWith(signature))
            fail();
        // Skips the raw signature, which has no length prefix, to reach the version.
        buffer_.seek(signature.size());
        if (number<quint32>() != version)
            fail();
        PreparedReport report;
        // count bounds the vector by both maxPages and the bytes left, so a forged count cannot
        // make a huge allocation.
        report.pages.resize(count(maxPages));
        for (PreparedPage& page : report.pages) {
            page.size = size();
            page.items.resize(count(maxItems));
            for (PreparedItem& item : page.items)
                item = readItem();
        }
        report.outline.resize(count(maxItems));
        for (OutlineEntry& entry : report.outline) {
            entry.text = text();
            entry.level = number<qint32>();
            entry.page = number<qint32>();
            entry.top = finite();
            // The checks run after the whole entry is read; page must name a page that exists,
            // counted from 0.
            if (entry.level < 0 || entry.page < 0 || entry.page >= int(report.pages.size()))
                fail();
        }
        // Trailing bytes after the outline mean the file is not one Writer produced.
        if (!buffer_.atEnd())
            fail();
        return report;
    }

private:
    // Every format error gives the same Italian message naming the file; the cause is not told
    // apart.
    [[noreturn]] void fail() const
    {
        throw sysutils::Exception(
            QStringLiteral("Il file \"%1\" non è un report salvato o è danneggiato").arg(fileName_));
    }

    template <typename Number> Number number()
    {
        Number value{};
        stream_ >> value;
        // A short read sets ReadPastEnd, so a truncated file fails at the first field that runs
        // past its end.
        if (stream_.status() != QDataStream::Ok)
            fail();
        return value;
    }
    double finite()
    {
        const double value = number<double>();
        // This rejects NaN, infinity and magnitudes over a million; for example, a width of 2e6
        // fails.
        if (!std::isfinite(value) || std::abs(value) > 1e6)
            fail();
        return value;
    }
    bool boolean() { return number<bool>(); }
    std::size_t count(quint32 bound)
    {
        const quint32 value = number<quint32>();
        // Every entry takes at least a byte of the file.
        if (value > bound || value > buffer_.bytesAvailable())
            fail();
        return value;
    }
    QByteArray bytes()
    {
        // The quint32 is widened to qint64 so that the comparison with bytesAvailable is signed on
        // both sides.
        const qint64 size = number<quint32>();
        if (size > buffer_.bytesAvailable())
            fail();
        // Reads from the device directly, matching writeRawData on the writer side.
        return buffer_.read(size);
    }
    QString text() { return QString::fromUtf8(bytes()); }
    QSizeF size()
    {
        const double width = finite();
        const double height = finite();
        // Page sizes must be positive; rectangles read by rect are not checked for sign.
        if (width <= 0 || height <= 0)
            fail();
        return {width, height};
    }
    QRectF rect()
    {
        const double x = finite();
        const double y = finite();
        const double width = finite();
        const double height = finite();
        return {x, y, width, height};
    }
    QColor color()
    {
        const bool valid = boolean();
        const quint32 rgba = number<quint32>();
        return valid ? QColor::fromRgba(rgba) : QColor();
    }
    template <typename Enum> Enum enumeration(Enum last)
    {
        const quint8 value = number<quint8>();
        // Values from 0 to last are accepted; for example, 0 to 3 for ItemKind up to Picture.
        if (value > quint8(last))
            fail();
        return Enum(value);
    }

    PreparedItem readItem()
    {
        switch (enumeration(ItemKind::Picture)) {
        case ItemKind::Text: {
            PreparedText item;
            item.rect = rect();
            item.text = text();
            FontSpec& font = item.style.font;
            font.family = text();
            font.pixelSize = finite();
            font.bold = boolean();
            font.italic = boolean();
            font.underline = boolean();
            font.color = color();
            // The size must be in (0, 1000]; the check runs only after the whole font is read.
            if (font.pixelSize <= 0 || font.pixelSize > 1000)
                fail();
            FrameSpec& frame = item.style.frame;
            frame.left = boolean();
            frame.top = boolean();
            frame.right = boolean();
            frame.bottom = boolean();
            frame.width = finite();
            frame.color = color();
            item.style.align = enumeration(HorizontalAlignment::Justify);
            item.style.valign = enumeration(VerticalAlignment::Bottom);
            item.style.wrap = boolean();
            item.style.clip = boolean();
            return item;
        }
        case ItemKind::Line: {
            PreparedLine item;
            const double x1 = finite();
            const double y1 = finite();
            const double x2 = finite();
            const double y2 = finite();
            item.line = QLineF(x1, y1, x2, y2);
            item.width = finite();
            item.color = color();
            return item;
        }
        case ItemKind::Shape: {
            PreparedShape item;
            item.rect = rect();
            item.kind = enumeration(ShapeKind::Ellipse);
            item.lineWidth = finite();
            item.color = color();
            item.fill = color();
            return item;
        }
        case ItemKind::Picture: {
            PreparedPicture item;
            item.rect = rect();
            const QByteArray png = bytes();
            // An empty blob stands for a null image; a non-empty one must decode as PNG, or the
            // file fails.
            if (!png.isEmpty() && !item.image.loadFromData(png, "PNG"))
                fail();
            item.keepAspect = boolean();
            return item;
        }
        }
        // enumeration has already rejected any other kind; this call only closes the path after
        // the switch.
        fail();
    }

    QByteArray data_;
    QBuffer buffer_;
    QDataStream stream_;
    QString fileName_;
};

} // namespace

void savePreparedReport(const PreparedReport& report, const QString& fileName)
{
    // QSaveFile writes to a temporary file, and commit replaces the target only if every write
    // succeeded, so a failure leaves the old file as it was.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        Writer(file).write(report);
        if (file.commit())
            return;
    }
    throw sysutils::Exception(
        QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(fileName, file.errorString()));
}

PreparedReport loadPreparedReport(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw sysutils::Exception(
            QStringLiteral("Impossibile aprire il file \"%1\": %2").arg(fileName, file.errorString()));
    // Size is checked before readAll, so an oversized file is never loaded.
    if (file.size() > maxFileSize)
        throw sysutils::Exception(QStringLiteral("Il file \"%1\" è troppo grande").arg(fileName));
    // All parsing is done on the in-memory copy.
    return Reader(file.readAll(), fileName).read();
}

} // namespace report
