#pragma once

#include "db/CompactRow.h"
#include "db/KeyIndex.h"
#include "db/Row.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace db {

// Told of every change to the rows of a store by another party: before and after a row
// comes or goes, after a row changes or all rows are replaced.
class RowStoreObserver {
public:
    virtual void storeRowAboutToBeInserted(int position) = 0;
    virtual void storeRowInserted(int position) = 0;
    virtual void storeRowAboutToBeRemoved(int position) = 0;
    virtual void storeRowRemoved(int position) = 0;
    virtual void storeRowChanged(int position) = 0;
    virtual void storeReset() = 0;

protected:
    ~RowStoreObserver() = default;
};

// The rows of a data set, shared with its clones. Each change is reported to every attached
// observer except the one that made it, which keeps its own position. Key indexes are built
// on first use and kept in step with every change but a reset.
class RowStore {
public:
    int size() const { return static_cast<int>(rows_.size()); }
    const CompactRow& row(int position) const { return rows_[position]; }
    QVariant value(int position, int cell) const { return rows_[position].value(cell); }
    // The cells of the row, to work on.
    Row cells(int position) const { return rows_[position].cells(); }
    const std::vector<CompactRow>& rows() const { return rows_; }

    void reset(std::vector<CompactRow> rows, RowStoreObserver* origin);
    // Takes the rows out, leaving none, for a reset that follows at once (and tells the
    // observers); nothing may read the store in between.
    std::vector<CompactRow> take() { return std::exchange(rows_, {}); }
    void insert(int position, const Row& row, RowStoreObserver* origin);
    void remove(int position, RowStoreObserver* origin);
    void replace(int position, const Row& row, RowStoreObserver* origin);
    // Lets change alter the cells of each listed row, then reports each as changed.
    void change(const std::vector<int>& positions, const std::function<void(Row&)>& change, RowStoreObserver* origin);

    void attach(RowStoreObserver* observer);
    void detach(RowStoreObserver* observer);

    // The first row whose cell holds the key, or -1.
    int find(int cell, const KeyValue& key) const;
    // Counts the changes, so that positions found earlier can be trusted while it stays.
    quint64 version() const { return version_; }

private:
    template <typename Notify> void tell(RowStoreObserver* origin, Notify notify);
    void changed();
    // The keys of the row at the position in each indexed cell (null where none is).
    std::vector<KeyValue> indexedKeys(int position) const;
    // Tells the indexes that the row at the position changed from the keys before.
    void keyChanged(int position, const std::vector<KeyValue>& before);

    std::vector<CompactRow> rows_;
    std::vector<RowStoreObserver*> observers_;
    mutable std::vector<std::unique_ptr<KeyIndex>> indexes_;
    // The last key found: lookup fields of one key into one list (a municipality's code and
    // its province) ask for it one after the other.
    mutable int lastCell_ = -1;
    mutable KeyValue lastKey_;
    mutable int lastPosition_ = -1;
    quint64 version_ = 0;
};

} // namespace db
