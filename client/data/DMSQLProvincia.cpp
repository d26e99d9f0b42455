// The database module's exchanges with the Province server: guests from the database and
// from a file, rooms, prices and the capacity form.

#include "data/DMSQL.h"
#include "data/GuestFileLine.h"
#include "data/LookupFields.h"
#include "data/ProvinceGuestTable.h"
#include "data/ProvinceRecords.h"
#include "data/SqlLines.h"
#include "data/UDMClient.h"
#include "db/MemTable.h"
#include "sysutils/Characters.h"
#include "sysutils/Clock.h"
#include "sysutils/Exception.h"
#include "sysutils/TextReader.h"

#include <QHash>

namespace {

// Connects the client for the time of one exchange; disconnects on every way out.
class ClientConnection {
public:
    // The null check comes before Connect, so a missing client throws before any connection is
    // tried; a throwing constructor never runs the destructor, so Disconnect is never called on a
    // null client.
    ClientConnection()
    {
        if (!OrvelClient)
            throw sysutils::Exception(QStringLiteral("Il collegamento al server della Provincia non è stato creato."));
        OrvelClient->Connect();
    }
    // The object lives on the stack of each exchange, so Disconnect also runs when a send, a
    // lookup or an abort throws.
    ~ClientConnection() { OrvelClient->Disconnect(); }
    // Copying is deleted so that no second object can call Disconnect for the same connection.
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;
};

// Closes a data set on every way out.
struct CloseAtEnd {
    // A plain reference with no ownership: the data set must outlive this object.
    db::DataSet& dataSet;
    ~CloseAtEnd() { dataSet.close(); }
};

// Appends rows to the Province guest table, given column name to value.
class ProvinceTableWriter {
public:
    // Keeps a reference only; the table must be opened before the first append and must outlive
    // the writer.
    explicit ProvinceTableWriter(db::MemTable& table)
        : table_(table)
    {
    }

    // Each call adds exactly one row; keys are matched to columns by name, and columns absent from
    // the map are not written by this call.
    void append(const QVariantMap& values)
    {
        table_.append();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            SetProvinceGuestValue(table_.fieldByName(it.key()), it.value());
        // The row is posted only after every value has gone through SetProvinceGuestValue.
        table_.post();
    }

    // The values of every column, in the table's column order.
    void append(const QVariantList& values)
    {
        table_.append();
        // Item i goes to column i, so the list must follow the table's column order; a shorter
        // list leaves the trailing columns unwritten.
        for (int i = 0; i < values.size(); ++i)
            SetProvinceGuestValue(table_.field(i), values[i]);
        table_.post();
    }

private:
    db::MemTable& table_;
};

// The fields of the selection of unsent guests that make a Province row, found once per
// send rather than once per row.
class ProvinceSelection {
public:
    // These values index both the names array and fields_, so their order must match the names
    // entry for entry; ColumnCount sizes both arrays.
    enum Column {
        ID,
        NumeroScheda,
        ProgressivoScheda,
        DataArrivo,
        DataPartenza,
        NascitaData,
        Sesso,
        Motivo,
        Camera,
        Mezzo,
        CAMERE_OCCUPATE,
        TASSA_DI_SOGGIORNO,
        TEXT_COMUNE_RESIDENZA,
        TipoAlloggiamentoNome,
        ResidenzaComuneNome,
        ResidenzaComuneProvincia,
        ResidenzaComuneCodice,
        ResidenzaRegione,
        ResidenzaNazioneSigla,
        ResidenzaNazioneCodice,
        NascitaComuneCodice,
        NascitaComuneProvincia,
        NascitaNazioneCodice,
        CittadinanzaNazioneCodice,
        ColumnCount
    };

    // The names include the lookup fields added by DeclareProvincia, so the query must be declared
    // and open before this is built.
    explicit ProvinceSelection(const db::DataSet& selection)
    {
        static const char* const names[ColumnCount] = {"ID",
                                                       "NumeroScheda",
                                                       "ProgressivoScheda",
                                                       "DataArrivo",
                                                       "DataPartenza",
                                                       "NascitaData",
                                                       "Sesso",
                                                       "Motivo",
                                                       "Camera",
                                                       "Mezzo",
                                                       "CAMERE_OCCUPATE",
                                                       "TASSA_DI_SOGGIORNO",
                                                       "TEXT_COMUNE_RESIDENZA",
                                                       "TipoAlloggiamentoNome",
                                                       "ResidenzaComuneNome",
                                                       "ResidenzaComuneProvincia",
                                                       "ResidenzaComuneCodice",
                                                       "ResidenzaRegione",
                                                       "ResidenzaNazioneSigla",
                                                       "ResidenzaNazioneCodice",
                                                       "NascitaComuneCodice",
                                                       "NascitaComuneProvincia",
                                                       "NascitaNazioneCodice",
                                                       "CittadinanzaNazioneCodice"};
        for (int i = 0; i < ColumnCount; ++i)
            fields_[i] = &selection.fieldByName(QString::fromLatin1(names[i]));
    }
    // The returned field is read on every pass of the send loop, one object serving every row as
    // the cursor moves.
    const db::Field& operator[](Column column) const { return *fields_[column]; }

private:
    const db::Field* fields_[ColumnCount] = {};
};

// A null is sent as the integer 0 instead of a null value, e.g. a guest with no Sesso sends 0.
QVariant orZero(const db::Field& field)
{
    return field.isNull() ? QVariant(0) : field.value();
}

// An empty date travels as day zero.
QVariant dateOrZero(const db::Field& field)
{
    // The date is wrapped so that callers can take it back with value<sysutils::DateTime>().
    return QVariant::fromValue(field.isNull() ? sysutils::DateTime() : field.toDateTime());
}

// The Province's row of the current guest of the selection, in the table's column order.
QVariantList ProvinceGuestRow(const ProvinceSelection& guest)
{
    using C = ProvinceSelection;
    const auto text = [&guest](C::Column column) { return guest[column].text(); };
    // Taken before the departure is replaced below, which is never null; the last column sends 1
    // when there is no departure and 2 otherwise.
    const bool noDeparture = guest[C::DataPartenza].isNull();
    const sysutils::DateTime arrival = dateOrZero(guest[C::DataArrivo]).value<sysutils::DateTime>();
    sysutils::DateTime departure = dateOrZero(guest[C::DataPartenza]).value<sysutils::DateTime>();
    // A same-day stay ends one day later: arrival and departure both day 45000 give departure
    // 45001; two empty dates are both day zero, so departure becomes day 1.
    if (arrival == departure)
        departure = sysutils::DateTime(arrival.days() + 1);
    // The municipality lookup gives the name; an empty result falls back to the free-text
    // residence column.
    QString residence = text(C::ResidenzaComuneNome);
    if (residence.isEmpty())
        residence = text(C::TEXT_COMUNE_RESIDENZA);
    // Sent twice, for the residence province and again in the later province column.
    const QString residenceProvince = text(C::ResidenzaComuneProvincia);

    // Values in the table's column order. The identifier pads the card to 6 and the progressive to
    // 3 digits: card 42, progressive 3 give "000042-003". Municipality codes keep their rightmost
    // 6 characters and nation codes their rightmost 3; two columns are always 0, and the send time
    // is taken per row.
    return {
        QStringLiteral("%1-%2")
            .arg(guest[C::NumeroScheda].toInt(), 6, 10, QChar(u'0'))
            .arg(guest[C::ProgressivoScheda].toInt(), 3, 10, QChar(u'0')),
        text(C::TipoAlloggiamentoNome),
        QVariant::fromValue(arrival),
        QVariant::fromValue(departure),
        dateOrZero(guest[C::NascitaData]),
        residence,
        residenceProvince,
        text(C::ResidenzaRegione),
        text(C::ResidenzaNazioneSigla),
        QVariant::fromValue(sysutils::now()),
        QVariant(), // Tipologia is never set
        orZero(guest[C::Sesso]),
        sysutils::rightCharacters(text(C::NascitaComuneCodice), 6).toString(),
        text(C::NascitaComuneProvincia),
        sysutils::rightCharacters(text(C::NascitaNazioneCodice), 3).toString(),
        sysutils::rightCharacters(text(C::CittadinanzaNazioneCodice), 3).toString(),
        sysutils::rightCharacters(text(C::ResidenzaComuneCodice), 6).toString(),
        residenceProvince,
        sysutils::rightCharacters(text(C::ResidenzaNazioneCodice), 3).toString(),
        text(C::Motivo),
        text(C::Camera),
        orZero(guest[C::CAMERE_OCCUPATE]),
        0,
        0,
        orZero(guest[C::TASSA_DI_SOGGIORNO]),
        text(C::Mezzo),
        noDeparture ? 1 : 2,
    };
}

} // namespace

// Selects every guest without a Province send stamp, by card then progressive; the lookups add
// names and codes, and ResidenzaRegione is found through the ResidenzaComuneProvincia lookup
// matched on the Provincia column of tblRegione. Must run before OspitiSendProvincia, whose
// ProvinceSelection finds these fields by name.
void TDesktopSQLModule::DeclareProvincia()
{
    qryGetProvincia.setSql(crlf(
        {"SELECT *", "FROM Ospite", "WHERE (TSInvioProvincia IS NULL)", "ORDER BY NumeroScheda, ProgressivoScheda"}));
    // Police codes and names come from all municipalities, expired ones included.
    AddTextLookupFields(qryGetProvincia,
                        {
                            {"TipoAlloggiamentoNome", 50, &tblTipoAlloggiamento, "TipoAlloggiamentoID", "Nome"},
                            {"ResidenzaComuneNome", 100, &tblComuneAll, "ResidenzaComuneID", "Comune"},
                            {"ResidenzaComuneProvincia", 2, &tblComuneAll, "ResidenzaComuneID", "Provincia"},
                            {"ResidenzaComuneCodice", 9, &tblComuneAll, "ResidenzaComuneID", "CodiceQuestura"},
                            {"ResidenzaRegione", 3, &tblRegione, "ResidenzaComuneProvincia", "Regione", "Provincia"},
                            {"ResidenzaNazioneSigla", 10, &tblNazione, "ResidenzaNazioneID", "Sigla"},
                            {"ResidenzaNazioneCodice", 9, &tblNazione, "ResidenzaNazioneID", "CodiceQuestura"},
                            {"NascitaComuneCodice", 9, &tblComuneAll, "NascitaComuneID", "CodiceQuestura"},
                            {"NascitaComuneProvincia", 2, &tblComuneAll, "NascitaComuneID", "Provincia"},
                            {"NascitaNazioneCodice", 9, &tblNazione, "NascitaNazioneID", "CodiceQuestura"},
                            {"CittadinanzaNazioneCodice", 9, &tblNazione, "CittadinanzaNazioneID", "CodiceQuestura"},
                        });
}

// Builds the whole send in a memory table, sends it in one GuestSend call, then stamps the sent
// guests; the connection is opened first, so a missing client throws before the query runs.
std::unique_ptr<TGuestSendResult> TDesktopSQLModule::OspitiSendProvincia()
{
    const ClientConnection connection;
    db::MemTable table;
    DefineProvinceGuestTable(table);
    table.open();
    ProvinceTableWriter writer(table);
    // The ID of each written row, in row order; these are the guests stamped after the send.
    QList<qint64> ids;
    {
        // Closing and reopening runs the query again, so guests stamped by an earlier send drop
        // out of the selection.
        qryGetProvincia.close();
        qryGetProvincia.open();
        // Closes the query when the block ends, also on abort or error; the block ends before
        // GuestSend, so the query is closed during the send.
        const CloseAtEnd closeAtEnd{qryGetProvincia};
        // The count is given before the loop; OnProgress then gets 1, 2 and on up to that count.
        if (OnMaxProgress)
            OnMaxProgress(qryGetProvincia.recordCount());
        int position = 0;
        // Built after open so the fields are resolved on the open query, once per send rather than
        // once per row.
        const ProvinceSelection guest(qryGetProvincia);
        const db::Field& id = guest[ProvinceSelection::ID];
        for (qryGetProvincia.first(); !qryGetProvincia.isEof(); qryGetProvincia.next()) {
            if (OnProgress) {
                // The handler sets abort to true to cancel; the throw comes before the current row
                // is added, so nothing is sent or stamped, and the query and connection close
                // through their destructors.
                bool abort = false;
                OnProgress(++position, abort);
                if (abort)
                    throw sysutils::AbortError();
            }
            // Row and ID are appended together, so the table and ids match one to one.
            writer.append(ProvinceGuestRow(guest));
            ids.append(id.toInt64());
        }
    }
    std::unique_ptr<TGuestSendResult> result;
    // The result arrives through the out parameter and may stay null; the receipt text below
    // checks for that.
    OrvelClient->GuestSend(tblStruttura, table, result);
    // Whatever the server answered, the guests went out and are not sent again.
    try {
        // A stamping failure becomes a message with the count and, when a receipt above 0 came
        // back, its number: 12 guests and receipt 345 give "(12 ospiti, ricevuta N. 345)".
        OspitiMarkProvincia(ids);
    } catch (const std::exception& error) {
        const QString receipt =
            result && result->Ricevuta > 0 ? QStringLiteral(", ricevuta N. %1").arg(result->Ricevuta) : QString();
        throw sysutils::Exception(QStringLiteral("La Provincia ha ricevuto i dati degli ospiti (%1 ospiti%2), ma non è "
                                                 "stato possibile segnarli come inviati: il prossimo invio li "
                                                 "riproporrà, non inviarli una seconda volta.\r\n%3")
                                      .arg(ids.size())
                                      .arg(receipt, sysutils::messageOf(error)));
    }
    return result;
}

// Reads a guest file line by line into the memory table and sends it in one call; any faulty line
// stops the send, but only after the whole file was read so that every error is reported.
std::unique_ptr<TGuestSendResult> TDesktopSQLModule::OspitiSendProvinciaFromFile(const QString& APath)
{
    const ClientConnection connection;
    db::MemTable table;
    DefineProvinceGuestTable(table);
    table.open();
    // The accommodation type lookup below locates in this table, so it must be open.
    if (!tblTipoAlloggiamento.isActive())
        tblTipoAlloggiamento.open();

    // A second pass over the file is made only when a maximum handler is set; it counts empty
    // lines too, matching lineNumber in the main loop.
    if (OnMaxProgress) {
        sysutils::TextReader counter(APath);
        int lines = 0;
        while (counter.readLine())
            ++lines;
        OnMaxProgress(lines);
    }

    GuestFileLookups lookups;
    // No row with that ID gives nullopt, which the line reader turns into an invalid accommodation
    // type error.
    lookups.accommodationTypeName = [this](int id) -> std::optional<QString> {
        if (!tblTipoAlloggiamento.locate(QStringLiteral("ID"), id))
            return std::nullopt;
        return tblTipoAlloggiamento.fieldByName(QStringLiteral("Nome")).text();
    };
    lookups.comuneFromCodiceQuestura = [this](const QString& code) { return ComuneFromCodiceQuestura(code); };
    lookups.regioneFromProvincia = [this](const QString& province) { return RegioneFromProvincia(province); };
    lookups.siglaFromCodiceQuestura = [this](const QString& code) { return SiglaFromCodiceQuestura(code); };
    // The lookups capture this, so the module must outlive the reader, as it does here.
    GuestFileLineReader lineReader(std::move(lookups));
    ProvinceTableWriter writer(table);

    GuestFileErrors errors;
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
        // Empty lines are skipped but still counted and reported to OnProgress.
        if (line->isEmpty())
            continue;
        // Each line's errors are caught here, so reading goes on to the end of the file.
        try {
            const QVariantMap row = lineReader.read(*line, lineNumber);
            // Once a line failed nothing will be sent, so the rows need not be kept.
            if (errors.isEmpty())
                writer.append(row);
        } catch (const sysutils::Exception& error) {
            // Module exceptions give their message and kind name; other standard exceptions are
            // listed with the kind "Exception".
            errors.add(lineNumber, error.message(), error.kindName());
        } catch (const std::exception& error) {
            errors.add(lineNumber, QString::fromUtf8(error.what()), QStringLiteral("Exception"));
        }
    }
    // Any collected error throws its text before anything is sent.
    if (!errors.isEmpty())
        throw sysutils::Exception(errors.text());

    std::unique_ptr<TGuestSendResult> result;
    // Unlike the database send, nothing is stamped afterwards.
    OrvelClient->GuestSend(tblStruttura, table, result);
    return result;
}

// A column of the current facility row as text, empty for null; the sends below use it for the
// code and password.
QString TDesktopSQLModule::FacilityText(const char* column)
{
    const db::Field& field = tblStruttura.fieldByName(QString::fromLatin1(column));
    return field.isNull() ? QString() : field.text();
}

void TDesktopSQLModule::CamereSendProvincia()
{
    std::vector<TCameraObj> rooms;
    // Controls stay disabled while the cursor walks the rooms; EnableAtEnd turns them back on on
    // every way out, also when CameraFromRow throws.
    tblCamere.disableControls();
    struct EnableAtEnd {
        db::DataSet& dataSet;
        ~EnableAtEnd() { dataSet.enableControls(); }
    } enableAtEnd{tblCamere};
    for (tblCamere.first(); !tblCamere.isEof(); tblCamere.next())
        rooms.push_back(CameraFromRow(tblCamere));
    // The loop leaves the cursor past the end; last brings it back to the final row, skipped for
    // an empty table.
    if (!tblCamere.isEmpty())
        tblCamere.last();

    // The connection opens only after all rooms are read, so none is held while the table is
    // walked.
    const ClientConnection connection;
    OrvelClient->GuestSendCamere(FacilityText("Codice"), FacilityText("Pwd"), rooms);
}

void TDesktopSQLModule::PrezziSendProvincia()
{
    const ClientConnection connection;
    // Only the current row of tblPrezzi is sent.
    const TPrezzoObj prices = PrezzoFromRow(tblPrezzi);
    OrvelClient->GuestSendPrezzi(FacilityText("Codice"), FacilityText("Pwd"), prices);
}

QString TDesktopSQLModule::ConsistenzaGetTemplate()
{
    const ClientConnection connection;
    // The form template comes back as text and is returned as it arrived.
    return OrvelClient->GuestGetTemplConsis(FacilityText("Codice"), FacilityText("Pwd"));
}

void TDesktopSQLModule::ConsistenzaSendProvincia(const QString& aValues)
{
    const ClientConnection connection;
    // The values are passed on as given, with no check here.
    OrvelClient->GuestSendConsistenza(FacilityText("Codice"), FacilityText("Pwd"), aValues);
}
