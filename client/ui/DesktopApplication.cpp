#include "ui/DesktopApplication.h"

#include "sysutils/Exception.h"
#include "ui/UUI.h"

TDesktopApplication::TDesktopApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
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
