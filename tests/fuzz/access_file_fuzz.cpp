// libFuzzer target: any bytes after the header of an Access file, opened as a database of the
// previous version and every table read whole. Whatever the file holds, opening it either
// works or raises db::Error; libmdb itself runs in the reader's own process.

#include "FuzzInput.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Statement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QByteArray header("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    QByteArray bytes = fuzzBytes(data, size);
    bytes.replace(0, std::min<qsizetype>(header.size(), bytes.size()), header);
    const FuzzFile file(bytes);
    try {
        db::Connection connection(QStringLiteral("Data Source=%1;").arg(file.path()));
        connection.open();
        QStringList tables;
        for (db::Statement list(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
             list.next();)
            tables << list.value(0).toString();
        for (const QString& table : tables) {
            db::Statement rows(connection, QStringLiteral("SELECT * FROM [%1]").arg(table));
            while (rows.next()) {
                for (int i = 0; i < rows.columnCount(); ++i)
                    rows.value(i);
            }
        }
    } catch (const db::Error&) {
    }
    return 0;
}
