/*
 * parse reads the block line by line and keeps a pointer to the table named by the latest STRINGS
 * line, so the key=value lines that follow land in that table. query looks a key up in one table.
 */
#include "sysutils/VersionBlock.h"

#include <QStringList>

namespace sysutils {

namespace {

std::optional<quint32> number(const QString& text)
{
    bool ok = false;
    // Anything toUInt rejects, such as an empty text or a value above 0xFFFFFFFF, gives nullopt.
    const quint32 value =
        text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    return ok ? std::optional<quint32>(value) : std::nullopt;
}

} // namespace

VersionBlock VersionBlock::parse(const QByteArray& bytes)
{
    VersionBlock block;
    QHash<QString, QString>* table = nullptr;
    // The section may be padded with zeros after the text.
    const QString text = QString::fromUtf8(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
    for (const QString& line : text.split(u'\n')) {
        // Words are split on spaces only; a FIXED line with a bad number is skipped, and a later
        // FIXED line replaces an earlier one.
        const QStringList words = line.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 5 && words[0] == QLatin1String("FIXED")) {
            const auto mask = number(words[1]), flags = number(words[2]);
            const auto type = number(words[3]), subtype = number(words[4]);
            if (mask && flags && type && subtype)
                block.fixed = Fixed{*mask, *flags, *type, *subtype};
        } else if (words.size() == 3 && words[0] == QLatin1String("TRANSLATION")) {
            const auto language = number(words[1]), codePage = number(words[2]);
            if (language && codePage && *language <= 0xFFFF && *codePage <= 0xFFFF)
                block.translations.push_back({quint16(*language), quint16(*codePage)});
        } else if (words.size() == 2 && words[0] == QLatin1String("STRINGS")) {
            // operator[] creates the table or returns the existing one, so two STRINGS lines with
            // one name fill one table; this is the only insert into stringTables, and the pointer
            // is taken again right after it.
            table = &block.stringTables[words[1].toUpper()];
        } else if (table && line.contains(u'=')) {
            const qsizetype equals = line.indexOf(u'=');
            // The split is at the first '=', so a value may itself hold '='; a repeated key keeps
            // its last value.
            table->insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        }
    }
    return block;
}

std::optional<QString> VersionBlock::query(const QString& table, const QString& key) const
{
    // Table names were upper-cased when parsed, so "041004e4" finds "041004E4"; keys must match
    // exactly.
    const auto strings = stringTables.constFind(table.toUpper());
    if (strings == stringTables.constEnd())
        return std::nullopt;
    const auto value = strings->constFind(key);
    if (value == strings->constEnd())
        return std::nullopt;
    return *value;
}

} // namespace sysutils
