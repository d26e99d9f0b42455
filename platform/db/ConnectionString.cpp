/*
 * Finds the Data Source value in a semicolon-separated connection string, matching the key without
 * regard to case and trimming both key and value.
 */
#include "db/ConnectionString.h"

#include "db/Error.h"

#include <QList>

namespace db {

QString dataSourceOf(const QString& connectionString)
{
    const auto items = QStringView(connectionString).split(u';');
    for (QStringView item : items) {
        const qsizetype equals = item.indexOf(u'=');
        // Only the first = splits key from value, so "data source = a=b.db " gives "a=b.db". Items
        // without = are skipped.
        if (equals < 0 || item.left(equals).trimmed().compare(u"Data Source", Qt::CaseInsensitive) != 0)
            continue;
        const QString path = item.mid(equals + 1).trimmed().toString();
        // An empty value throws at once, and later items are not tried.
        if (path.isEmpty())
            throw Error(
                QStringLiteral("La stringa di connessione non indica alcun file di database (Data Source vuoto)."));
        return path;
    }
    throw Error(QStringLiteral("La stringa di connessione non ha la voce Data Source."));
}

} // namespace db
