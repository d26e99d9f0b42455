/*
 * Reads a comma-separated code table into memory. readCsv loads the whole file as UTF-8, cuts it
 * into lines and passes each non-blank line to splitLine for its fields. It checks the first such
 * line against the expected header and every later line against the header's field count. A
 * missing file, any mismatch, or a file with no non-blank line raises an exception naming the
 * file.
 */
#include "dbcreate/Csv.h"

#include "sysutils/Exception.h"

#include <QFile>
#include <QList>

namespace dbcreate {

namespace {

// Walks the line with one quoted flag. Outside quotes, a comma ends the field and a quote starts
// quoting; inside quotes, a doubled quote gives one literal quote and a lone quote ends quoting.
// For example "ROMA, ""CENTRO""",RM gives the fields ROMA, "CENTRO" and RM.
QStringList splitLine(QStringView line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is pushed after the loop, so a trailing comma yields a final empty field and
    // n unquoted commas always give n + 1 fields.
    fields << field;
    return fields;
}

} // namespace

CsvTable readCsv(const QString& path, const QStringList& expectedHeader)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw sysutils::Exception(
            QStringLiteral(
                "Impossibile leggere il file \"%1\": controllare che la cartella delle tabelle dei codici lo "
                "contenga. Dettaglio tecnico: %2")
                .arg(path, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte order mark is dropped so the header's first field can equal the expected
    // name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    CsvTable table;
    // Blank lines are skipped but still counted, so the line number in the field-count error is
    // the line in the file.
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        QStringList fields = splitLine(line);
        // The first non-blank line is taken as the header and must match the expected one exactly,
        // case and spaces included.
        if (table.header.isEmpty()) {
            if (fields != expectedHeader)
                throw sysutils::Exception(
                    QStringLiteral("Il file \"%1\" non è una tabella dei codici valida: la prima riga deve "
                                   "essere \"%2\", invece è \"%3\".")
                        .arg(path, expectedHeader.join(u','), line.toString()));
            table.header = fields;
            continue;
        }
        if (fields.size() != expectedHeader.size())
            throw sysutils::Exception(
                QStringLiteral("Il file \"%1\" non è una tabella dei codici valida: la riga %2 ha %3 campi "
                               "invece di %4.")
                    .arg(path)
                    .arg(lineNumber)
                    .arg(fields.size())
                    .arg(expectedHeader.size()));
        table.rows.push_back(std::move(fields));
    }
    if (table.header.isEmpty())
        throw sysutils::Exception(QStringLiteral("Il file \"%1\" è vuoto: deve iniziare con la riga \"%2\".")
                                      .arg(path, expectedHeader.join(u',')));
    return table;
}

} // namespace dbcreate
