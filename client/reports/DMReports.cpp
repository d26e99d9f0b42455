/*
 * Prints guest cards, server receipts and the daily ISTAT C/59 form. There are two paths. The
 * report objects (frxGuestItem, frxRicevute, frxModC59) are shown in a preview, or in the designer
 * in DeveloperMode, through ShowReport. RvProject runs through the RvSystem output system and is
 * reachable only in DeveloperMode. Layouts come from the library resources, unless a file of the
 * same name sits in the program folder. Data reaches the layouts through named data links: a
 * one-row in-memory table for the guest card, the caller's data set plus a detail table parsed
 * from JSON for the receipt, and queries on DesktopSQLModule's connection for the C/59 form.
 * DesktopReportModuleScope creates the global module on demand and deletes it.
 */
#include "reports/DMReports.h"

#include "data/DMSQL.h"
#include "data/MyRtcDBUtils.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "report/ui/DesignerDialog.h"
#include "report/ui/PreviewDialog.h"
#include "reportscript/PascalReportScript.h"
#include "rpc/DataSet.h"
#include "rpc/JsonReader.h"
#include "sysutils/DateTimeText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

// Set and cleared by DesktopReportModuleScope.
TDesktopReportModule* DesktopReportModule = nullptr;

namespace {

const QString builtInFolder = QStringLiteral(":/reports/");

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// Reads a whole layout from the resources; ShowReport gives it to the designer as the template for
// a new report.
QByteArray builtInLayout(const QString& fileName)
{
    QFile file(builtInFolder + fileName);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QVariant value(const db::DataSet& dataSet, const char* field)
{
    return dataSet.fieldByName(QLatin1StringView(field)).value();
}

QString text(const db::DataSet& dataSet, const char* field)
{
    return dataSet.fieldByName(QLatin1StringView(field)).text();
}

// The municipality of a residence in Italy, else the nation.
QVariant residenza(const db::DataSet& OspiteDS)
{
    // The comparison ignores case, so "Italia" also counts as Italy.
    const bool italia = text(OspiteDS, "ResidenzaNazioneNome").compare(u"ITALIA", Qt::CaseInsensitive) == 0;
    return value(OspiteDS, italia ? "ResidenzaComuneNome" : "ResidenzaNazioneNome");
}

// Eight digits without separators; nothing for an empty date.
QString dateDigits(const db::DataSet& dataSet, const char* field)
{
    const db::Field& date = dataSet.fieldByName(QLatin1StringView(field));
    // Day, month and four-digit year, each zero-padded and run together.
    return date.isNull() ? QString() : sysutils::formatDateTime(QStringLiteral("ddMMyyyy"), date.toDateTime());
}

// The statement of a query of the built-in C/59 layout, which the second engine's counts share.
QString builtInC59Query(const QString& name)
{
    report::Report c59;
    c59.loadFromFile(builtInFolder + QStringLiteral("C59.fr3"));
    // An unknown name gives an empty statement.
    for (const report::QueryDefinition& query : c59.layout().queries) {
        if (query.name == name)
            return query.sql;
    }
    return QString();
}

// The first column of the one row of a count, its parameters given as decimal texts.
int countOf(db::Connection& connection, const QString& sql, const QStringList& parameters, const QString& value)
{
    db::Query query(connection);
    query.setSql(sql);
    for (const QString& parameter : parameters)
        query.setParameter(parameter, value);
    query.open();
    // Reads the first column of the row the query opened on.
    return query.field(0).toInt();
}

} // namespace

// The built-in layouts live in this library's resources.
static void initLayoutResources()
{
    // Q_INIT_RESOURCE must be called from the global namespace, so this helper sits outside the
    // anonymous namespace.
    Q_INIT_RESOURCE(layouts);
}

TDesktopReportModule::TDesktopReportModule(QObject* owner)
    : QObject(owner)
    , frxGuestData(QStringLiteral("frxGuestData"))
    , frxRicevuteData(QStringLiteral("DatasetRicevute"))
    , frxRicDetailData(QStringLiteral("DatasetDettRicev"))
    , dscModC59ClientiStranieri(QStringLiteral("dscModC59ClientiStranieri"))
    , dscModC59ClientiItaliani(QStringLiteral("dscModC59ClientiItaliani"))
{
    DataModuleCreate();
}

TDesktopReportModule::~TDesktopReportModule() = default;

DesktopReportModuleScope::DesktopReportModuleScope()
{
    // Creates a module only when none exists. The destructor deletes whatever the global pointer
    // holds and clears the pointer before the deletion runs.
    if (!DesktopReportModule)
        DesktopReportModule = new TDesktopReportModule();
}

DesktopReportModuleScope::~DesktopReportModuleScope()
{
    TDesktopReportModule* const module = DesktopReportModule;
    DesktopReportModule = nullptr;
    delete module;
}

void TDesktopReportModule::DataModuleCreate()
{
    initLayoutResources();
    // The static engine outlives any module, so the pointer handed to report::setScriptEngine
    // stays valid after the module is deleted.
    static reportscript::PascalReportScriptEngine scriptEngine;
    report::setScriptEngine(&scriptEngine);
    const std::pair<const char*, db::FieldType> columns[] = {
        {"Esercente", db::FieldType::ftString},
        {"NumeroScheda", db::FieldType::ftInteger},
        {"ProgressivoScheda", db::FieldType::ftInteger},
        {"DataArrivo", db::FieldType::ftDateTime},
        {"Cognome", db::FieldType::ftString},
        {"Nome", db::FieldType::ftString},
        {"NascitaLuogo", db::FieldType::ftString},
        {"NascitaData", db::FieldType::ftDate},
        {"Cittadinanza", db::FieldType::ftString},
        {"Residenza", db::FieldType::ftString},
        {"DocumentoTipo", db::FieldType::ftString},
        {"DocumentoNumero", db::FieldType::ftString},
        {"DocumentoEnte", db::FieldType::ftString},
    };
    // Runs in step with columns, entry by entry; 0 is given for every non-string column. The two
    // arrays must keep the same length and order.
    const int sizes[] = {40, 0, 0, 0, 50, 30, 40, 0, 40, 40, 40, 20, 100};
    for (std::size_t i = 0; i < std::size(columns); ++i)
        GuestItemTable.addFieldDef(QLatin1StringView(columns[i].first), columns[i].second, sizes[i]);
    frxGuestData.setDataSet(&GuestItemTable);

    frxGuestItem.addDataLink(frxGuestData);
    frxRicevute.addDataLink(frxRicevuteData);
    frxRicevute.addDataLink(frxRicDetailData);
    RvProject.addDataLink(dscModC59ClientiStranieri);
    RvProject.addDataLink(dscModC59ClientiItaliani);
    // The built-in layouts are loaded at creation; LoadLayout loads them again before each print,
    // so a replacement file is picked up at that point.
    frxGuestItem.loadFromFile(builtInFolder + QStringLiteral("GuestItem.fr3"));
    frxModC59.loadFromFile(builtInFolder + QStringLiteral("C59.fr3"));
    frxRicevute.loadFromFile(builtInFolder + QStringLiteral("Ricevuta.fr3"));

    // Every preview starts from a copy of these PDF settings and adds its own title.
    frxPDFExport1.author = QStringLiteral("FastReport");
    frxPDFExport1.subject = QStringLiteral("FastReport PDF export");
    frxPDFExport1.creator = QCoreApplication::applicationName();

    RvSystem.setupTitle = QStringLiteral("Opzioni di output");
    RvSystem.statusTitle = QStringLiteral("Stato del report");
    RvSystem.previewTitle = QStringLiteral("Anteprima di stampa");
    RvSystem.generatingStatus = QStringLiteral("Generazione della pagina %p");
    RvSystem.printingStatus = QStringLiteral("Stampa della pagina %p");
    RvSystem.jobTitle = QStringLiteral("ZOVAR Desktop");
    RvSystem.pdfFormatName = QStringLiteral("Adobe Acrobat (PDF)");
    RvSystem.pdfFilePattern = QStringLiteral("*.pdf");
    RvSystem.pdfInfo.producer = QStringLiteral("ZOVAR Desktop");
    RvSystem.previewMaximized = true;
    RvSystem.previewZoom = 1;
}

void TDesktopReportModule::LoadLayout(report::Report& report, const QString& fileName)
{
    // A file of the same name beside the executable, such as GuestItem.fr3, takes precedence over
    // the built-in layout.
    const QString replacement = QDir(programFolder()).filePath(fileName);
    report.loadFromFile(QFile::exists(replacement) ? replacement : builtInFolder + fileName);
}

void TDesktopReportModule::ShowReport(report::Report& report, const QString& title)
{
    // Without an SQL module the report gets no connection.
    report.setConnection(DesktopSQLModule ? &DesktopSQLModule->dbConnection : nullptr);
    // In DeveloperMode the layout opens in the designer and nothing is previewed.
    if (DeveloperMode) {
        report::DesignerDialog designer(report, builtInLayout(QStringLiteral("NewReport.fr3")), programFolder());
        designer.exec();
        return;
    }
    report::PdfInfo pdfInfo = frxPDFExport1;
    pdfInfo.title = title;
    // exec is modal, so the data the report reads must stay bound until it returns.
    report::PreviewDialog preview(report.prepare(), pdfInfo);
    preview.setDocumentName(title);
    preview.exec();
}

void TDesktopReportModule::PrintGuestItem(db::DataSet& StrutturaDS, db::DataSet& OspiteDS)
{
    // Outside DeveloperMode this does nothing at all.
    if (!DeveloperMode)
        return;
    RvProject.loadFromFile(builtInFolder + QStringLiteral("GuestItemReport.fr3"));
    const auto parameter = [this](const char* name, const QString& value) {
        RvProject.setVariable(QLatin1StringView(name), value);
    };
    parameter("Esercente", text(StrutturaDS, "Denominazione"));
    parameter("NumeroScheda", text(OspiteDS, "NumeroScheda"));
    parameter("ProgressivoScheda", text(OspiteDS, "ProgressivoScheda"));
    // Dates go as eight-digit text, and an empty date as empty text, because every variable here
    // is a string.
    parameter("DataArrivo", dateDigits(OspiteDS, "DataArrivo"));
    parameter("CognomeNome", QStringLiteral("%1 %2").arg(text(OspiteDS, "Cognome"), text(OspiteDS, "Nome")));
    parameter("NascitaLuogo", text(OspiteDS, "NascitaComuneNome"));
    parameter("NascitaData", dateDigits(OspiteDS, "NascitaData"));
    parameter("Cittadinanza", text(OspiteDS, "CittadinanzaNazioneNome"));
    parameter("Residenza", residenza(OspiteDS).toString());
    parameter("DocumentoTipo", text(OspiteDS, "DocumentoTipoDescrizione"));
    parameter("DocumentoNumero", text(OspiteDS, "DocumentoNumero"));
    parameter("DocumentoEnte", text(OspiteDS, "DocumentoEnteTipo"));
    report::runOutputSystem(RvProject, RvSystem);
}

void TDesktopReportModule::PrintFRGuestItem(db::DataSet& StrutturaDS, db::DataSet& OspiteDS)
{
    GuestItemTable.close();
    GuestItemTable.open();
    // The guard closes the table when the method leaves, on an exception too, and only after the
    // modal preview has been shown.
    const auto closeTable = qScopeGuard([this] { GuestItemTable.close(); });
    GuestItemTable.append();
    const auto copy = [this](const char* column, const QVariant& value) {
        GuestItemTable.fieldByName(QLatin1StringView(column)).setValue(value);
    };
    copy("Esercente", value(StrutturaDS, "Denominazione"));
    copy("NumeroScheda", value(OspiteDS, "NumeroScheda"));
    copy("ProgressivoScheda", value(OspiteDS, "ProgressivoScheda"));
    // Unlike PrintGuestItem, this path copies typed values, so DataArrivo and NascitaData keep
    // their date types.
    copy("DataArrivo", value(OspiteDS, "DataArrivo"));
    copy("Cognome", value(OspiteDS, "Cognome"));
    copy("Nome", value(OspiteDS, "Nome"));
    copy("NascitaLuogo", value(OspiteDS, "NascitaComuneNome"));
    copy("NascitaData", value(OspiteDS, "NascitaData"));
    copy("Cittadinanza", value(OspiteDS, "CittadinanzaNazioneNome"));
    copy("Residenza", residenza(OspiteDS));
    copy("DocumentoTipo", value(OspiteDS, "DocumentoTipoDescrizione"));
    copy("DocumentoNumero", value(OspiteDS, "DocumentoNumero"));
    copy("DocumentoEnte", value(OspiteDS, "DocumentoEnteTipo"));
    GuestItemTable.post();

    LoadLayout(frxGuestItem, QStringLiteral("GuestItem.fr3"));
    ShowReport(frxGuestItem, QStringLiteral("Scheda ospite"));
}

void TDesktopReportModule::PrintRicevuta(db::DataSet& aDataset)
{
    frxRicevuteData.setDataSet(&aDataset);
    db::MemTable detail;
    detail.addFieldDef(QStringLiteral("CodiceIdentificativo"), db::FieldType::ftString, 50);
    detail.addFieldDef(QStringLiteral("Validazione"), db::FieldType::ftMemo);
    detail.open();
    // The guard is declared after detail, so it runs first and clears the link before the local
    // table is destroyed.
    const auto unbind = qScopeGuard([this] { frxRicDetailData.setDataSet(nullptr); });
    const QString risposta = text(aDataset, "RISPOSTA");
    // An empty RISPOSTA leaves the detail with no rows. Otherwise the JSON must hold a data set,
    // whose rows go into the two columns defined above.
    if (!risposta.isEmpty())
        RemoteRowsToDataSet(rpc::readJson(risposta.toUtf8(), true).dataSet(), detail);
    frxRicDetailData.setDataSet(&detail);

    LoadLayout(frxRicevute, QStringLiteral("Ricevuta.fr3"));
    ShowReport(frxRicevute, QStringLiteral("Ricevuta"));
}

void TDesktopReportModule::PrintModC59(int ANumProg, sysutils::DateTime ADay)
{
    if (!DeveloperMode)
        return;
    RvProject.loadFromFile(builtInFolder + QStringLiteral("ModC59Report.fr3"));
    const auto parameter = [this](const char* name, const QVariant& value) {
        RvProject.setVariable(QLatin1StringView(name), value);
    };
    const QDate day = ADay.date();
    parameter("NumProg", QString::number(ANumProg));
    parameter("DataAnno", QString::number(day.year()));
    parameter("DataMese", QString::number(day.month()));
    parameter("DataGiorno", QString::number(day.day()));
    // The previous day is one day count back.
    parameter("DataPrec", sysutils::formatDateTime(QStringLiteral("dd/mm/yyyy"), sysutils::DateTime(ADay.days() - 1)));

    db::Connection& connection = DesktopSQLModule->dbConnection;
    db::Query facility(connection);
    facility.setSql(
        QStringLiteral("SELECT Struttura.*, TipoStruttura.Tipo AS StrutturaTipo FROM Struttura INNER JOIN "
                       "TipoStruttura ON Struttura.TipologiaID = TipoStruttura.ID WHERE Struttura.FID = 0"));
    facility.open();
    // The form needs the facility row with FID 0; without it the print stops with an error.
    if (facility.isEmpty())
        throw sysutils::Exception(QStringLiteral("Impossibile ottenere i dati della struttura"));
    parameter("StrutturaComune", text(facility, "Luogo"));
    parameter("StrutturaTipo", text(facility, "StrutturaTipo"));
    parameter("StrutturaDenominazione", text(facility, "Denominazione"));
    parameter("StrutturaStelle", text(facility, "Stelle"));

    const QString dayText = QString::number(ADay.days());
    // Guests who arrived before the day and leave on it or later. For example, 10 such guests, 3
    // arrivals and 2 departures give a total of 13 and 11 present for the night.
    const int previous =
        countOf(connection,
                QStringLiteral("SELECT COUNT(ID) FROM Ospite WHERE (DataArrivo < :Data1) AND (DataPartenza >= :Data2)"),
                {QStringLiteral("Data1"), QStringLiteral("Data2")}, dayText);
    const int arrived = countOf(connection, QStringLiteral("SELECT COUNT(ID) FROM Ospite WHERE DataArrivo = :Data"),
                                {QStringLiteral("Data")}, dayText);
    const int departed = countOf(connection, QStringLiteral("SELECT COUNT(ID) FROM Ospite WHERE DataPartenza = :Data"),
                                 {QStringLiteral("Data")}, dayText);
    parameter("ClientiGiornoPrecedente", QString::number(previous));
    parameter("ClientiArrivati", QString::number(arrived));
    parameter("ClientiTotale", QString::number(previous + arrived));
    parameter("ClientiPartiti", QString::number(departed));
    parameter("ClientiPresentiNotte", QString::number(previous + arrived - departed));

    // Only nations and provinces with movement on the day.
    const auto movement = [](db::DataSet& rows) {
        return rows.fieldByName(QStringLiteral("Arrivati")).toInt() != 0 ||
               rows.fieldByName(QStringLiteral("Partiti")).toInt() != 0;
    };
    db::Query dsModC59ClientiStranieri(connection);
    db::Query dsModC59ClientiItaliani(connection);
    const std::pair<db::Query*, const char*> countries[] = {{&dsModC59ClientiStranieri, "QryClientiStranieri"},
                                                            {&dsModC59ClientiItaliani, "QryClientiItaliani"}};
    for (const auto& [rows, query] : countries) {
        // The statements are taken from the built-in C/59 layout, so both paths count with the
        // same queries.
        rows->setSql(builtInC59Query(QLatin1StringView(query)));
        rows->filterRecord = movement;
        // The same day is given to both parameters.
        rows->setParameter(QStringLiteral("DataArrivo"), QVariant::fromValue(ADay));
        rows->setParameter(QStringLiteral("DataPartenza"), QVariant::fromValue(ADay));
        rows->open();
    }
    dscModC59ClientiStranieri.setDataSet(&dsModC59ClientiStranieri);
    dscModC59ClientiItaliani.setDataSet(&dsModC59ClientiItaliani);
    // The output runs while both queries are still open; they are destroyed when the method
    // returns.
    report::runOutputSystem(RvProject, RvSystem);
}

void TDesktopReportModule::PrintFRModC59(int ANumProg, sysutils::DateTime ADay)
{
    // Only the number and the day are passed in; the layout's own queries do the counting.
    LoadLayout(frxModC59, QStringLiteral("C59.fr3"));
    frxModC59.setVariable(QStringLiteral("ANumProg"), ANumProg);
    frxModC59.setVariable(QStringLiteral("ADay"), QVariant::fromValue(ADay));
    ShowReport(frxModC59, QStringLiteral("Modello ISTAT C/59"));
}
