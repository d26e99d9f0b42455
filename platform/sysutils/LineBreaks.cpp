/*
 * Both functions walk the text once and treat CR LF as a single break. A lone CR, a lone LF and a
 * CR LF pair each count as one break.
 */
#include "sysutils/LineBreaks.h"

namespace sysutils {

QString adjustLineBreaks(const QString& text)
{
    QString adjusted;
    // One sixteenth extra leaves room for the lone breaks that grow to two characters.
    adjusted.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            adjusted += QStringLiteral("\r\n");
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            adjusted += QStringLiteral("\r\n");
        } else {
            adjusted += c;
        }
    }
    return adjusted;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Only a last line without a break is added here, so "a\n" gives ["a"] and "a\n\n" gives ["a",
    // ""].
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

} // namespace sysutils
