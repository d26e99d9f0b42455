#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace sysutils {

// A program's version block, as the build writes it (UTF-8 text, one item per line):
//
//     FIXED <flag mask> <flags> <file type> <file subtype>     (numbers, decimal or 0x hex)
//     TRANSLATION <language> <code page>                       (one line per translation)
//     STRINGS <language and code page as eight hex digits>
//     <key>=<value>                                            (the table's strings)
//
// The fixed part and every table are optional. Unknown or malformed lines are skipped.
struct VersionBlock {
    struct Fixed {
        quint32 flagsMask = 0;
        quint32 flags = 0;
        quint32 fileType = 0;
        quint32 fileSubtype = 0;
    };
    struct Translation {
        quint16 language = 0;
        quint16 codePage = 0;
    };

    std::optional<Fixed> fixed;
    std::vector<Translation> translations;
    // Table name ("041004E4", compared without regard to case) -> key -> value.
    QHash<QString, QHash<QString, QString>> stringTables;

    static VersionBlock parse(const QByteArray& bytes);
    // The value of a key in a table, as the version-resource query "\StringFileInfo\<table>\<key>"
    // finds it; nullopt when the table or the key is missing.
    std::optional<QString> query(const QString& table, const QString& key) const;
};

} // namespace sysutils
