#include "ui/DesktopStartup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunOrvelDesktop(app);
}
