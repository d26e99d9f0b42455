/*
 * Prints the C/59 form for one past day with a progressive number. The number is held in a spin
 * control paired with a text edit. The edit's text is read back into the control when editing
 * ends, and again before printing. Printing runs both report routines inside a report-module
 * scope, then stores the number in the counter and closes.
 */
#include "ui/FReportC59.h"

#include "data/DMSQL.h"
#include "reports/DMReports.h"
#include "sysutils/Clock.h"
#include "sysutils/Exception.h"
#include "sysutils/StrToInt.h"
#include "ui/DateEdits.h"
#include "ui_FReportC59.h"
#include "widgets/Failure.h"
#include "widgets/Look.h"

#include <QScreen>

namespace {
const QString counterName = QStringLiteral("ReportC59Num");
}

TReportC59Form::TReportC59Form(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TReportC59Form>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(widgets::windowFont());
    setFixedSize(373, 131);
    SetupDateEdit(ui->dpDay);
    ui->udNumber->setBuddy(ui->edNumber);
    ui->udNumber->setRange(0, 100000);

    // Yesterday is the latest day the print accepts, so it is the starting choice.
    ui->dpDay->setDate(sysutils::today().date().addDays(-1));
    ui->udNumber->setPosition(DesktopSQLModule->CounterGet(counterName));

    connect(ui->edNumber, &QLineEdit::editingFinished, this, &TReportC59Form::edNumberExit);
    connect(ui->btPrint, &QPushButton::clicked, this, [this] { widgets::runGuarded([this] { btPrintClick(); }); });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    move(screen()->availableGeometry().center() - rect().center());
}

TReportC59Form::~TReportC59Form()
{
    // A focused number field loses the focus while the dialog's children go, after ui.
    ui->edNumber->disconnect(this);
}

sysutils::DateTime TReportC59Form::Day() const
{
    return sysutils::DateTime::fromDate(ui->dpDay->date());
}

int TReportC59Form::Number() const
{
    return ui->udNumber->position();
}

void TReportC59Form::edNumberExit()
{
    ui->udNumber->setPosition(sysutils::strToIntDef(ui->edNumber->text(), ui->udNumber->position()));
}

void TReportC59Form::btPrintClick()
{
    // A shortcut prints without leaving the edit: the number shown is the one printed.
    edNumberExit();
    const sysutils::DateTime day = Day();
    const int number = Number();
    // Any day not before today is refused, and the throw leaves both the counter and the dialog as
    // they were.
    if (day >= sysutils::today())
        throw sysutils::Exception(
            QStringLiteral("Sono consentite stampe solo per la giornata di ieri e quelle precedenti."));
    {
        // The scope keeps the report module for both prints and ends before the counter is
        // written; a throw from either print skips CounterSet and accept.
        const DesktopReportModuleScope reports;
        DesktopReportModule->PrintModC59(number, day);
        DesktopReportModule->PrintFRModC59(number, day);
    }
    DesktopSQLModule->CounterSet(counterName, number);
    accept();
}
