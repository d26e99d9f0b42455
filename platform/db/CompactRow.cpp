/*
 * Packs a row of QVariant cells into one reference-counted heap block and reads them back. A
 * Builder lays out header, half-byte tags, 8-byte slots and appended UTF-8 texts in a reusable
 * buffer; finish copies that buffer into a block of exact size and moves values of other kinds in
 * after it. Readers find a cell's tag and slot from the cell count alone, and a slot holds either
 * the value itself or a Place giving a byte offset from the block's start. Copies share the block
 * through an atomic count, and the last owner destroys the kept QVariants and frees it.
 */
#include "db/CompactRow.h"

#include "sysutils/DateTime.h"

#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace db {

namespace {

// Each slot has room for a qint64, a double or a Place.
constexpr std::size_t slotSize = 8;
// A text of up to this many UTF-8 bytes lives in its slot, its length in the slot's last byte.
constexpr std::size_t shortTextSize = slotSize - 1;

// Rounds up to a multiple of QVariant's alignment, so a value placed at such an offset in a block
// allocated with that alignment is aligned; with an alignment of 8, 13 becomes 16.
constexpr std::size_t aligned(std::size_t size)
{
    return (size + alignof(QVariant) - 1) / alignof(QVariant) * alignof(QVariant);
}

// memcpy reads and writes the byte buffer without misaligned or type-punned access.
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
    // Starts at one for the row that finish returns; each copy adds one.
    std::atomic<int> references{1};
    std::uint32_t cells = 0;
    // Then: a tag per cell (half a byte each), the slots, the long texts and other values.

    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(this); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this); }
    static std::size_t tagsOffset() { return sizeof(Block); }
    // Tags pack two to a byte, so 3 cells need (3 + 1) / 2 = 2 bytes, and the slots start at the
    // next aligned offset.
    static std::size_t slotsOffset(std::uint32_t cells) { return aligned(tagsOffset() + (cells + 1) / 2); }
    std::size_t slotsOffset() const { return slotsOffset(cells); }
};

namespace {

// The size in UTF-8 of a text that reads back the same; -1 for a null text or one that UTF-8
// cannot hold (a lone surrogate).
qsizetype utf8Size(const QString& text)
{
    // A null text is kept whole as another value, so it never reads back as an empty text.
    if (text.isNull())
        return -1;
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype count = text.size();
    qsizetype size = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        // Counts per UTF-16 unit: é (U+00E9) takes 2 bytes, a valid surrogate pair takes 4 bytes
        // for its one code point, and the other units take 3.
        if (unit < 0x80) {
            size += 1;
        } else if (unit < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(units[i + 1])) {
            size += 4;
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            return -1;
        } else {
            size += 3;
        }
    }
    return size;
}

// Writes a text that utf8Size measured in UTF-8, without a buffer of its own.
void writeUtf8(const QString& text, unsigned char* out)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype count = text.size();
    for (qsizetype i = 0; i < count; ++i) {
        char32_t point = units[i];
        if (point < 0x80) {
            *out++ = static_cast<unsigned char>(point);
            continue;
        }
        // utf8Size has already rejected lone surrogates, so a high surrogate here always has its
        // low partner at i + 1.
        if (QChar::isHighSurrogate(point)) {
            point = QChar::surrogateToUcs4(units[i], units[i + 1]);
            ++i;
        }
        // The last continuation byte, written below, is shared by every length: é gives 0xC3 here,
        // then 0xA9.
        if (point < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | point >> 6);
        } else if (point < 0x10000) {
            *out++ = static_cast<unsigned char>(0xE0 | point >> 12);
            *out++ = static_cast<unsigned char>(0x80 | (point >> 6 & 0x3F));
        } else {
            *out++ = static_cast<unsigned char>(0xF0 | point >> 18);
            *out++ = static_cast<unsigned char>(0x80 | (point >> 12 & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (point >> 6 & 0x3F));
        }
        *out++ = static_cast<unsigned char>(0x80 | (point & 0x3F));
    }
}

const QString& textOf(const QVariant& value)
{
    // Reads the string straight from the variant's storage, so callers check first that the type
    // is QString.
    return *static_cast<const QString*>(value.constData());
}

} // namespace

CompactRow::Tag CompactRow::tagOf(const QVariant& value, std::size_t& textSize)
{
    // textSize is set only for a text that UTF-8 can hold. An empty text measures 0 and becomes
    // ShortText, which keeps it apart from a null text.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return Tag::Null;
    case QMetaType::Int:
        return Tag::Int32;
    case QMetaType::LongLong:
        return Tag::Int64;
    case QMetaType::Double:
        return Tag::Float;
    case QMetaType::Bool:
        return Tag::Boolean;
    case QMetaType::QString: {
        const qsizetype size = utf8Size(textOf(value));
        if (size < 0)
            return Tag::Other;
        textSize = std::size_t(size);
        return textSize <= shortTextSize ? Tag::ShortText : Tag::Text;
    }
    default:
        // The DateTime type id is known only at run time, so it cannot be a case label.
        return value.typeId() == qMetaTypeId<sysutils::DateTime>() ? Tag::DateTime : Tag::Other;
    }
}

CompactRow::CompactRow(const Row& row)
{
    // The thread-local builder keeps its buffer's capacity from row to row, and finish copies out
    // only the bytes this row needs.
    thread_local Builder builder;
    builder.start(static_cast<int>(row.size()));
    for (std::size_t cell = 0; cell < row.size(); ++cell)
        builder.setValue(static_cast<int>(cell), row[cell]);
    *this = builder.finish();
}

CompactRow::CompactRow(const CompactRow& other)
    : block_(other.block_)
{
    // Relaxed ordering is enough to add a reference, because the row being copied already holds
    // one, so the block cannot be freed meanwhile.
    if (block_)
        block_->references.fetch_add(1, std::memory_order_relaxed);
}

CompactRow::CompactRow(CompactRow&& other) noexcept
    : block_(std::exchange(other.block_, nullptr))
{
}

CompactRow& CompactRow::operator=(CompactRow other) noexcept
{
    // Copy and swap: the parameter leaves with the old block and releases it as it is destroyed.
    std::swap(block_, other.block_);
    return *this;
}

CompactRow::~CompactRow()
{
    // Only the owner that brings the count from 1 to 0 tears the block down; acquire-release
    // ordering makes every other owner's use happen before that.
    if (!block_ || block_->references.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // Only Other cells hold constructed QVariants; every other cell is plain bytes and needs no
    // destructor.
    for (int cell = 0; cell < cellCount(); ++cell) {
        if (tag(cell) == Tag::Other)
            reinterpret_cast<QVariant*>(block_->bytes() + readSlot<Place>(slot(cell)).offset)->~QVariant();
    }
    // The Block is destroyed, then its memory is freed with the same alignment that finish
    // allocated it with.
    block_->~Block();
    ::operator delete(block_, std::align_val_t(alignof(QVariant)));
}

int CompactRow::cellCount() const
{
    // A default-constructed row has no block and counts zero cells. The other readers need a block
    // and a cell number below cellCount.
    return block_ ? static_cast<int>(block_->cells) : 0;
}

CompactRow::Tag CompactRow::tag(int cell) const
{
    const unsigned char both = block_->bytes()[Block::tagsOffset() + cell / 2];
    // An even cell uses the low half-byte and an odd cell the high one: cell 3 reads the high half
    // of the second tag byte.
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
        // The slot's last byte holds the length, from 0 to 7.
        return QString::fromUtf8(reinterpret_cast<const char*>(data), data[shortTextSize]);
    case Tag::Text: {
        const Place place = readSlot<Place>(data);
        return QString::fromUtf8(reinterpret_cast<const char*>(block_->bytes() + place.offset), place.size);
    }
    case Tag::Other:
        // Returns a copy of the kept variant, so the shared block stays unchanged.
        return *reinterpret_cast<const QVariant*>(block_->bytes() + readSlot<Place>(data).offset);
    }
    return {};
}

KeyValue CompactRow::key(int cell) const
{
    // Integer cells become keys straight from their slots, without building a QVariant; a null
    // cell gives a default KeyValue.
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

CompactRow CompactRow::withCells(int first, const Row& cells) const
{
    thread_local Builder builder;
    // The copy keeps this row's cell count. cells is indexed by cell number, so it needs an entry
    // for each cell from first up to cellCount.
    builder.start(cellCount());
    for (int cell = 0; cell < first; ++cell)
        builder.copyCell(cell, *this);
    for (int cell = first; cell < cellCount(); ++cell)
        builder.setValue(cell, cells[std::size_t(cell)]);
    return builder.finish();
}

Row CompactRow::cells() const
{
    Row row;
    row.reserve(std::size_t(cellCount()));
    for (int cell = 0; cell < cellCount(); ++cell)
        row.push_back(value(cell));
    return row;
}

void CompactRow::Builder::start(int cells)
{
    // Resets the buffer for each row to header, tags and slots while keeping its capacity; long
    // texts are appended later.
    cells_ = static_cast<std::uint32_t>(cells);
    // Every tag and slot starts at zero: null.
    bytes_.assign(Block::slotsOffset(cells_) + cells_ * slotSize, 0);
    others_.clear();
    otherBytes_ = 0;
}

void CompactRow::Builder::setTag(int cell, Tag tag)
{
    unsigned char& both = bytes_[Block::tagsOffset() + std::size_t(cell) / 2];
    // Tags are ORed into bytes that start at zero, so a cell may be set only once after start: a
    // second tag would mix its bits with the first.
    both |= cell % 2 == 0 ? static_cast<unsigned char>(tag) : static_cast<unsigned char>(tag) << 4;
}

unsigned char* CompactRow::Builder::slot(int cell)
{
    // Offsets in the buffer equal offsets in the finished block, because the buffer begins with
    // room for the header.
    return bytes_.data() + Block::slotsOffset(cells_) + std::size_t(cell) * slotSize;
}

template <typename T> void CompactRow::Builder::setSlot(int cell, Tag tag, T value)
{
    setTag(cell, tag);
    writeSlot(slot(cell), value);
}

void CompactRow::Builder::setInt32(int cell, int value)
{
    setSlot(cell, Tag::Int32, value);
}
void CompactRow::Builder::setInt64(int cell, qint64 value)
{
    setSlot(cell, Tag::Int64, value);
}
void CompactRow::Builder::setFloat(int cell, double value)
{
    setSlot(cell, Tag::Float, value);
}
void CompactRow::Builder::setDateTime(int cell, double days)
{
    setSlot(cell, Tag::DateTime, days);
}
void CompactRow::Builder::setBoolean(int cell, bool value)
{
    setSlot(cell, Tag::Boolean, value);
}

unsigned char* CompactRow::Builder::placeText(int cell, std::size_t size)
{
    // A 5-byte text goes into the slot, with 5 in the slot's last byte. A 12-byte text goes after
    // everything appended so far, and the slot records that offset and 12.
    if (size <= shortTextSize) {
        setTag(cell, Tag::ShortText);
        slot(cell)[shortTextSize] = static_cast<unsigned char>(size);
        return slot(cell);
    }
    setTag(cell, Tag::Text);
    const std::size_t at = bytes_.size();
    // Growing the buffer may move it, so the returned pointer must be filled before the next text
    // is placed.
    bytes_.resize(at + size);
    writeSlot(slot(cell), Place{std::uint32_t(at), std::uint32_t(size)});
    return bytes_.data() + at;
}

void CompactRow::Builder::setText(int cell, const char* utf8, std::size_t size)
{
    std::memcpy(placeText(cell, size), utf8, size);
}

void CompactRow::Builder::setValue(int cell, const QVariant& value)
{
    std::size_t textSize = 0;
    switch (tagOf(value, textSize)) {
    case Tag::Null:
        break;
    case Tag::Int32:
        setInt32(cell, *static_cast<const int*>(value.constData()));
        break;
    case Tag::Int64:
        setInt64(cell, *static_cast<const qlonglong*>(value.constData()));
        break;
    case Tag::Float:
        setFloat(cell, *static_cast<const double*>(value.constData()));
        break;
    case Tag::DateTime:
        setDateTime(cell, static_cast<const sysutils::DateTime*>(value.constData())->days());
        break;
    case Tag::Boolean:
        setBoolean(cell, *static_cast<const bool*>(value.constData()));
        break;
    case Tag::ShortText:
    case Tag::Text:
        writeUtf8(textOf(value), placeText(cell, textSize));
        break;
    case Tag::Other:
        setTag(cell, Tag::Other);
        // The variant waits aside until finish moves it into the block. otherBytes_ only estimates
        // the payload of byte arrays and texts, for size().
        others_.emplace_back(std::uint32_t(cell), value);
        if (value.typeId() == QMetaType::QByteArray)
            otherBytes_ += std::size_t(static_cast<const QByteArray*>(value.constData())->size());
        else if (value.typeId() == QMetaType::QString)
            otherBytes_ += std::size_t(textOf(value).size()) * sizeof(QChar);
        break;
    }
}

void CompactRow::Builder::copyCell(int cell, const CompactRow& row)
{
    const Tag tag = row.tag(cell);
    const unsigned char* from = row.slot(cell);
    // A long text's bytes are copied into this buffer, because its offset in the other block need
    // not be free here.
    if (tag == Tag::Text) {
        const Place place = readSlot<Place>(from);
        setText(cell, reinterpret_cast<const char*>(row.block_->bytes() + place.offset), place.size);
    } else if (tag == Tag::Other) {
        // Copies the kept variant, so that each row owns one.
        setValue(cell, row.value(cell));
    } else {
        setTag(cell, tag);
        // These slots hold the value itself, including a short text's length byte.
        std::memcpy(slot(cell), from, slotSize);
    }
}

std::size_t CompactRow::Builder::size() const
{
    // Adds the kept variants and their estimated payload to the padded buffer, so a caller can
    // weigh a row before finishing it.
    return aligned(bytes_.size()) + others_.size() * sizeof(QVariant) + otherBytes_;
}

CompactRow CompactRow::Builder::finish()
{
    const std::size_t othersAt = aligned(bytes_.size());
    const std::size_t size = othersAt + others_.size() * sizeof(QVariant);
    // The kept variants go after the padded end of the buffer, at offsets aligned for QVariant.
    auto* bytes = static_cast<unsigned char*>(::operator new(size, std::align_val_t(alignof(QVariant))));
    // The buffer's header bytes are skipped, because the Block is constructed over them below with
    // its count at one.
    std::memcpy(bytes + sizeof(Block), bytes_.data() + sizeof(Block), bytes_.size() - sizeof(Block));
    CompactRow row;
    row.block_ = new (bytes) Block;
    row.block_->cells = cells_;
    std::size_t nextOther = othersAt;
    for (auto& [cell, value] : others_) {
        new (bytes + nextOther) QVariant(std::move(value));
        // A kept variant's Place carries only its offset; its size stays 0.
        writeSlot(bytes + Block::slotsOffset(cells_) + cell * slotSize, Place{std::uint32_t(nextOther), 0});
        nextOther += sizeof(QVariant);
    }
    // The moved-from variants are dropped, and bytes_ keeps its capacity for the next start.
    others_.clear();
    return row;
}

} // namespace db
