#pragma once

#include "data/DeveloperMode.h"
#include "db/MemTable.h"
#include "report/DataLink.h"
#include "report/PdfExport.h"
#include "report/Report.h"
#include "report/ui/OutputSystem.h"
#include "sysutils/DateTime.h"

#include <QObject>

namespace db {
class DataSet;
}

// The printed documents: the guest card, the ISTAT C/59 form and the receipt of a Province
// send. A layout file of the built-in layout's name beside the program takes its place, read
// at every print. Layout scripts run in the Pascal script engine.
class TDesktopReportModule : public QObject {
    Q_OBJECT

public:
    explicit TDesktopReportModule(QObject* owner = nullptr);
    ~TDesktopReportModule() override;

    // The guest card through the second engine's layout, in developer mode only; the arguments
    // are the facility data set and the guest data set on the guest to print.
    void PrintGuestItem(db::DataSet& StrutturaDS, db::DataSet& OspiteDS);
    // The guest card of the current guest row.
    void PrintFRGuestItem(db::DataSet& StrutturaDS, db::DataSet& OspiteDS);
    // The receipt of the current row of aDataset (the receipt columns), with the validation
    // rows that its RISPOSTA holds.
    void PrintRicevuta(db::DataSet& aDataset);
    // The C/59 form through the second engine's layout, in developer mode only. Without the
    // facility row it fails.
    void PrintModC59(int ANumProg, sysutils::DateTime ADay);
    // The C/59 form of the day ADay with its progressive number ANumProg; the layout's own
    // queries read the day's movement on the database connection.
    void PrintFRModC59(int ANumProg, sysutils::DateTime ADay);

    // Components, in declaration order.
    report::Report frxGuestItem;
    report::Report frxModC59;
    report::Report frxRicevute;
    db::MemTable GuestItemTable;
    report::DataLink frxGuestData;
    report::DataLink frxRicevuteData;
    report::DataLink frxRicDetailData;
    report::PdfInfo frxPDFExport1;
    report::Report RvProject;
    report::OutputSettings RvSystem;
    report::DataLink dscModC59ClientiStranieri;
    report::DataLink dscModC59ClientiItaliani;

private:
    void DataModuleCreate();
    // Loads the file of that name beside the program, or else the built-in layout.
    void LoadLayout(report::Report& report, const QString& fileName);
    // The designer in developer mode, otherwise the preview.
    void ShowReport(report::Report& report, const QString& title);
};

extern TDesktopReportModule* DesktopReportModule;

// The report module of one print, or of one receipts list: created into DesktopReportModule
// when that is empty; at the end of the scope, also after a failure, the global is emptied
// and the module freed.
class DesktopReportModuleScope {
public:
    DesktopReportModuleScope();
    ~DesktopReportModuleScope();
    DesktopReportModuleScope(const DesktopReportModuleScope&) = delete;
    DesktopReportModuleScope& operator=(const DesktopReportModuleScope&) = delete;
};
