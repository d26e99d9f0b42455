#pragma once

#include <QString>
#include <QStringList>

namespace sysutils {

// Every line break as CR LF: a lone CR or a lone LF becomes CR LF.
QString adjustLineBreaks(const QString& text);

// The lines of a text that end at CR LF, LF or CR; a break at the very end starts no further
// line, so an empty text has none.
QStringList splitLines(const QString& text);

} // namespace sysutils
