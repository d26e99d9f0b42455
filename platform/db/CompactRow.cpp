#include "db/CompactRow.h"

#include "sysutils/DateTime.h"

#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace db {

namespace {

constexpr std::size_t slotSize = 8;
// A text of up to this many UTF-8 bytes lives in its slot, its length in the slot's last byte.
constexpr std::size_t shortTextSize = slotSize - 1;

constexpr std::size_t aligned(std::size_t size)
{
    return (size + alignof(QVariant) - 1) / alignof(QVariant) * alignof(QVariant);
}

template <typename T> T readSlot(const unsigned char* slot)
{
    T value;
    std::memcpy(&value, slot, sizeof(T));
    return value;
}

template <typename T> void writeSlot(unsigned char* slot, T value)
{
    std::memcpy(slot, &value, sizeof(T));
}

// Where a longer value lies in the block, and its size in bytes.
struct Place {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

} // namespace

enum class CompactRow::Tag : std::uint8_t { Null, Int32, Int64, Float, DateTime, Boolean, ShortText, Text, Other };

struct CompactRow::Block {
    std::atomic<int> references{1};
    std::uint32_t cells = 0;
    // Then: a tag per cell (half a byte each), the slots, the long texts and other values.

    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(this); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this); }
    static std::size_t tagsOffset() { return sizeof(Block); }
    std::size_t slotsOffset() const { return aligned(tagsOffset() + (cells + 1) / 2); }
};

namespace {

// The UTF-8 form of a text that reads back the same; false for a null text or one that UTF-8
// cannot hold (a lone surrogate).
bool utf8Of(const QVariant& value, QByteArray& utf8)
{
    const QString& text = *static_cast<const QString*>(value.constData());
    if (text.isNull() || !text.isValidUtf16())
        return false;
    utf8 = text.toUtf8();
    return true;
}

} // namespace

CompactRow::CompactRow(const Row& row)
{
    const auto cells = static_cast<std::uint32_t>(row.size());
    std::vector<Tag> tags(cells, Tag::Null);
    std::vector<QByteArray> texts(cells);
    // First the size: the slots, then the long texts, then the other values, aligned.
    std::size_t textBytes = 0;
    std::size_t others = 0;
    for (std::uint32_t cell = 0; cell < cells; ++cell) {
        const QVariant& value = row[cell];
        Tag tag = Tag::Other;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            tag = Tag::Null;
            break;
        case QMetaType::Int:
            tag = Tag::Int32;
            break;
        case QMetaType::LongLong:
            tag = Tag::Int64;
            break;
        case QMetaType::Double:
            tag = Tag::Float;
            break;
        case QMetaType::Bool:
            tag = Tag::Boolean;
            break;
        case QMetaType::QString:
            if (utf8Of(value, texts[cell])) {
                tag = std::size_t(texts[cell].size()) <= shortTextSize ? Tag::ShortText : Tag::Text;
                if (tag == Tag::Text)
                    textBytes += std::size_t(texts[cell].size());
            }
            break;
        default:
            if (value.typeId() == qMetaTypeId<sysutils::DateTime>())
                tag = Tag::DateTime;
            break;
        }
        others += tag == Tag::Other ? 1 : 0;
        tags[cell] = tag;
    }
    Block header;
    header.cells = cells;
    const std::size_t slotsAt = header.slotsOffset();
    const std::size_t textsAt = slotsAt + cells * slotSize;
    const std::size_t othersAt = aligned(textsAt + textBytes);
    const std::size_t size = othersAt + others * sizeof(QVariant);

    auto* bytes = static_cast<unsigned char*>(::operator new(size, std::align_val_t(alignof(QVariant))));
    block_ = new (bytes) Block;
    block_->cells = cells;
    std::size_t nextText = textsAt;
    std::size_t nextOther = othersAt;
    for (std::uint32_t cell = 0; cell < cells; ++cell) {
        const QVariant& value = row[cell];
        const Tag tag = tags[cell];
        unsigned char& tagByte = bytes[Block::tagsOffset() + cell / 2];
        tagByte = cell % 2 == 0 ? static_cast<unsigned char>(tag) : (tagByte | static_cast<unsigned char>(tag) << 4);
        unsigned char* slot = bytes + slotsAt + cell * slotSize;
        std::memset(slot, 0, slotSize);
        switch (tag) {
        case Tag::Null:
            break;
        case Tag::Int32:
            writeSlot(slot, *static_cast<const int*>(value.constData()));
            break;
        case Tag::Int64:
            writeSlot(slot, *static_cast<const qlonglong*>(value.constData()));
            break;
        case Tag::Float:
            writeSlot(slot, *static_cast<const double*>(value.constData()));
            break;
        case Tag::DateTime:
            writeSlot(slot, static_cast<const sysutils::DateTime*>(value.constData())->days());
            break;
        case Tag::Boolean:
            writeSlot(slot, *static_cast<const bool*>(value.constData()));
            break;
        case Tag::ShortText:
            std::memcpy(slot, texts[cell].constData(), std::size_t(texts[cell].size()));
            slot[shortTextSize] = static_cast<unsigned char>(texts[cell].size());
            break;
        case Tag::Text:
            std::memcpy(bytes + nextText, texts[cell].constData(), std::size_t(texts[cell].size()));
            writeSlot(slot, Place{std::uint32_t(nextText), std::uint32_t(texts[cell].size())});
            nextText += std::size_t(texts[cell].size());
            break;
        case Tag::Other:
            new (bytes + nextOther) QVariant(value);
            writeSlot(slot, Place{std::uint32_t(nextOther), 0});
            nextOther += sizeof(QVariant);
            break;
        }
    }
}

CompactRow::CompactRow(const CompactRow& other)
    : block_(other.block_)
{
    if (block_)
        block_->references.fetch_add(1, std::memory_order_relaxed);
}

CompactRow::CompactRow(CompactRow&& other) noexcept
    : block_(std::exchange(other.block_, nullptr))
{
}

CompactRow& CompactRow::operator=(CompactRow other) noexcept
{
    std::swap(block_, other.block_);
    return *this;
}

CompactRow::~CompactRow()
{
    if (!block_ || block_->references.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    for (int cell = 0; cell < cellCount(); ++cell) {
        if (tag(cell) == Tag::Other)
            reinterpret_cast<QVariant*>(block_->bytes() + readSlot<Place>(slot(cell)).offset)->~QVariant();
    }
    block_->~Block();
    ::operator delete(block_, std::align_val_t(alignof(QVariant)));
}

int CompactRow::cellCount() const
{
    return block_ ? static_cast<int>(block_->cells) : 0;
}

CompactRow::Tag CompactRow::tag(int cell) const
{
    const unsigned char both = block_->bytes()[Block::tagsOffset() + cell / 2];
    return static_cast<Tag>(cell % 2 == 0 ? both & 0x0f : both >> 4);
}

const unsigned char* CompactRow::slot(int cell) const
{
    return block_->bytes() + block_->slotsOffset() + std::size_t(cell) * slotSize;
}

QVariant CompactRow::value(int cell) const
{
    const unsigned char* data = slot(cell);
    switch (tag(cell)) {
    case Tag::Null:
        return {};
    case Tag::Int32:
        return readSlot<int>(data);
    case Tag::Int64:
        return readSlot<qlonglong>(data);
    case Tag::Float:
        return readSlot<double>(data);
    case Tag::DateTime:
        return QVariant::fromValue(sysutils::DateTime(readSlot<double>(data)));
    case Tag::Boolean:
        return readSlot<bool>(data);
    case Tag::ShortText:
        return QString::fromUtf8(reinterpret_cast<const char*>(data), data[shortTextSize]);
    case Tag::Text: {
        const Place place = readSlot<Place>(data);
        return QString::fromUtf8(reinterpret_cast<const char*>(block_->bytes() + place.offset), place.size);
    }
    case Tag::Other:
        return *reinterpret_cast<const QVariant*>(block_->bytes() + readSlot<Place>(data).offset);
    }
    return {};
}

KeyValue CompactRow::key(int cell) const
{
    KeyValue key;
    switch (tag(cell)) {
    case Tag::Null:
        return key;
    case Tag::Int32:
        key.kind = KeyValue::Kind::Integer;
        key.integer = readSlot<int>(slot(cell));
        return key;
    case Tag::Int64:
        key.kind = KeyValue::Kind::Integer;
        key.integer = readSlot<qlonglong>(slot(cell));
        return key;
    default:
        return KeyValue::of(value(cell));
    }
}

Row CompactRow::cells() const
{
    Row row;
    row.reserve(std::size_t(cellCount()));
    for (int cell = 0; cell < cellCount(); ++cell)
        row.push_back(value(cell));
    return row;
}

} // namespace db
