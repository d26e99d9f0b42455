#pragma once

#include "db/KeyIndex.h"
#include "db/Row.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace db {

// The cells of a stored row packed in one block: a type tag per cell, an 8-byte slot per cell
// holding a number, a date, a short text or where a longer value lies, then the texts as UTF-8.
// A value of any other kind is kept as it is, inside the block. Every value reads back with
// its type, null and empty text kept apart. Copies share the block, which never changes.
class CompactRow {
public:
    class Builder;

    CompactRow() = default;
    explicit CompactRow(const Row& row);
    CompactRow(const CompactRow& other);
    CompactRow(CompactRow&& other) noexcept;
    CompactRow& operator=(CompactRow other) noexcept;
    ~CompactRow();

    int cellCount() const;
    QVariant value(int cell) const;
    KeyValue key(int cell) const;
    Row cells() const;
    // A copy whose cells from the first given on hold the values of those cells in cells.
    CompactRow withCells(int first, const Row& cells) const;

private:
    struct Block;
    enum class Tag : std::uint8_t;

    // How a value is kept, and the size of a text in UTF-8.
    static Tag tagOf(const QVariant& value, std::size_t& textSize);
    Tag tag(int cell) const;
    const unsigned char* slot(int cell) const;

    Block* block_ = nullptr;
};

// Packs one row after another cell by cell, typed, into a buffer kept from row to row; each
// row finished takes a block of its exact size. Each cell is set at most once, else it is null.
class CompactRow::Builder {
public:
    void start(int cells);
    void setInt32(int cell, int value);
    void setInt64(int cell, qint64 value);
    void setFloat(int cell, double value);
    void setDateTime(int cell, double days);
    void setBoolean(int cell, bool value);
    // A text as UTF-8, which reads back as QString::fromUtf8 reads it; empty text is for null.
    void setText(int cell, const char* utf8, std::size_t size);
    void setValue(int cell, const QVariant& value);
    void copyCell(int cell, const CompactRow& row);
    // The bytes the row will take, and those of the values kept whole.
    std::size_t size() const;
    CompactRow finish();

private:
    void setTag(int cell, Tag tag);
    unsigned char* slot(int cell);
    template <typename T> void setSlot(int cell, Tag tag, T value);
    // A long text's bytes go at the end of the buffer; its slot tells where.
    unsigned char* placeText(int cell, std::size_t size);

    // The block as it will be up to its texts; values kept whole wait apart.
    std::vector<unsigned char> bytes_;
    std::vector<std::pair<std::uint32_t, QVariant>> others_;
    std::size_t otherBytes_ = 0;
    std::uint32_t cells_ = 0;
};

} // namespace db
