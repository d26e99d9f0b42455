#include "ui/FMain.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("ZOVAR Desktop"));
    setMinimumWidth(570);
    resize(570, 716);
}
