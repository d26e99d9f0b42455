#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace db {

// Hands out one shared copy of each text read repeatedly in a column (a means of travel,
// a room, a name), so that many rows hold one string. A column whose texts hardly repeat
// (document numbers) is left alone after a first sample.
class TextInterner {
public:
    QString text(const char* utf8, int size);

private:
    QHash<QByteArray, QString> texts_;
    int reads_ = 0;
    int hits_ = 0;
    bool enabled_ = true;
};

} // namespace db
