#include "ui/DesktopApplication.h"

#include "sysutils/Exception.h"
#include "ui/UUI.h"
#include "widgets/Failure.h"
#include "widgets/Look.h"

TDesktopApplication::TDesktopApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    widgets::applyLook();
    widgets::setFailureHandler(ShowApplicationError);
}

bool TDesktopApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowApplicationError(sysutils::messageOf(error));
    }
    return true;
}
