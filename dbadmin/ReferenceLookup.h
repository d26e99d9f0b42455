#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <string>
#include <string_view>
#include <unordered_map>

namespace db {
class Connection;
class Statement;
}

// The IDs of a reference table of the client database by one text column: a value finds the
// first row in table order whose column equals it, letter case aside.
class ReferenceLookup {
public:
    ReferenceLookup(const db::Connection& connection, const QString& table, const QString& column);

    // The row's ID, or null when no row matches (a null value matches none).
    QVariant find(const QVariant& value) const;
    // The same for the value of a statement's column. Old files repeat a few places and
    // documents on every row: each text is looked up once, by its bytes.
    QVariant find(const db::Statement& statement, int column);

private:
    struct BytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
    };

    QHash<QString, QVariant> ids_;
    std::unordered_map<std::string, QVariant, BytesHash, std::equal_to<>> idsByBytes_;
};
