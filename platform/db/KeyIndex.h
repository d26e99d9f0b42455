#pragma once

#include "db/Row.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db {

class CompactRow;

// A value as a search or sort key: whole numbers of any type (and dates without time) as one
// integer, other numbers as a double, text without regard to case.
struct KeyValue {
    enum class Kind { Null, Integer, Number, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double number = 0;
    QString text;

    static KeyValue of(const QVariant& value);
    bool operator==(const KeyValue& other) const;
    // The database's order: nulls first, then numbers by value, then texts.
    int compare(const KeyValue& other) const;
};

// The first row holding each key in one cell column of a list of rows, kept in step with the
// rows as they come, go and change: one lookup after a change costs no new index.
class KeyIndex {
public:
    KeyIndex(const std::vector<CompactRow>& rows, int cell);
    // The position of the first row with the key, or -1.
    int find(const KeyValue& key) const;

    // After a row with the key was inserted at the position.
    void inserted(const std::vector<CompactRow>& rows, int position, const KeyValue& key);
    // After the row at the position, which held the key, was removed.
    void removed(const std::vector<CompactRow>& rows, int position, const KeyValue& key);
    // After the row at the position changed its key.
    void changed(const std::vector<CompactRow>& rows, int position, const KeyValue& before, const KeyValue& after);

private:
    // The first row holding a key and how many rows hold it.
    struct Holders {
        int first = 0;
        int count = 0;
    };
    template <typename Visit> void visit(const KeyValue& key, Visit visit);
    void add(int position, const KeyValue& key);
    void drop(const std::vector<CompactRow>& rows, int position, const KeyValue& key);
    // Moves every first position at or after the position by the step.
    void shift(int position, int step);

    int cell_;
    QHash<qint64, Holders> integers_;
    QHash<double, Holders> numbers_;
    QHash<QString, Holders> texts_;
};

} // namespace db
