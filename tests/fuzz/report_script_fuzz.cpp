// libFuzzer target: any bytes as a report template whose script runs as it does at print
// time: the template read, its queries run on a small client database, every data set it
// names bound to a few rows, its script compiled and run in the Pascal script engine and its
// before-print procedures called while the pages are laid out. A template and its script
// must print or fail with an error, never crash, hang or run away with memory.

#include "FuzzInput.h"
#include "db/Connection.h"
#include "db/MemTable.h"
#include "dbcreate/CreateDatabase.h"
#include "report/Report.h"
#include "reportscript/PascalReportScript.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"

#include <QDate>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

db::Connection* database = nullptr;
db::MemTable* rows = nullptr;

// Names with arrivals and departures, as the layouts' data sets list them.
db::MemTable* namedRows()
{
    auto* table = new db::MemTable;
    table->addFieldDef(QStringLiteral("Nome"), db::FieldType::ftString, 40);
    table->addFieldDef(QStringLiteral("Arrivati"), db::FieldType::ftInteger);
    table->addFieldDef(QStringLiteral("Partiti"), db::FieldType::ftInteger);
    table->open();
    for (const auto& [name, arrived, left] : {std::tuple("FRANCIA", 2, 0), {"GERMANIA", 0, 0}, {"SPAGNA", 0, 1}}) {
        table->append();
        table->fieldByName(QStringLiteral("Nome")).setText(QString::fromLatin1(name));
        table->fieldByName(QStringLiteral("Arrivati")).setInt(arrived);
        table->fieldByName(QStringLiteral("Partiti")).setInt(left);
        table->post();
    }
    return table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // None is ever freed: the exit handlers would run after Qt's own globals are gone.
    static QTemporaryDir* folder = new QTemporaryDir;
    const QString path = folder->filePath(QStringLiteral("OrvelDesktop.mdb"));
    dbcreate::createDatabase(path, {dbcreate::builtInReferenceFolder(), 40});
    database = new db::Connection(QStringLiteral("Data Source=%1;").arg(path));
    database->setReadOnly(true);
    database->open();
    rows = namedRows();
    static reportscript::PascalReportScriptEngine* engine = new reportscript::PascalReportScriptEngine;
    report::setScriptEngine(engine);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    report::Report report;
    try {
        report.loadFromText(fuzzBytes(data, size), QStringLiteral("Fuzz.fr3"));
    } catch (const sysutils::Exception&) {
        return 0;
    }
    std::vector<std::unique_ptr<report::DataLink>> links;
    for (const QString& name : report.layout().dataSets) {
        links.push_back(std::make_unique<report::DataLink>(name));
        links.back()->setDataSet(rows);
        report.addDataLink(*links.back());
    }
    report.setConnection(database);
    // The day of the synthetic guests' latest arrivals.
    report.setVariable(QStringLiteral("ADay"),
                       QVariant::fromValue(sysutils::DateTime::fromDate(QDate::currentDate().addDays(-1))));
    report.setVariable(QStringLiteral("ANumProg"), 7);
    report.setScriptTimeLimit(std::chrono::seconds(2));
    report.setQueryTimeLimit(std::chrono::seconds(2));
    report.setQueryMemoryLimit(qint64(64) << 20);
    try {
        report.prepare();
    } catch (const sysutils::Exception&) {
    }
    return 0;
}
