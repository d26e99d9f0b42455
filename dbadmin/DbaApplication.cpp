#include "dbadmin/DbaApplication.h"

#include "dbadmin/DbaMessages.h"

#include <QFont>

// The picture lives in this static library; the program registers it before using it.
static QString iconPath()
{
    Q_INIT_RESOURCE(DbaResources);
    return QStringLiteral(":/icons/OrvelDesktopDBA.svg");
}

TDbaApplication::TDbaApplication(int& argc, char** argv)
    : widgets::Application(argc, argv, iconPath())
{
    setApplicationName(QStringLiteral("OrvelDesktopDBA"));
    // Message boxes make room for their caption in this face; the window manager writes the
    // long title in a larger bold one.
    QFont caption = font();
    caption.setBold(true);
    caption.setPointSizeF(caption.pointSizeF() * 1.25);
    setFont(caption, "QMdiSubWindowTitleBar");
}

void TDbaApplication::showUncaughtFailure(const QString& message)
{
    ShowErrorBox(activeWindow(), message);
}
