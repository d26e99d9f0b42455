#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace dbcreate {

// A comma-separated file with a header line, as the police portal publishes its code
// tables (UTF-8, CR LF or LF line ends, fields optionally in double quotes).
struct CsvTable {
    QStringList header;
    std::vector<QStringList> rows;
};

// Reads the file and checks that its header is exactly the expected one and that every row
// has as many fields; raises sysutils::Exception naming the file and the line otherwise.
CsvTable readCsv(const QString& path, const QStringList& expectedHeader);

} // namespace dbcreate
