#pragma once

#include <QByteArray>
#include <QString>

namespace sysutils {

// Writes the bytes as the whole content of the file, created or emptied. The bytes go to a
// file beside it that is renamed into place, so no half-written file ever looks finished.
// Raises sysutils::Exception naming the file and the system's reason (a full disk, missing
// rights, a read-only file) when any byte cannot be written; the file is then as it was.
void writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace sysutils
