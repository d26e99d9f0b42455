#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ini {

// An ini file read whole when constructed. A missing or unreadable file reads as empty.
// Section and key names compare without regard to case; the first of repeated sections or
// keys wins. A byte-order mark decides the encoding, else the text is in the ANSI code page.
class IniFile {
public:
    explicit IniFile(const QString& path);

    bool hasKey(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value as a 32-bit integer (decimal with optional sign, or hexadecimal after 0x,
    // 0X or $); a missing key or any other text gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // A switch: on when the value reads as a non-zero integer, off when it reads as 0.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

private:
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    const Entry* find(const QString& section, const QString& key) const;

    std::vector<Entry> entries_;
};

} // namespace ini
