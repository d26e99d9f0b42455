#include "db/TextInterner.h"

namespace db {

namespace {

constexpr int sampleSize = 1000;
constexpr int maxTexts = 4096;

} // namespace

QString TextInterner::text(const char* utf8, int size)
{
    if (!enabled_)
        return QString::fromUtf8(utf8, size);
    ++reads_;
    const QByteArray key = QByteArray::fromRawData(utf8, size);
    const auto found = texts_.constFind(key);
    if (found != texts_.cend()) {
        ++hits_;
        return found.value();
    }
    QString text = QString::fromUtf8(utf8, size);
    if (texts_.size() < maxTexts)
        texts_.insert(QByteArray(utf8, size), text);
    if (reads_ == sampleSize && hits_ < sampleSize / 2) {
        enabled_ = false;
        texts_.clear();
    }
    return text;
}

} // namespace db
