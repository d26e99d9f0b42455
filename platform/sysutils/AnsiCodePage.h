#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace sysutils {

// Windows-1252, the code page of the ANSI files that the programs read and write and of the
// texts the Province keeps. A character that the code page lacks is written as Windows
// writes it: as its base letter when it is a letter with marks ("ź" as "z", "Ł" as "L"), and
// as "?" otherwise (one "?" for an emoji); never as a control character.
QByteArray toAnsi(QStringView text);
QString fromAnsi(QByteArrayView bytes);

// What of the text survives a trip through the code page.
QString ansiRepresentable(QStringView text);

} // namespace sysutils
