#pragma once

#include <QChar>
#include <QString>

namespace sysutils {

// How dates and times are written and read as text, for the whole process. In a pattern "/"
// stands for the date separator and ":" for the time separator.
struct FormatSettings {
    QChar dateSeparator = u'/';
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString longDateFormat = QStringLiteral("dddd d MMMM yyyy");
    QChar timeSeparator = u'.';
    QString shortTimeFormat = QStringLiteral("h:mm");
    QString longTimeFormat = QStringLiteral("h:mm:ss");
};

const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);

} // namespace sysutils
