#pragma once

#include <QString>

namespace sysutils {

// Every line break as CR LF: a lone CR or a lone LF becomes CR LF.
QString adjustLineBreaks(const QString& text);

} // namespace sysutils
