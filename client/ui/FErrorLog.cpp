/*
 * Builds the fixed-size error-text window, hands its widgets and actions to the ErrorLogWindow
 * base, and shows one failure text modally; ShowErrorLog makes a fresh window on the stack for
 * each call.
 */
#include "ui/FErrorLog.h"

#include "sysutils/LineBreaks.h"
#include "ui_FErrorLog.h"

TErrorLogForm::TErrorLogForm(QWidget* parent)
    : ErrorLogWindow(parent)
    , ui(std::make_unique<Ui::TErrorLogForm>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // setupUi must run before this line, since these are the pointers it creates.
    setUpParts({ui->imIcon, ui->meLog, ui->bbExportToFile, ui->bbClose, ui->acExportToFile, ui->acClose});
}

TErrorLogForm::~TErrorLogForm() = default;

void TErrorLogForm::Execute(const QString& Errors)
{
    setLogText(sysutils::adjustLineBreaks(Errors));
    exec();
}

void ShowErrorLog(const QString& Errors)
{
    TErrorLogForm form;
    form.Execute(Errors);
}
