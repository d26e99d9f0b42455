#pragma once

#include <QString>

namespace db {

class Connection;

// Writes the content of the database file source into the database file target through the
// engine's online backup, in one transaction on target: target is either left as it was or
// holds the whole copy. The engine first settles whatever an interrupted write left beside
// target (a hot journal is rolled back into the old content, never into the copy). A target
// that does not exist is created. Raises db::Error.
void writeDatabaseOver(const QString& source, const QString& target);

// The engine's first complaint about the file's structure, or an empty text when the
// database is intact.
QString integrityProblem(Connection& connection);

} // namespace db
