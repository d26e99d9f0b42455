/*
 * Reads each row's value in one column once through valueOf_ and turns it into a Key: a group,
 * plus order-preserving bits for a number or the index of the case-folded text in texts_ for a
 * text. Texts compare through ranks_, their places among the sorted distinct folded texts, so
 * comparing two keys takes integer compares only. ascending_ is built by one full sort and then
 * kept sorted by erasing and inserting single rows through placeOf(), which needs keys_, ranks_
 * and ascending_ to agree before each search. rawIndexes_ maps raw text to folded index only while
 * one batch of keys is read.
 */
#include "widgets/GridSortKeys.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <tuple>

namespace widgets {

namespace {

// The bits of a double as an unsigned number that orders as the doubles do (zero of either
// sign as one value). Whole numbers compare as doubles, exact up to 2^53.
std::uint64_t orderedBits(double number)
{
    // Negative zero compares equal to zero and is turned into positive zero; otherwise the two
    // would get different bits.
    if (number == 0)
        number = 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    constexpr std::uint64_t sign = std::uint64_t(1) << 63;
    // Non-negative doubles get the sign bit set and negative ones have all bits flipped, so
    // negatives sort lower: 1.0 (0x3FF0000000000000) becomes 0xBFF0000000000000, and -1.0
    // (0xBFF0000000000000) becomes the smaller 0x400FFFFFFFFFFFFF.
    return bits & sign ? ~bits : bits | sign;
}

// A view of the QString's UTF-16 buffer without copying; it stays valid only while that string's
// data does.
std::u16string_view unitsOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.constData()), std::size_t(text.size())};
}

} // namespace

GridSortKeys::GridSortKeys(int rows, int column, ValueOf valueOf)
    : column_(column)
    , valueOf_(std::move(valueOf))
{
    keys_.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row)
        keys_.push_back(keyOf(row));
    // The raw-text cache serves only this batch of keys; the ranks must be current before
    // orderedValue() is used below.
    rawIndexes_.clear();
    rankTexts();
    // Sorted on the keys laid out in a row of their own, ties broken by the row: one order
    // without a stable sort.
    struct Entry {
        std::uint64_t value;
        int row;
        Group group;
    };
    std::vector<Entry> entries;
    entries.reserve(keys_.size());
    for (int row = 0; row < rows; ++row)
        entries.push_back({orderedValue(keys_[std::size_t(row)]), row, keys_[std::size_t(row)].group});
    std::sort(entries.begin(), entries.end(), [](const Entry& left, const Entry& right) {
        return std::tie(left.group, left.value, left.row) < std::tie(right.group, right.value, right.row);
    });
    ascending_.reserve(entries.size());
    for (const Entry& entry : entries)
        ascending_.push_back(entry.row);
}

GridSortKeys::Key GridSortKeys::keyOf(int row)
{
    // Invalid values keep the Empty group and sort last; integer types and bool become doubles, so
    // they share one order with real numbers.
    const QVariant value = valueOf_(row);
    Key key;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        key.group = Group::Number;
        key.value = orderedBits(double(value.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        key.group = Group::Number;
        key.value = orderedBits(value.toDouble());
        break;
    default: {
        key.group = Group::Text;
        const QString text = value.toString();
        // Each distinct raw text is folded once per batch; a text seen before reuses its folded
        // index.
        auto known = rawIndexes_.find(unitsOf(text));
        if (known == rawIndexes_.end())
            known = rawIndexes_.emplace(unitsOf(text), foldedIndexOf(text)).first;
        key.value = known->second;
        break;
    }
    }
    return key;
}

std::uint32_t GridSortKeys::foldedIndexOf(const QString& text)
{
    const QString folded = text.toCaseFolded();
    const auto known = textIndexes_.find(unitsOf(folded));
    if (known != textIndexes_.end())
        return known->second;
    // A new folded text gets the next index and makes the ranks stale, so rankTexts() must run
    // before its key is compared.
    const auto index = std::uint32_t(texts_.size());
    texts_.push_back(folded);
    // The characters of a string stay where they are as the list grows.
    textIndexes_.emplace(unitsOf(texts_.back()), index);
    ranksStale_ = true;
    return index;
}

void GridSortKeys::rankTexts()
{
    if (!ranksStale_)
        return;
    // Sorts the indexes of texts_ by their folded texts and stores each index's place: texts_ =
    // [pear, apple] gives byText = [1, 0] and ranks_ = [1, 0]. Existing texts keep their relative
    // ranks when new ones arrive, so ascending_ stays sorted after a rerank.
    std::vector<std::uint32_t> byText(texts_.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(),
              [this](std::uint32_t left, std::uint32_t right) { return texts_[left] < texts_[right]; });
    ranks_.resize(texts_.size());
    for (std::uint32_t rank = 0; rank < byText.size(); ++rank)
        ranks_[byText[rank]] = rank;
    ranksStale_ = false;
}

std::uint64_t GridSortKeys::orderedValue(const Key& key) const
{
    return key.group == Group::Text ? ranks_[key.value] : key.value;
}

int GridSortKeys::compare(const Key& left, const Key& right) const
{
    // The group order Number, Text, Empty decides first; values are compared only within one
    // group.
    if (left.group != right.group)
        return left.group < right.group ? -1 : 1;
    const std::uint64_t leftValue = orderedValue(left);
    const std::uint64_t rightValue = orderedValue(right);
    return leftValue < rightValue ? -1 : (leftValue > rightValue ? 1 : 0);
}

bool GridSortKeys::before(int leftRow, int rightRow, Qt::SortOrder order) const
{
    const int keys = compare(keys_[std::size_t(leftRow)], keys_[std::size_t(rightRow)]);
    if (keys != 0)
        return order == Qt::AscendingOrder ? keys < 0 : keys > 0;
    // Equal keys fall back to row number in both orders, so equal values keep the rows' order even
    // in descending order.
    return leftRow < rightRow;
}

std::vector<int> GridSortKeys::rows(Qt::SortOrder order) const
{
    if (order == Qt::AscendingOrder)
        return ascending_;
    // The runs of equal keys from the last to the first, each still in the rows' order.
    std::vector<int> descending;
    descending.reserve(ascending_.size());
    // Example: ascending_ = [4, 1, 3, 0] with keys a, b, b, c gives [0, 1, 3, 4], where the run of
    // b stays as 1, 3.
    for (std::size_t end = ascending_.size(); end > 0;) {
        const Key& key = keys_[std::size_t(ascending_[end - 1])];
        std::size_t begin = end - 1;
        while (begin > 0 && keys_[std::size_t(ascending_[begin - 1])] == key)
            --begin;
        descending.insert(descending.end(), ascending_.begin() + std::ptrdiff_t(begin),
                          ascending_.begin() + std::ptrdiff_t(end));
        end = begin;
    }
    return descending;
}

// A binary search with the row's current entry in keys_, so a row must be found under the key it
// is stored by.
std::vector<int>::iterator GridSortKeys::placeOf(int row)
{
    return std::lower_bound(ascending_.begin(), ascending_.end(), row,
                            [this](int left, int right) { return before(left, right, Qt::AscendingOrder); });
}

void GridSortKeys::rowsInserted(int first, int last)
{
    const int count = last - first + 1;
    // Existing rows are renumbered first, then the new keys are read by their new row numbers.
    for (int& row : ascending_) {
        if (row >= first)
            row += count;
    }
    std::vector<Key> added;
    for (int row = first; row <= last; ++row)
        added.push_back(keyOf(row));
    // keys_ is indexed by row, so the new keys are spliced in at first and later rows' keys move
    // along.
    keys_.insert(keys_.begin() + first, added.begin(), added.end());
    rawIndexes_.clear();
    rankTexts();
    // New rows may bring new texts, so the ranks are recomputed before each new row is placed by
    // binary search.
    for (int row = first; row <= last; ++row)
        ascending_.insert(placeOf(row), row);
}

void GridSortKeys::rowsRemoved(int first, int last)
{
    const int count = last - first + 1;
    // Removed rows are dropped and later ones renumbered, so removing 2..3 turns row 5 into 3;
    // texts_ keeps the texts of removed rows.
    std::erase_if(ascending_, [first, last](int row) { return row >= first && row <= last; });
    for (int& row : ascending_) {
        if (row > last)
            row -= count;
    }
    keys_.erase(keys_.begin() + first, keys_.begin() + last + 1);
}

bool GridSortKeys::rowsChanged(int first, int last)
{
    bool changed = false;
    for (int row = first; row <= last; ++row) {
        const Key key = keyOf(row);
        // A row whose key is unchanged keeps its place in ascending_.
        if (key == keys_[std::size_t(row)])
            continue;
        // Found by the key it had, then placed by the new one.
        ascending_.erase(placeOf(row));
        keys_[std::size_t(row)] = key;
        // The ranks are refreshed before the new key is placed, since it may hold a text that
        // keyOf() has just added.
        rankTexts();
        ascending_.insert(placeOf(row), row);
        changed = true;
    }
    // Empties the batch cache once all the changed rows are read.
    rawIndexes_.clear();
    return changed;
}

} // namespace widgets
