#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>

// Windows of a benchmark draw offscreen. The offscreen platform's notes about what it cannot
// do (one each time a window opens) would bury the figures, and so would the note about the
// missing runtime folder: they are left out, every other message goes to standard error.
inline void benchOffscreen()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (message.startsWith(QLatin1String("This plugin does not support")) ||
            message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}
