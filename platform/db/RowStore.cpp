/*
 * Keeps the packed rows, per-cell key indexes built only when first searched, and the attached
 * observers in step. Each change alters the rows, lets every built index adjust from the keys held
 * before and after, moves the version on and clears the one-entry lookup cache. Observers other
 * than the origin are told last; insert and remove also tell them before the row comes or goes. A
 * reset drops all indexes, so the next find builds them again from the new rows.
 */
#include "db/RowStore.h"

#include <algorithm>

namespace db {

template <typename Notify> void RowStore::tell(RowStoreObserver* origin, Notify notify)
{
    // With no observers, or only the origin, nobody would be told, so the copy is skipped.
    if (observers_.empty() || (observers_.size() == 1 && observers_.front() == origin))
        return;
    // An observer may detach while being told; walk a copy.
    const auto observers = observers_;
    for (RowStoreObserver* observer : observers) {
        if (observer != origin)
            notify(observer);
    }
}

void RowStore::changed()
{
    // Clearing the cached cell makes the next find ask the index, since a position cached before
    // the change may now hold another row.
    lastCell_ = -1;
    ++version_;
}

std::vector<KeyValue> RowStore::indexedKeys(int position) const
{
    // Cells without an index keep a default key, so the result lines up with indexes_ cell by
    // cell.
    std::vector<KeyValue> keys(indexes_.size());
    for (std::size_t cell = 0; cell < indexes_.size(); ++cell) {
        if (indexes_[cell])
            keys[cell] = rows_[position].key(static_cast<int>(cell));
    }
    return keys;
}

void RowStore::reset(std::vector<CompactRow> rows, RowStoreObserver* origin)
{
    rows_ = std::move(rows);
    indexes_.clear();
    changed();
    tell(origin, [](RowStoreObserver* observer) { observer->storeReset(); });
}

void RowStore::insert(int position, const Row& row, RowStoreObserver* origin)
{
    tell(origin, [position](RowStoreObserver* observer) { observer->storeRowAboutToBeInserted(position); });
    rows_.insert(rows_.begin() + position, CompactRow(row));
    // Keys are read after the row is in place, so each index sees the new row at its position.
    const std::vector<KeyValue> keys = indexedKeys(position);
    for (std::size_t cell = 0; cell < indexes_.size(); ++cell) {
        if (indexes_[cell])
            indexes_[cell]->inserted(rows_, position, keys[cell]);
    }
    changed();
    tell(origin, [position](RowStoreObserver* observer) { observer->storeRowInserted(position); });
}

void RowStore::remove(int position, RowStoreObserver* origin)
{
    tell(origin, [position](RowStoreObserver* observer) { observer->storeRowAboutToBeRemoved(position); });
    // Keys are taken before the erase, while the row still exists; the indexes then get the rows
    // without it.
    const std::vector<KeyValue> keys = indexedKeys(position);
    rows_.erase(rows_.begin() + position);
    for (std::size_t cell = 0; cell < indexes_.size(); ++cell) {
        if (indexes_[cell])
            indexes_[cell]->removed(rows_, position, keys[cell]);
    }
    changed();
    tell(origin, [position](RowStoreObserver* observer) { observer->storeRowRemoved(position); });
}

void RowStore::replace(int position, const Row& row, RowStoreObserver* origin)
{
    // The old keys are kept so each index can move the position from its old key to its new one.
    const std::vector<KeyValue> before = indexedKeys(position);
    rows_[position] = CompactRow(row);
    keyChanged(position, before);
    changed();
    tell(origin, [position](RowStoreObserver* observer) { observer->storeRowChanged(position); });
}

void RowStore::change(const std::vector<int>& positions, const std::function<void(Row&)>& change,
                      RowStoreObserver* origin)
{
    // Indexes follow each row as it changes, but observers are told only after all listed rows
    // changed and the version moved, so any of them reading the store sees every row already
    // altered.
    for (const int position : positions) {
        const std::vector<KeyValue> before = indexedKeys(position);
        Row cells = rows_[position].cells();
        change(cells);
        rows_[position] = CompactRow(cells);
        keyChanged(position, before);
    }
    changed();
    for (const int position : positions)
        tell(origin, [position](RowStoreObserver* observer) { observer->storeRowChanged(position); });
}

void RowStore::keyChanged(int position, const std::vector<KeyValue>& before)
{
    const std::vector<KeyValue> after = indexedKeys(position);
    for (std::size_t cell = 0; cell < indexes_.size(); ++cell) {
        if (indexes_[cell])
            indexes_[cell]->changed(rows_, position, before[cell], after[cell]);
    }
}

void RowStore::attach(RowStoreObserver* observer)
{
    observers_.push_back(observer);
}

void RowStore::detach(RowStoreObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

int RowStore::find(int cell, const KeyValue& key) const
{
    if (cell == lastCell_ && key == lastKey_)
        return lastPosition_;
    // find is const, so indexes_ and the cache are mutable. For example, find(3, key) with one
    // slot grows the list to four; slots 1 and 2 stay null and are skipped by every change.
    if (cell >= static_cast<int>(indexes_.size()))
        indexes_.resize(cell + 1);
    if (!indexes_[cell])
        indexes_[cell] = std::make_unique<KeyIndex>(rows_, cell);
    lastCell_ = cell;
    lastKey_ = key;
    // A miss (-1) is cached as well.
    lastPosition_ = indexes_[cell]->find(key);
    return lastPosition_;
}

} // namespace db
