#pragma once

#include "db/Row.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db {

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

// The first row holding each key in one cell column of a list of rows.
class KeyIndex {
public:
    KeyIndex(const std::vector<Row>& rows, int cell);
    // The position of the first row with the key, or -1.
    int find(const KeyValue& key) const;

private:
    QHash<qint64, int> integers_;
    QHash<double, int> numbers_;
    QHash<QString, int> texts_;
};

} // namespace db
