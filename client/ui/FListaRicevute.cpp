/*
 * Lists the facility's receipts for a chosen range of days and prints the current one. The
 * constructor connects the in-memory table VirtualTable1 through DataSource1 to the grid. The
 * search button runs CaricaRicevute, which has OrvelClient fill VirtualTable1 using the facility's
 * code and password. The print button copies the current row into a one-row table laid out as
 * printColumns and passes it to the report module. Both button handlers run inside
 * widgets::runGuarded.
 */
#include "ui/FListaRicevute.h"

#include "data/DMSQL.h"
#include "data/UDMClient.h"
#include "reports/DMReports.h"
#include "sysutils/Clock.h"
#include "ui/DateEdits.h"
#include "ui/FMain.h"
#include "ui_FListaRicevute.h"
#include "widgets/Failure.h"
#include "widgets/Look.h"

#include <QScopeGuard>
#include <QScreen>

namespace {

// The print table's columns, in their order.
const std::tuple<const char*, db::FieldType, int> printColumns[] = {
    {"ID", db::FieldType::ftLargeint, 0},         {"OPERAZIONE", db::FieldType::ftString, 30},
    {"DATAOPERAZ", db::FieldType::ftDateTime, 0}, {"RISPOSTA", db::FieldType::ftMemo, 0},
    {"RISULTATO", db::FieldType::ftString, 200},  {"CODSTRUTTURA", db::FieldType::ftString, 15},
    {"TOT_RECORD", db::FieldType::ftInteger, 0},  {"RECORD_OK", db::FieldType::ftInteger, 0},
};

} // namespace

TListaRicevuteForm::TListaRicevuteForm(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TListaRicevuteForm>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(widgets::windowFont());
    SetupDateEdit(ui->cxDateEdit1);
    SetupDateEdit(ui->cxDateEdit2);
    ui->cxButton1->setIcon(widgets::themeIcon(QStringLiteral("edit-find")));
    ui->cxButton2->setIcon(widgets::themeIcon(QStringLiteral("document-print")));

    DataSource1.setDataSet(&VirtualTable1);
    widgets::DataGrid& grid = *ui->cxGrid1;
    grid.setDataSource(DataSource1);
    // The ID column stays in the data so the row can be printed whole, but the user does not see
    // it.
    grid.addColumn(QStringLiteral("cxGrid1ID"), QStringLiteral("ID"), QStringLiteral("ID")).setHidden(true);
    grid.addColumn(QStringLiteral("cxGrid1CODSTRUTTURA"), QStringLiteral("CODSTRUTTURA"),
                   QStringLiteral("Cod.Struttura"));
    grid.addColumn(QStringLiteral("cxGrid1DATAOPERAZ"), QStringLiteral("DATAOPERAZ"), QStringLiteral("Data Operazione"))
        .setWidth(125);
    grid.addColumn(QStringLiteral("cxGrid1OPERAZIONE"), QStringLiteral("OPERAZIONE"), QStringLiteral("Tipo Operazione"))
        .setWidth(125);
    grid.addColumn(QStringLiteral("cxGrid1TOT_RECORD"), QStringLiteral("TOT_RECORD"), QStringLiteral("Inviati"));
    grid.addColumn(QStringLiteral("cxGrid1RECORD_OK"), QStringLiteral("RECORD_OK"), QStringLiteral("Inseriti"));
    grid.addColumn(QStringLiteral("cxGrid1RISULTATO"), QStringLiteral("RISULTATO"), QStringLiteral("Risultato"))
        .setWidth(263);

    connect(ui->cxButton1, &QPushButton::clicked, this, [this] { widgets::runGuarded([this] { CaricaRicevute(); }); });
    connect(ui->cxButton2, &QPushButton::clicked, this, [this] { widgets::runGuarded([this] { Stampa(); }); });
    FormCreate();
    // Centres on the main window when there is one, otherwise on the screen's free area;
    // subtracting rect().center() puts the dialog's own centre on that point.
    const QRect over = MainForm ? MainForm->frameGeometry() : screen()->availableGeometry();
    move(over.center() - rect().center());
}

TListaRicevuteForm::~TListaRicevuteForm() = default;

void TListaRicevuteForm::FormCreate()
{
    // Both dates start on today, so a first search covers the current day only.
    const QDate today = sysutils::today().date();
    ui->cxDateEdit1->setDate(today);
    ui->cxDateEdit2->setDate(today);
}

void TListaRicevuteForm::CaricaRicevute()
{
    const db::Table& facility = DesktopSQLModule->tblStruttura;
    // The grid stops following the table while it is refilled; the scope guard turns it back on at
    // every exit, including a throw from the call.
    VirtualTable1.disableControls();
    const auto resume = qScopeGuard([this] { VirtualTable1.enableControls(); });
    // Code and password come from the current row of the facility table, and the answer is written
    // straight into VirtualTable1.
    OrvelClient->GuestRicevute(facility.fieldByName(QStringLiteral("Codice")).text(),
                               facility.fieldByName(QStringLiteral("Pwd")).text(),
                               sysutils::DateTime::fromDate(ui->cxDateEdit1->date()),
                               sysutils::DateTime::fromDate(ui->cxDateEdit2->date()), VirtualTable1);
}

void TListaRicevuteForm::Stampa()
{
    // A new table for each print, holding only the printColumns fields, filled from
    // VirtualTable1's current row.
    db::MemTable print;
    for (const auto& [name, type, size] : printColumns)
        print.addFieldDef(QLatin1StringView(name), type, size);
    print.open();
    print.append();
    for (const auto& column : printColumns) {
        const QString name = QLatin1StringView(std::get<0>(column));
        print.fieldByName(name).setValue(VirtualTable1.fieldByName(name).value());
    }
    print.post();
    // The report module exists here because TMainForm holds a DesktopReportModuleScope for as long
    // as this window is open.
    DesktopReportModule->PrintRicevuta(print);
}
