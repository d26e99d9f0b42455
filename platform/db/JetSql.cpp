/*
 * Scans the SQL one character at a time and copies it through, except for the text inside double
 * quotes, which it re-quotes as a single-quoted literal. Single-quoted strings and bracketed names
 * are copied verbatim.
 */
#include "db/JetSql.h"

namespace db {

QString jetToSqlite(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'[') {
            // Copy the quoted part through; '' inside a string is an escaped quote.
            const QChar close = c == u'[' ? QChar(u']') : QChar(u'\'');
            out += c;
            // A quoted part with no closing character is copied to the end of the text.
            for (++i; i < n; ++i) {
                out += sql[i];
                if (sql[i] == close)
                    break;
            }
            continue;
        }
        if (c != u'"') {
            out += c;
            continue;
        }
        // The body's single quotes are doubled and a doubled double quote becomes one; for example
        // "a""b's" becomes 'a"b''s'.
        out += u'\'';
        for (++i; i < n; ++i) {
            if (sql[i] == u'"') {
                if (i + 1 < n && sql[i + 1] == u'"') {
                    out += u'"';
                    ++i;
                    continue;
                }
                break;
            }
            if (sql[i] == u'\'')
                out += u'\'';
            out += sql[i];
        }
        out += u'\'';
    }
    return out;
}

} // namespace db
