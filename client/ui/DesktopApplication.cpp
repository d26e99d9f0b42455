#include "ui/DesktopApplication.h"

#include "ui/UUI.h"
#include "widgets/Failure.h"
#include "widgets/Look.h"

// The picture lives in this static library; the program registers it before using it.
static QString iconPath()
{
    Q_INIT_RESOURCE(UiResources);
    return QStringLiteral(":/icons/OrvelDesktop.svg");
}

TDesktopApplication::TDesktopApplication(int& argc, char** argv)
    : widgets::Application(argc, argv, iconPath())
{
    widgets::applyLook();
    widgets::setFailureHandler(ShowApplicationError);
}

void TDesktopApplication::showUncaughtFailure(const QString& message)
{
    ShowApplicationError(message);
}
