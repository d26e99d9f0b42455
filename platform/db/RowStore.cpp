#include "db/RowStore.h"

#include <algorithm>

namespace db {

template <typename Notify> void RowStore::changed(RowStoreObserver* origin, Notify notify) {
    indexes_.clear();
    // An observer may detach while being told; walk a copy.
    const auto observers = observers_;
    for (RowStoreObserver* observer : observers) {
        if (observer != origin)
            notify(observer);
    }
}

void RowStore::reset(std::vector<Row> rows, RowStoreObserver* origin) {
    rows_ = std::move(rows);
    changed(origin, [](RowStoreObserver* observer) { observer->storeReset(); });
}

void RowStore::insert(int position, Row row, RowStoreObserver* origin) {
    rows_.insert(rows_.begin() + position, std::move(row));
    changed(origin, [position](RowStoreObserver* observer) { observer->storeRowInserted(position); });
}

void RowStore::remove(int position, RowStoreObserver* origin) {
    rows_.erase(rows_.begin() + position);
    changed(origin, [position](RowStoreObserver* observer) { observer->storeRowRemoved(position); });
}

void RowStore::replace(int position, Row row, RowStoreObserver* origin) {
    rows_[position] = std::move(row);
    changed(origin, [position](RowStoreObserver* observer) { observer->storeRowChanged(position); });
}

void RowStore::attach(RowStoreObserver* observer) {
    observers_.push_back(observer);
}

void RowStore::detach(RowStoreObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

int RowStore::find(int cell, const KeyValue& key) const {
    auto it = indexes_.find(cell);
    if (it == indexes_.end())
        it = indexes_.emplace(cell, KeyIndex(rows_, cell)).first;
    return it->second.find(key);
}

} // namespace db
