/*
 * Shares one QString per repeated UTF-8 text, up to a cap. Lookups use a string_view, so a hit
 * builds no std::string.
 */
#include "db/TextInterner.h"

namespace db {

namespace {

constexpr int sampleSize = 1000;
constexpr std::size_t maxTexts = 4096;

} // namespace

QString TextInterner::text(const char* utf8, int size)
{
    if (!enabled_)
        return QString::fromUtf8(utf8, size);
    ++reads_;
    const std::string_view bytes(utf8, static_cast<std::size_t>(size));
    const auto found = texts_.find(bytes);
    if (found != texts_.end()) {
        ++hits_;
        return found->second;
    }
    QString text = QString::fromUtf8(utf8, size);
    // Once 4096 texts are held, new texts are still converted but not kept.
    if (texts_.size() < maxTexts)
        texts_.emplace(std::string(bytes), text);
    // When the thousandth read misses and fewer than 500 reads have hit, the cache is dropped for
    // good.
    if (reads_ == sampleSize && hits_ < sampleSize / 2) {
        enabled_ = false;
        texts_.clear();
    }
    return text;
}

} // namespace db
