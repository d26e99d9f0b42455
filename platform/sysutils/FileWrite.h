#pragma once

#include <QByteArray>
#include <QString>

namespace sysutils {

// Replaces the file with the bytes, or creates it. The bytes go beside the target and are
// renamed into place, so no half-written file is ever left or taken for a finished one. A
// file that cannot be written (a read-only file, a missing folder, a full disk) raises
// "Impossibile scrivere il file" with the system's reason; the file is then as it was.
void writeFileBytes(const QString& path, const QByteArray& bytes);

} // namespace sysutils
