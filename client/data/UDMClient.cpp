/*
 * Sends the facility's data to the Province server over HTTP through an RPC client module and
 * reads the answers back. The constructor creates the connection and the module and then reads
 * their settings from the desktop ini file, so both exist before LoadConfig touches them. Each
 * remote function builds a parameter record, passes it to Execute, and then checks that the answer
 * has the expected shape before copying it into the caller's objects or tables. A server failure
 * and an answer of the wrong shape both end as a thrown sysutils::Exception, so callers get either
 * a whole result or an error.
 */
#include "data/UDMClient.h"

#include "data/Features.h"
#include "data/MyRtcDBUtils.h"
#include "db/DataSet.h"
#include "ini/IniFile.h"
#include "rpc/Array.h"
#include "rpc/ClientModule.h"
#include "rpc/DataSet.h"
#include "rpc/HttpClient.h"
#include "rpc/Record.h"
#include "sysutils/Exception.h"

#include <cmath>

TOrvelClient* OrvelClient = nullptr;

namespace {

const QString Codice = QStringLiteral("Codice");
const QString Password = QStringLiteral("Password");
const QString Values = QStringLiteral("Values");

// Five of the six calls send only this login pair plus their own data. GuestSend is the exception:
// it sends the pair inside the facility record, read from the data set.
rpc::Record credentials(const QString& codice, const QString& password)
{
    rpc::Record params;
    params.set(Codice, codice);
    params.set(Password, password);
    return params;
}

// Always throws. The Italian message names the remote method, the shape that was expected and the
// kind actually received. It is used only after Execute has already ruled out a server failure.
[[noreturn]] void failAnswer(const QString& method, const QString& expected, const rpc::Value& answer)
{
    throw sysutils::Exception(
        QStringLiteral("Il server ha risposto a %1 in una forma inattesa: riprovare più tardi e, se l'errore si "
                       "ripete, avvisare l'assistenza. Dettaglio tecnico: atteso %2, ricevuto un valore di tipo %3.")
            .arg(method, expected, rpc::kindName(answer.kind())));
}

// Copies the current row as text, except TipologiaID, which goes as an integer. The dataset column
// "Pwd" is sent under the key "Password"; every other key repeats its column name.
void writeStruttura(db::DataSet& dsStruttura, rpc::Record& struttura)
{
    const auto text = [&dsStruttura](const char* field) {
        return dsStruttura.fieldByName(QLatin1StringView(field)).text();
    };
    struttura.set(QStringLiteral("Codice"), text("Codice"));
    struttura.set(QStringLiteral("Password"), text("Pwd"));
    struttura.set(QStringLiteral("Denominazione"), text("Denominazione"));
    struttura.set(QStringLiteral("Indirizzo"), text("Indirizzo"));
    struttura.set(QStringLiteral("Luogo"), text("Luogo"));
    struttura.set(QStringLiteral("Comune"), text("Comune"));
    struttura.set(QStringLiteral("Circoscrizione"), text("Circoscrizione"));
    struttura.set(QStringLiteral("Telefono"), text("Telefono"));
    struttura.set(QStringLiteral("Fax"), text("Fax"));
    struttura.set(QStringLiteral("Email"), text("Email"));
    struttura.set(QStringLiteral("TipologiaID"), dsStruttura.fieldByName(QStringLiteral("TipologiaID")).toInt());
    struttura.set(QStringLiteral("PAGINA_WEB"), text("PAGINA_WEB"));
}

// Drops the time of day by truncating the day count, so a moment of 45000.75 days is sent as
// 45000.
sysutils::DateTime dayOf(sysutils::DateTime moment)
{
    return sysutils::DateTime(std::trunc(moment.days()));
}

} // namespace

TOrvelClient::TOrvelClient(QObject* owner)
    : QObject(owner)
{
    // Settings are read here, once; a later change to the ini file is picked up only by calling
    // LoadConfig again.
    DataModuleCreate();
}

TOrvelClient::~TOrvelClient() = default;

void TOrvelClient::DataModuleCreate()
{
    // The codecs read answers with data-set recognition; the connection opens by itself
    // when a call is posted.
    FHttp = new rpc::HttpClient(this);
    // The module keeps working through *FHttp, so the connection has to be created first, and
    // LoadConfig needs both of them.
    FClientModule = std::make_unique<rpc::ClientModule>(*FHttp);
    LoadConfig();
}

void TOrvelClient::LoadConfig()
{
    const ini::IniFile ini(DesktopIniPath());
    const QString section = QStringLiteral("Orvel");
    FHttp->setServerAddress(ini.readString(section, QStringLiteral("ServerAddr"), QStringLiteral("127.0.0.1")));
    FHttp->setServerPort(ini.readString(section, QStringLiteral("ServerPort"), QStringLiteral("80")));
    // Compared exactly: any other spelling keeps the module's own format.
    const QString format = ini.readString(section, QStringLiteral("DataFormat"), QStringLiteral("JSONRPC"));
    if (format == u"RTC")
        FClientModule->setDataFormat(rpc::DataFormat::Rtc);
    else if (format == u"XMLRPC")
        FClientModule->setDataFormat(rpc::DataFormat::XmlRpc);
    else if (format == u"JSONRPC")
        FClientModule->setDataFormat(rpc::DataFormat::JsonRpc);
    QString path = ini.readString(section, QStringLiteral("ModuleFileName"), QStringLiteral("/orveldesktop"));
    // Makes the module path absolute on the server: "orveldesktop" becomes "/orveldesktop", and an
    // empty value becomes "/".
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    FClientModule->setModuleFileName(path);
}

void TOrvelClient::Connect()
{
    FHttp->connectToServer();
}

void TOrvelClient::Disconnect()
{
    FHttp->disconnectFromServer();
}

void TOrvelClient::SetCancelControl(QObject* control)
{
    FHttp->setCancelControl(control);
}

bool TOrvelClient::IsWaiting() const
{
    return FHttp->isWaiting();
}

void TOrvelClient::Cancel()
{
    FHttp->cancel();
}

rpc::Value TOrvelClient::Execute(const QString& method, const rpc::Record& params)
{
    // Only a server exception is turned into an error here; any other answer is returned as it is,
    // and each caller checks its kind.
    rpc::Value answer = FClientModule->call(method, params);
    if (answer.isException())
        throw sysutils::Exception(answer.exceptionMessage());
    return answer;
}

void TOrvelClient::GuestSend(db::DataSet& dsStruttura, db::DataSet& dsOspiti,
                             std::unique_ptr<TGuestSendResult>& aResult)
{
    const QString method = QStringLiteral("GuestSend");
    rpc::Record params;
    // The facility goes as a nested record and the guests as a whole remote data set, with their
    // columns and rows.
    writeStruttura(dsStruttura, params.newRecord(QStringLiteral("Struttura")));
    DataSetToRemote(dsOspiti, params.newDataSet(QStringLiteral("Ospiti")));

    const rpc::Value answer = Execute(method, params);
    // The scalar fields are read without any type check; only the record itself and LogData are
    // checked for shape.
    if (answer.kind() != rpc::ValueKind::Record)
        failAnswer(method, QStringLiteral("un record"), answer);
    const rpc::Record& record = answer.record();
    auto result = std::make_unique<TGuestSendResult>();
    result->Ricevuta = record.value(QStringLiteral("Ricevuta")).toLargeInt();
    result->SpedizioneOK = record.value(QStringLiteral("SpedizioneOK")).toBoolean();
    result->Inseriti = record.value(QStringLiteral("Inseriti")).toInteger();
    result->Errore = record.value(QStringLiteral("Errore")).toString();
    // Every check happens before aResult is assigned, so a throw leaves the caller's previous
    // result in place.
    const rpc::Value& logData = record.value(QStringLiteral("LogData"));
    if (logData.kind() != rpc::ValueKind::DataSet)
        failAnswer(method, QStringLiteral("una tabella di dati come LogData"), logData);
    // The table first takes the remote column definitions and then the rows that fill them.
    RemoteFieldDefsToDataSet(logData.dataSet(), result->LogData);
    RemoteRowsToDataSet(logData.dataSet(), result->LogData);
    aResult = std::move(result);
}

void TOrvelClient::GuestSendCamere(const QString& codice, const QString& password,
                                   const std::vector<TCameraObj>& values)
{
    rpc::Record params = credentials(codice, password);
    // Each room becomes one record, at its position in the vector; an empty vector sends an empty
    // array.
    rpc::Array& rooms = params.newArray(Values);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i].Save(rooms.newRecord(static_cast<int>(i)));
    Execute(QStringLiteral("GuestSendCamere"), params);
}

void TOrvelClient::GuestSendPrezzi(const QString& codice, const QString& password, const TPrezzoObj& values)
{
    rpc::Record params = credentials(codice, password);
    // The price list travels as an array holding a single record at index 0, the same layout the
    // room send uses.
    values.Save(params.newArray(Values).newRecord(0));
    Execute(QStringLiteral("GuestSendPrezzi"), params);
}

QString TOrvelClient::GuestGetTemplConsis(const QString& codice, const QString& password)
{
    // The answer is converted to text with no shape check.
    return Execute(QStringLiteral("GuestGetTemplConsis"), credentials(codice, password)).toString();
}

void TOrvelClient::GuestSendConsistenza(const QString& codice, const QString& password, const QString& values)
{
    rpc::Record params = credentials(codice, password);
    // Here Values is plain text, not an array of records as in the room and price sends.
    params.set(Values, values);
    Execute(QStringLiteral("GuestSendConsistenza"), params);
}

void TOrvelClient::GuestRicevute(const QString& codice, const QString& password, sysutils::DateTime Inizio,
                                 sysutils::DateTime Fine, db::MemTable& aTable)
{
    const QString method = QStringLiteral("GuestRicevute");
    rpc::Record params = credentials(codice, password);
    params.set(QStringLiteral("Inizio"), dayOf(Inizio));
    params.set(QStringLiteral("Fine"), dayOf(Fine));
    const rpc::Value answer = Execute(method, params);
    // The receipts must come back as a data set; aTable then takes its columns and then its rows.
    if (answer.kind() != rpc::ValueKind::DataSet)
        failAnswer(method, QStringLiteral("una tabella di dati"), answer);
    RemoteFieldDefsToDataSet(answer.dataSet(), aTable);
    RemoteRowsToDataSet(answer.dataSet(), aTable);
}
