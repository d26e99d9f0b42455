#include "db/RowStore.h"

#include <algorithm>

namespace db {

template <typename Notify> void RowStore::tell(RowStoreObserver* origin, Notify notify)
{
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
    indexes_.clear();
    ++version_;
}

void RowStore::reset(std::vector<Row> rows, RowStoreObserver* origin)
{
    rows_ = std::move(rows);
    changed();
    tell(origin, [](RowStoreObserver* observer) { observer->storeReset(); });
}

void RowStore::insert(int position, Row row, RowStoreObserver* origin)
{
    tell(origin, [position](RowStoreObserver* observer) { observer->storeRowAboutToBeInserted(position); });
    rows_.insert(rows_.begin() + position, std::move(row));
    changed();
    tell(origin, [position](RowStoreObserver* observer) { observer->storeRowInserted(position); });
}

void RowStore::remove(int position, RowStoreObserver* origin)
{
    tell(origin, [position](RowStoreObserver* observer) { observer->storeRowAboutToBeRemoved(position); });
    rows_.erase(rows_.begin() + position);
    changed();
    tell(origin, [position](RowStoreObserver* observer) { observer->storeRowRemoved(position); });
}

void RowStore::replace(int position, Row row, RowStoreObserver* origin)
{
    rows_[position] = std::move(row);
    changed();
    tell(origin, [position](RowStoreObserver* observer) { observer->storeRowChanged(position); });
}

void RowStore::change(const std::vector<int>& positions, const std::function<void(Row&)>& change,
                      RowStoreObserver* origin)
{
    for (const int position : positions)
        change(rows_[position]);
    changed();
    for (const int position : positions)
        tell(origin, [position](RowStoreObserver* observer) { observer->storeRowChanged(position); });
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
    if (cell >= static_cast<int>(indexes_.size()))
        indexes_.resize(cell + 1);
    if (!indexes_[cell])
        indexes_[cell] = std::make_unique<KeyIndex>(rows_, cell);
    return indexes_[cell]->find(key);
}

} // namespace db
