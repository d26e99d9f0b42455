#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

namespace db {

// Hands out one shared copy of each text read repeatedly in a column (a means of travel,
// a room, a name), so that many rows hold one string. A column whose texts hardly repeat
// (document numbers) is left alone after a first sample.
class TextInterner {
public:
    QString text(const char* utf8, int size);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
    };

    std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts_;
    int reads_ = 0;
    int hits_ = 0;
    bool enabled_ = true;
};

} // namespace db
