#include "dbadmin/MainForm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvelDesktopDBA"));
    TMainForm mainForm;
    mainForm.show();
    return application.exec();
}
