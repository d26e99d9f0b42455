#include "ui/DesktopApplication.h"

#include "ui/UUI.h"

// The picture lives in this static library; the program registers it before using it.
static QString iconPath()
{
    Q_INIT_RESOURCE(UiResources);
    return QStringLiteral(":/icons/OrvelDesktop.svg");
}

TDesktopApplication::TDesktopApplication(int& argc, char** argv)
    : widgets::Application(argc, argv, iconPath())
{
}

void TDesktopApplication::showUncaughtFailure(const QString& message)
{
    ShowApplicationError(message);
}
