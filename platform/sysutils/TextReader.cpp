#include "sysutils/TextReader.h"

#include "sysutils/Exception.h"

namespace sysutils {

namespace {
constexpr qint64 chunkSize = 1 << 16;
}

TextReader::TextReader(const QString& path)
    : file_(path)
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
    if (!decoder_) {
        // The first bytes decide the encoding; a mark of its own is not part of the text.
        const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
        decoder_.emplace(encoding, QStringConverter::Flag::Default);
    }
    buffer_.remove(0, position_);
    position_ = 0;
    if (bytes.isEmpty()) {
        atEnd_ = true;
        if (decoder_->midCharacter())
            buffer_ += QChar::ReplacementCharacter;
        return !buffer_.isEmpty();
    }
    buffer_ += decoder_->decode(bytes);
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
