/*
 * Shows the main form, then returns the event loop's exit code.
 */
#include "dbadmin/DbaApplication.h"
#include "dbadmin/MainForm.h"

int main(int argc, char* argv[])
{
    TDbaApplication application(argc, argv);
    TMainForm mainForm;
    mainForm.show();
    return application.exec();
}
