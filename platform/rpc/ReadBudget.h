#pragma once

#include <QtGlobal>

namespace rpc {

// What the values read from one text may take, in proportion to its size: a one-digit number
// takes a slot of tens of bytes for two bytes of text, an empty record a hundred for three,
// so that a text of a few megabytes could otherwise stand for gigabytes. Answers of the
// server take a few times their size. The cells of data sets are DataSetBounds' to count.
class ReadBudget {
public:
    static constexpr qsizetype bytesPerTextByte = 8;
    // Room for small texts.
    static constexpr qsizetype baseBytes = qsizetype(4) << 20;
    // What the heap adds to each block it gives.
    static constexpr qsizetype blockOverhead = 16;
    // A name in the index of a long record: the folded name and its place in a hash node.
    static constexpr qsizetype indexEntryBytes = 64;
    // Member names a reader keeps for sharing: far more than any record has, few enough to
    // stay small.
    static constexpr qsizetype maxSharedNames = 4096;

    explicit ReadBudget(qsizetype textSize);

    // Counts what a value about to be made takes; raises rpc::Error past the budget.
    void spend(qsizetype bytes);
    // Slots for `count` items of `size` bytes each, in one block.
    void spendBlock(qsizetype count, qsizetype size);
    // A text of that many characters.
    void spendText(qsizetype length);

private:
    qsizetype left_;
};

} // namespace rpc
