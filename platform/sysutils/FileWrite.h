#pragma once

#include <QByteArray>
#include <QString>

namespace sysutils {

// Replaces the file with the bytes, or creates it. The bytes go beside the target and are
// renamed into place, so no half-written file is ever left. A file that cannot be written
// (a read-only file, a missing folder) raises "Cannot create file".
void writeFileBytes(const QString& path, const QByteArray& bytes);

} // namespace sysutils
