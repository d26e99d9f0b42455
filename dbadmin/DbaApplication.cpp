#include "dbadmin/DbaApplication.h"

#include "dbadmin/DbaMessages.h"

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
}

void TDbaApplication::showUncaughtFailure(const QString& message)
{
    ShowErrorBox(activeWindow(), message);
}
