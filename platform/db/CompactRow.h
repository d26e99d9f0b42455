#pragma once

#include "db/KeyIndex.h"
#include "db/Row.h"

#include <cstdint>

namespace db {

// The cells of a stored row packed in one block: a type tag per cell, an 8-byte slot per cell
// holding a number, a date, a short text or where a longer value lies, then the texts as UTF-8.
// A value of any other kind is kept as it is, inside the block. Every value reads back with
// its type, null and empty text kept apart. Copies share the block, which never changes.
class CompactRow {
public:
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

private:
    struct Block;
    enum class Tag : std::uint8_t;

    // How a value is kept, and the size of a text in UTF-8.
    static Tag tagOf(const QVariant& value, std::size_t& textSize);
    Tag tag(int cell) const;
    const unsigned char* slot(int cell) const;

    Block* block_ = nullptr;
};

} // namespace db
