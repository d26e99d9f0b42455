#pragma once

#include <QString>
#include <QStringList>

// An SQL text written as lines, joined by CR LF as the statements are stored.
inline QString crlf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}
