#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace sysutils {

// What the desktop's shell and the version-resource functions tell about a program file,
// for ELF programs of this machine. A missing, unreadable or foreign file is no program and
// has no version block; nothing here fails.

// The desktop's name for the kind of file, such as "executable"; empty for a missing file.
QString fileTypeName(const QString& path);
// Whether the file is a program that can be started (not a library, not a foreign file).
bool isProgramFile(const QString& path);
// The bytes of the version block the build wrote into the program file; nullopt when the
// file has none.
std::optional<QByteArray> readVersionBlock(const QString& path);

// The name of the section that holds the version block.
inline constexpr char versionSectionName[] = ".orvel_version";

} // namespace sysutils
