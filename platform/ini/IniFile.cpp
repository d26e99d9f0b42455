/*
 * Reads an ini file once into a flat list of section, key and value entries, and answers every
 * lookup by scanning that list from the start. The constructor decodes the bytes, using a
 * byte-order mark when there is one and the ANSI code page otherwise. It then walks the lines and
 * keeps track of the current section. All the typed readers go through find, so the first matching
 * entry wins and names compare without regard to case.
 */
#include "ini/IniFile.h"

#include "sysutils/AnsiCodePage.h"
#include "sysutils/StrToInt.h"

#include <QFile>
#include <QList>
#include <QStringDecoder>

namespace ini {

namespace {

QString decode(const QByteArray& bytes)
{
    if (auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);
        QString text = decoder(bytes);
        // The decoder keeps the mark as U+FEFF. Without this removal, a "[" or ";" on the first
        // line would not be recognised as a section header or a comment.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return sysutils::fromAnsi(bytes);
}

// Values keep their inner text when wrapped in one pair of matching quotes.
QString unquote(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = decode(file.readAll());

    QString section;
    // Lines split on '\n' only. The '\r' of CRLF endings is dropped by trimmed below.
    const auto lines = QStringView(text).split(u'\n');
    for (QStringView rawLine : lines) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            // Without a closing bracket the rest of the line is the name: "[Main" gives "Main",
            // and "[ Db ] x" gives "Db".
            section = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed().toString();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line with no '=' is skipped, and so is one that starts with '=', since it has an empty
        // key. Entries before any section header get an empty section name.
        if (equals <= 0)
            continue;
        entries_.push_back(
            {section, line.left(equals).trimmed().toString(), unquote(line.mid(equals + 1).trimmed().toString())});
    }
}

const IniFile::Entry* IniFile::find(const QString& section, const QString& key) const
{
    for (const Entry& entry : entries_)
        if (entry.section.compare(section, Qt::CaseInsensitive) == 0 &&
            entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return find(section, key) != nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Entry* entry = find(section, key);
    return entry ? entry->value : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const Entry* entry = find(section, key);
    return entry ? sysutils::strToIntDef(entry->value, defaultValue) : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The default goes in as 1 or 0, so a missing or non-integer value such as "yes" gives back
    // the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

} // namespace ini
