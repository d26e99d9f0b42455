#include "sysutils/TextReader.h"

#include "sysutils/AnsiCodePage.h"
#include "sysutils/Exception.h"

#include <QStringDecoder>
#include <algorithm>

namespace sysutils {

namespace {

constexpr qint64 chunkSize = 1 << 16;

// The length of a UTF-8 sequence that its first byte announces; 0 for any other byte.
int utf8Length(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// How many bytes at the end begin a character that the next bytes may complete.
qsizetype incompleteTail(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    const qsizetype size = bytes.size();
    switch (encoding) {
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE: {
        if (size % 2 != 0)
            return 1;
        if (size == 0)
            return 0;
        const auto high =
            static_cast<unsigned char>(bytes[encoding == QStringConverter::Utf16LE ? size - 1 : size - 2]);
        return high >= 0xD8 && high <= 0xDB ? 2 : 0;
    }
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        return size % 4;
    default:
        break;
    }
    // The last lead byte among the last three, when its sequence runs past the end.
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, size); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        return utf8Length(byte) > back ? back : 0;
    }
    return 0;
}

// The length of the byte-order mark of the encoding.
qsizetype markLength(QStringConverter::Encoding encoding)
{
    switch (encoding) {
    case QStringConverter::Utf8:
        return 3;
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
        return 2;
    default:
        return 4;
    }
}

} // namespace

TextReader::TextReader(const QString& path, Unmarked unmarked)
    : file_(path)
    , unmarked_(unmarked)
{
    if (!file_.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Impossibile aprire il file \"%1\": %2.").arg(path, file_.errorString()));
}

bool TextReader::fill()
{
    if (atEnd_)
        return false;
    QByteArray bytes = file_.read(chunkSize);
    if (bytes.isEmpty() && file_.error() != QFileDevice::NoError)
        throw Exception(
            QStringLiteral("Impossibile leggere il file \"%1\": %2.").arg(file_.fileName(), file_.errorString()));
    if (!encoding_) {
        // The first bytes decide the encoding; a mark of its own is not part of the text.
        const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
        encoding_ = marked.value_or(QStringConverter::Utf8);
        ansi_ = !marked && unmarked_ == Unmarked::Ansi;
        if (marked)
            bytes.remove(0, markLength(*marked));
    }
    buffer_.remove(0, position_);
    position_ = 0;
    if (bytes.isEmpty()) {
        atEnd_ = true;
        // A character still cut at the end of the file reads as one U+FFFD.
        if (!pending_.isEmpty())
            buffer_ += QChar::ReplacementCharacter;
        return !buffer_.isEmpty();
    }
    if (ansi_) {
        // One byte, one character: nothing is ever cut.
        buffer_ += fromAnsi(bytes);
        return true;
    }
    bytes.prepend(pending_);
    pending_ = bytes.right(incompleteTail(bytes, *encoding_));
    bytes.chop(pending_.size());
    // Qt's decoder, carrying a cut character from one call to the next, drops the byte after
    // it when that byte does not complete it; each read is decoded on its own instead.
    QStringDecoder decoder(*encoding_, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    buffer_ += decoder.decode(bytes);
    return true;
}

std::optional<QString> TextReader::readLine()
{
    qsizetype scanned = position_;
    for (;;) {
        for (; scanned < buffer_.size(); ++scanned) {
            const QChar c = buffer_[scanned];
            if (c != u'\n' && c != u'\r')
                continue;
            // A CR at the end of what was read so far may be the first half of CR LF.
            if (c == u'\r' && scanned + 1 == buffer_.size() && !atEnd_)
                break;
            QString line = buffer_.mid(position_, scanned - position_);
            const bool crlf = c == u'\r' && scanned + 1 < buffer_.size() && buffer_[scanned + 1] == u'\n';
            position_ = scanned + (crlf ? 2 : 1);
            return line;
        }
        const qsizetype offset = scanned - position_;
        if (!fill()) {
            if (position_ == buffer_.size())
                return std::nullopt;
            QString line = buffer_.mid(position_);
            position_ = buffer_.size();
            return line;
        }
        scanned = position_ + offset;
    }
}

} // namespace sysutils
