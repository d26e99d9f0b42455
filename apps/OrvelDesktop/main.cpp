/*
 * Builds the desktop application object and returns RunOrvelDesktop's result as exit code.
 */
#include "ui/DesktopApplication.h"
#include "ui/DesktopStartup.h"

int main(int argc, char** argv)
{
    TDesktopApplication app(argc, argv);
    return RunOrvelDesktop(app);
}
