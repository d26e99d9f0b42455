// The database module's exchanges with the Province server: guests from the database and
// from a file, rooms, prices and the capacity form.

#include "data/DMSQL.h"
#include "data/GuestFileLine.h"
#include "data/ProvinceGuestTable.h"
#include "data/ProvinceRecords.h"
#include "data/UDMClient.h"
#include "db/MemTable.h"
#include "sysutils/Clock.h"
#include "sysutils/Exception.h"
#include "sysutils/TextReader.h"

namespace {

QString crlf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// Connects the client for the time of one exchange; disconnects on every way out.
class ClientConnection {
public:
    ClientConnection()
    {
        if (!OrvelClient)
            throw sysutils::Exception(QStringLiteral("The Province server client does not exist."));
        OrvelClient->Connect();
    }
    ~ClientConnection() { OrvelClient->Disconnect(); }
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;
};

// Closes a data set on every way out.
struct CloseAtEnd {
    db::DataSet& dataSet;
    ~CloseAtEnd() { dataSet.close(); }
};

// Appends one row to the Province guest table, column name to value.
void appendRow(db::MemTable& table, const QVariantMap& values)
{
    table.append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        SetProvinceGuestValue(table.fieldByName(it.key()), it.value());
    table.post();
}

QVariant orZero(const db::Field& field)
{
    return field.isNull() ? QVariant(0) : field.value();
}

// An empty date travels as day zero.
QVariant dateOrZero(const db::Field& field)
{
    return QVariant::fromValue(field.isNull() ? sysutils::DateTime() : field.toDateTime());
}

} // namespace

void TDesktopSQLModule::DeclareProvincia()
{
    qryGetProvincia.setSql(
        crlf({"SELECT *", "FROM Ospite", "WHERE (TSInvioProvincia IS NULL)", "ORDER BY NumeroScheda, ProgressivoScheda"}));
}

QVariantMap TDesktopSQLModule::ProvinceGuestRow(db::DataSet& guest)
{
    const auto field = [&guest](const char* name) -> const db::Field& {
        return guest.fieldByName(QString::fromLatin1(name));
    };
    // Looked-up values are empty text when the key is empty or names no row.
    const auto lookup = [](db::DataSet& list, const db::Field& key, const char* result) {
        return key.isNull() ? QString()
                            : list.lookup(QStringLiteral("ID"), key.value(), QString::fromLatin1(result)).toString();
    };
    const db::Field& birthComune = field("NascitaComuneID");
    const db::Field& residenceComune = field("ResidenzaComuneID");
    const db::Field& residenceNation = field("ResidenzaNazioneID");

    const bool noDeparture = field("DataPartenza").isNull();
    sysutils::DateTime arrival = field("DataArrivo").isNull() ? sysutils::DateTime() : field("DataArrivo").toDateTime();
    sysutils::DateTime departure = noDeparture ? sysutils::DateTime() : field("DataPartenza").toDateTime();
    if (arrival == departure)
        departure = sysutils::DateTime(arrival.days() + 1);
    QString residence = lookup(tblComuneAll, residenceComune, "Comune");
    if (residence.isEmpty())
        residence = field("TEXT_COMUNE_RESIDENZA").text();
    const QString residenceProvince = lookup(tblComuneAll, residenceComune, "Provincia");

    return {
        {QStringLiteral("Modo"), noDeparture ? 1 : 2},
        {QStringLiteral("CodiceIdentificativo"), QStringLiteral("%1-%2")
                                                     .arg(field("NumeroScheda").toInt(), 6, 10, QChar(u'0'))
                                                     .arg(field("ProgressivoScheda").toInt(), 3, 10, QChar(u'0'))},
        {QStringLiteral("TipoAlloggiamento"), lookup(tblTipoAlloggiamento, field("TipoAlloggiamentoID"), "Nome")},
        {QStringLiteral("DataArrivo"), QVariant::fromValue(arrival)},
        {QStringLiteral("DataPartenza"), QVariant::fromValue(departure)},
        {QStringLiteral("DataNascita"), dateOrZero(field("NascitaData"))},
        {QStringLiteral("ComuneResidenza"), residence},
        {QStringLiteral("ProvinciaResidenza"), residenceProvince},
        {QStringLiteral("RegioneResidenza"),
         residenceProvince.isEmpty()
             ? QString()
             : tblRegione.lookup(QStringLiteral("Provincia"), residenceProvince, QStringLiteral("Regione")).toString()},
        {QStringLiteral("StatoResidenza"), lookup(tblNazione, residenceNation, "Sigla")},
        {QStringLiteral("DataInvio"), QVariant::fromValue(sysutils::now())},
        {QStringLiteral("Sesso"), orZero(field("Sesso"))},
        {QStringLiteral("CodComuneNascita"), lookup(tblComuneAll, birthComune, "CodiceQuestura").right(6)},
        {QStringLiteral("SiglaProvNascita"), lookup(tblComuneAll, birthComune, "Provincia")},
        {QStringLiteral("CodStatoNascita"), lookup(tblNazione, field("NascitaNazioneID"), "CodiceQuestura").right(3)},
        {QStringLiteral("CodCittadinanza"), lookup(tblNazione, field("CittadinanzaNazioneID"), "CodiceQuestura").right(3)},
        {QStringLiteral("CodComuneResidenza"), lookup(tblComuneAll, residenceComune, "CodiceQuestura").right(6)},
        {QStringLiteral("SiglaProvResidenza"), residenceProvince},
        {QStringLiteral("CodStatoResidenza"), lookup(tblNazione, residenceNation, "CodiceQuestura").right(3)},
        {QStringLiteral("TipoTurismo"), field("Motivo").text()},
        {QStringLiteral("Camera"), field("Camera").text()},
        {QStringLiteral("CamereOccup"), orZero(field("CAMERE_OCCUPATE"))},
        {QStringLiteral("CamereDisp"), 0},
        {QStringLiteral("LettiDisp"), 0},
        {QStringLiteral("TassaDiSoggiorno"), orZero(field("TASSA_DI_SOGGIORNO"))},
        {QStringLiteral("MezzoTrasporto"), field("Mezzo").text()},
    };
}

std::unique_ptr<TGuestSendResult> TDesktopSQLModule::OspitiSendProvincia()
{
    const ClientConnection connection;
    db::MemTable table;
    DefineProvinceGuestTable(table);
    table.open();
    QList<qint64> ids;
    {
        qryGetProvincia.close();
        qryGetProvincia.open();
        const CloseAtEnd closeAtEnd{qryGetProvincia};
        if (OnMaxProgress)
            OnMaxProgress(qryGetProvincia.recordCount());
        int position = 0;
        const db::Field& id = qryGetProvincia.fieldByName(QStringLiteral("ID"));
        for (qryGetProvincia.first(); !qryGetProvincia.isEof(); qryGetProvincia.next()) {
            if (OnProgress) {
                bool abort = false;
                OnProgress(++position, abort);
                if (abort)
                    throw sysutils::AbortError();
            }
            appendRow(table, ProvinceGuestRow(qryGetProvincia));
            ids.append(id.toInt64());
        }
    }
    std::unique_ptr<TGuestSendResult> result;
    OrvelClient->GuestSend(tblStruttura, table, result);
    // Whatever the server answered, the guests went out and are not sent again.
    OspitiMarkProvincia(ids);
    return result;
}

std::unique_ptr<TGuestSendResult> TDesktopSQLModule::OspitiSendProvinciaFromFile(const QString& APath)
{
    const ClientConnection connection;
    db::MemTable table;
    DefineProvinceGuestTable(table);
    table.open();
    if (!tblTipoAlloggiamento.isActive())
        tblTipoAlloggiamento.open();

    if (OnMaxProgress) {
        sysutils::TextReader counter(APath);
        int lines = 0;
        while (counter.readLine())
            ++lines;
        OnMaxProgress(lines);
    }

    GuestFileLookups lookups;
    lookups.accommodationTypeName = [this](int id) -> std::optional<QString> {
        if (!tblTipoAlloggiamento.locate(QStringLiteral("ID"), id))
            return std::nullopt;
        return tblTipoAlloggiamento.fieldByName(QStringLiteral("Nome")).text();
    };
    lookups.comuneFromCodiceQuestura = [this](const QString& code) { return ComuneFromCodiceQuestura(code); };
    lookups.regioneFromProvincia = [this](const QString& province) { return RegioneFromProvincia(province); };
    lookups.siglaFromCodiceQuestura = [this](const QString& code) { return SiglaFromCodiceQuestura(code); };
    GuestFileLineReader lineReader(std::move(lookups));

    QString errors;
    sysutils::TextReader reader(APath);
    int lineNumber = 0;
    while (const std::optional<QString> line = reader.readLine()) {
        ++lineNumber;
        if (OnProgress) {
            bool abort = false;
            OnProgress(lineNumber, abort);
            if (abort)
                throw sysutils::AbortError();
        }
        if (line->isEmpty())
            continue;
        try {
            const QVariantMap row = lineReader.read(*line, lineNumber);
            // Once a line failed nothing will be sent, so the rows need not be kept.
            if (errors.isEmpty())
                appendRow(table, row);
        } catch (const sysutils::Exception& error) {
            errors += GuestFileErrorEntry(lineNumber, error.message(), error.kindName());
        } catch (const std::exception& error) {
            errors += GuestFileErrorEntry(lineNumber, QString::fromUtf8(error.what()), QStringLiteral("Exception"));
        }
    }
    if (!errors.isEmpty())
        throw sysutils::Exception(errors);

    std::unique_ptr<TGuestSendResult> result;
    OrvelClient->GuestSend(tblStruttura, table, result);
    return result;
}

QString TDesktopSQLModule::FacilityText(const char* column)
{
    const db::Field& field = tblStruttura.fieldByName(QString::fromLatin1(column));
    return field.isNull() ? QString() : field.text();
}

void TDesktopSQLModule::CamereSendProvincia()
{
    std::vector<TCameraObj> rooms;
    tblCamere.disableControls();
    struct EnableAtEnd {
        db::DataSet& dataSet;
        ~EnableAtEnd() { dataSet.enableControls(); }
    } enableAtEnd{tblCamere};
    for (tblCamere.first(); !tblCamere.isEof(); tblCamere.next())
        rooms.push_back(CameraFromRow(tblCamere));
    if (!tblCamere.isEmpty())
        tblCamere.last();

    const ClientConnection connection;
    OrvelClient->GuestSendCamere(FacilityText("Codice"), FacilityText("Pwd"), rooms);
}

void TDesktopSQLModule::PrezziSendProvincia()
{
    const ClientConnection connection;
    const TPrezzoObj prices = PrezzoFromRow(tblPrezzi);
    OrvelClient->GuestSendPrezzi(FacilityText("Codice"), FacilityText("Pwd"), prices);
}

QString TDesktopSQLModule::ConsistenzaGetTemplate()
{
    const ClientConnection connection;
    return OrvelClient->GuestGetTemplConsis(FacilityText("Codice"), FacilityText("Pwd"));
}

void TDesktopSQLModule::ConsistenzaSendProvincia(const QString& aValues)
{
    const ClientConnection connection;
    OrvelClient->GuestSendConsistenza(FacilityText("Codice"), FacilityText("Pwd"), aValues);
}
