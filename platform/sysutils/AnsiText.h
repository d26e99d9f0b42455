#pragma once

#include <QByteArray>
#include <QString>

namespace sysutils {

// The text in the machine's ANSI code page (Windows-1252), one byte per character. A character
// the code page lacks becomes its base letter when it decomposes to one the code page holds,
// as Windows' best fit does, else the substitute character "?".
QByteArray toAnsi(const QString& text);

} // namespace sysutils
