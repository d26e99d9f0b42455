#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace widgets {

// The rows of a table in the order of one column's values, taken once from the rows as typed
// keys and kept in step with its changes, so that sorting 100 000 rows compares small keys
// instead of asking the model for two values at every step, and sorting by the column again
// costs one pass. They order as a sorting proxy orders the values themselves: numbers by value,
// then texts without regard to case, then empty values; equal values in the rows' order.
class GridSortKeys {
public:
    // A row's value in the column: a number, a day count for a date, a text, or none.
    using ValueOf = std::function<QVariant(int row)>;

    GridSortKeys(int rows, int column, ValueOf valueOf);

    int column() const { return column_; }

    // After rows came into the table, or went.
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    // After rows changed; false when no key did.
    bool rowsChanged(int first, int last);

    // Whether the left row comes before the right one in the order.
    bool before(int leftRow, int rightRow, Qt::SortOrder order) const;
    // Every row, in the order.
    std::vector<int> rows(Qt::SortOrder order) const;

private:
    enum class Group : std::uint8_t { Number, Text, Empty };
    struct Key {
        // A number's bits in an order that compares as the numbers do; a text's index in texts_.
        std::uint64_t value = 0;
        Group group = Group::Empty;
        bool operator==(const Key& other) const = default;
    };

    // Reads a row's key; a text not seen before is added to the texts and asks for new ranks.
    Key keyOf(int row);
    // The index of a text's case-folded form among the texts, added when new.
    std::uint32_t foldedIndexOf(const QString& text);
    void rankTexts();
    // The key as an unsigned number in the order of its group.
    std::uint64_t orderedValue(const Key& key) const;
    int compare(const Key& left, const Key& right) const;
    // The position of the row in ascending_, found by its key.
    std::vector<int>::iterator placeOf(int row);

    int column_;
    ValueOf valueOf_;
    std::vector<Key> keys_;
    // Every row, in ascending order.
    std::vector<int> ascending_;
    // Texts by their UTF-16 units, with a quicker hash than Qt's (a lookup per row).
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
    };

    // Each text once, without regard to case, and its place among them.
    std::vector<QString> texts_;
    // The index of each of texts_, which hold the characters.
    std::unordered_map<std::u16string_view, std::uint32_t, TextHash> textIndexes_;
    // Each text as read and the index of its case-folded form, while keys are being taken (at
    // first, or of rows that came or changed): each text folded once, not once a row.
    std::unordered_map<std::u16string, std::uint32_t, TextHash, std::equal_to<>> rawIndexes_;
    std::vector<std::uint32_t> ranks_;
    bool ranksStale_ = false;
};

} // namespace widgets
