#include "ProvinceSendPeer.h"

#include <QTcpSocket>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace {

// The selection with every lookup joined, in the order the request lists the values.
constexpr char selection[] =
    "SELECT o.ID, o.NumeroScheda, o.ProgressivoScheda, ta.Nome, o.DataArrivo, o.DataPartenza, o.NascitaData, "
    "coalesce(nullif(rc.Comune, ''), o.TEXT_COMUNE_RESIDENZA), rc.Provincia, "
    "(SELECT Regione FROM ProvinciaRegione r WHERE r.Provincia = rc.Provincia ORDER BY r.rowid LIMIT 1), "
    "rn.Sigla, o.Sesso, nc.CodiceQuestura, nc.Provincia, nn.CodiceQuestura, cn.CodiceQuestura, "
    "rc.CodiceQuestura, rn.CodiceQuestura, o.Motivo, o.Camera, o.CAMERE_OCCUPATE, o.TASSA_DI_SOGGIORNO, o.Mezzo "
    "FROM Ospite o "
    "LEFT JOIN TipoAlloggiamento ta ON ta.ID = o.TipoAlloggiamentoID "
    "LEFT JOIN Comune rc ON rc.ID = o.ResidenzaComuneID "
    "LEFT JOIN Nazione rn ON rn.ID = o.ResidenzaNazioneID "
    "LEFT JOIN Comune nc ON nc.ID = o.NascitaComuneID "
    "LEFT JOIN Nazione nn ON nn.ID = o.NascitaNazioneID "
    "LEFT JOIN Nazione cn ON cn.ID = o.CittadinanzaNazioneID "
    "WHERE o.TSInvioProvincia IS NULL ORDER BY o.NumeroScheda, o.ProgressivoScheda";

// Indexes into the selection's result columns. The order must match the SELECT list, 23 columns
// from o.ID (0) to o.Mezzo (22); adding or moving a selected column shifts every value after it.
enum Column {
    Id,
    Card,
    Progressive,
    AccommodationType,
    Arrival,
    Departure,
    Birth,
    Residence,
    ResidenceProvince,
    ResidenceRegion,
    ResidenceCountrySign,
    Sex,
    BirthPlaceCode,
    BirthProvince,
    BirthCountryCode,
    CitizenshipCode,
    ResidencePlaceCode,
    ResidenceCountryCode,
    Reason,
    Room,
    RoomsTaken,
    Tax,
    Transport
};

// Opens the guest table: the field list, then the start of the row array that writeGuests fills
// and closes with "]}". Rows may leave out any of these fields.
constexpr char fieldDefinitions[] =
    R"({"\/dsfields":[{"name":"CodiceIdentificativo","type":"S","size":50},)"
    R"({"name":"TipoAlloggiamento","type":"S","size":50},{"name":"DataArrivo","type":"D"},)"
    R"({"name":"DataPartenza","type":"D"},{"name":"DataNascita","type":"D"},)"
    R"({"name":"ComuneResidenza","type":"S","size":50},{"name":"ProvinciaResidenza","type":"S","size":2},)"
    R"({"name":"RegioneResidenza","type":"S","size":3},{"name":"StatoResidenza","type":"S","size":10},)"
    R"({"name":"DataInvio","type":"D"},{"name":"Tipologia","type":"I"},{"name":"Sesso","type":"I"},)"
    R"({"name":"CodComuneNascita","type":"S","size":9},{"name":"SiglaProvNascita","type":"S","size":2},)"
    R"({"name":"CodStatoNascita","type":"S","size":9},{"name":"CodCittadinanza","type":"S","size":9},)"
    R"({"name":"CodComuneResidenza","type":"S","size":9},{"name":"SiglaProvResidenza","type":"S","size":2},)"
    R"({"name":"CodStatoResidenza","type":"S","size":9},{"name":"TipoTurismo","type":"S","size":30},)"
    R"({"name":"Camera","type":"S","size":25},{"name":"CamereOccup","type":"I"},{"name":"CamereDisp","type":"I"},)"
    R"({"name":"LettiDisp","type":"I"},{"name":"TassaDiSoggiorno","type":"I"},)"
    R"({"name":"MezzoTrasporto","type":"S","size":30},{"name":"Modo","type":"I"}],"\/dsrows":[)";

// Writes one request into a string, a member at a time.
class JsonText {
public:
    // The whole request so far; GuestRow and the free functions append to it directly.
    std::string text;

    void raw(const char* bytes) { text += bytes; }
    // 24 bytes hold any long long, at most 19 digits and a sign; ptr marks the end of the digits
    // written.
    void integer(long long number)
    {
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    }
    void string(const unsigned char* utf8, int size)
    {
        text += '"';
        for (int i = 0; i < size;) {
            unsigned code = utf8[i++];
            if (code >= 0x80) {
                // The lead byte gives the count of continuation bytes, and 0x3F >> more keeps only
                // its payload bits: 0x1F, 0x0F or 0x07. A sequence cut short by size stops with
                // the bits read so far.
                const int more = code >= 0xF0 ? 3 : (code >= 0xE0 ? 2 : 1);
                code &= 0x3F >> more;
                for (int k = 0; k < more && i < size; ++k)
                    code = (code << 6) | (utf8[i++] & 0x3F);
            }
            if (code >= 32 && code <= 126) {
                // The slash is escaped along with the quote and backslash, the same way the
                // "\/ds..." keys of fieldDefinitions are written.
                if (code == '"' || code == '\\' || code == '/')
                    text += '\\';
                text += static_cast<char>(code);
            } else if (code >= 0x10000) {
                escape(0xD800 + ((code - 0x10000) >> 10));
                escape(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                escape(code);
            }
        }
        text += '"';
    }
    void string(const char* ascii) { string(reinterpret_cast<const unsigned char*>(ascii), int(strlen(ascii))); }
    // A day count as the program writes it: the date unless it is day zero, the time unless it is midnight.
    void dateTime(double days)
    {
        // The fraction is the time of day, taken as an absolute value, so -1.25 gives day -1 at
        // 06:00.
        double whole = std::trunc(days);
        long long ms = std::llround(std::fabs(days - whole) * 86400000.0);
        // Rounding can reach a full day, as with a fraction of 0.9999999999. The count then steps
        // one day away from zero and the time becomes midnight.
        if (ms >= 86400000) {
            whole += days < 0 ? -1 : 1;
            ms = 0;
        }
        char buffer[24];
        char* end = buffer;
        if (whole != 0) {
            // Days since 01/03/0000, then the civil date (proleptic Gregorian).
            const long long z = static_cast<long long>(whole) + 693899;
            // For z below 0, the shift makes the division round down so that era stays correct.
            // Worked value: whole = 2 gives z = 693901, era 4, doe 109513, yoe 299, doy 306, mp
            // 10, and so 1900-01-01.
            const long long era = (z >= 0 ? z : z - 146096) / 146097;
            const long long doe = z - era * 146097;
            const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
            const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
            const long long mp = (5 * doy + 2) / 153;
            const long long day = doy - (153 * mp + 2) / 5 + 1;
            const long long month = mp < 10 ? mp + 3 : mp - 9;
            const long long year = yoe + era * 400 + (month <= 2);
            end = digits(end, year, 4);
            *end++ = '-';
            end = digits(end, month, 2);
            *end++ = '-';
            end = digits(end, day, 2);
        }
        // The T appears only when both parts are written. A whole day count gives a bare date, and
        // day zero gives only the time.
        if (whole != 0 && ms != 0)
            *end++ = 'T';
        if (ms != 0) {
            end = digits(end, ms / 3600000, 2);
            *end++ = ':';
            end = digits(end, ms / 60000 % 60, 2);
            *end++ = ':';
            end = digits(end, ms / 1000 % 60, 2);
            // Milliseconds are written only when present: 2.5 days becomes "1900-01-01T12:00:00".
            if (ms % 1000 != 0) {
                *end++ = '.';
                end = digits(end, ms % 1000, 3);
            }
        }
        text += '"';
        text.append(buffer, end);
        text += '"';
    }

private:
    void escape(unsigned code)
    {
        static const char hex[] = "0123456789abcdef";
        switch (code) {
        case '\b': text += "\\b"; return;
        case '\t': text += "\\t"; return;
        case '\n': text += "\\n"; return;
        case '\f': text += "\\f"; return;
        case '\r': text += "\\r"; return;
        default: break;
        }
        const char escaped[] = {'\\', 'u', hex[(code >> 12) & 0xF], hex[(code >> 8) & 0xF], hex[(code >> 4) & 0xF],
                                hex[code & 0xF]};
        text.append(escaped, sizeof escaped);
    }
    // Fills the fixed width from the right with zero padding, so month 1 becomes 01. Digits beyond
    // the width are dropped.
    static char* digits(char* out, long long value, int width)
    {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        return out + width;
    }
};

// Writes the members of one guest row, leaving out the empty ones as the program's table does.
class GuestRow {
public:
    GuestRow(sqlite3_stmt* row, JsonText& json)
        : row_(row)
        , json_(json)
    {
    }

    // A NULL or empty column writes no member at all. The text is read before its byte count, the
    // order SQLite gives for a count that matches the returned text.
    void text(const char* name, int column, int lastCharacters = 0)
    {
        const auto* utf8 = sqlite3_column_text(row_, column);
        int size = sqlite3_column_bytes(row_, column);
        if (!utf8 || size == 0)
            return;
        // The codes keep their last characters, all ASCII.
        if (lastCharacters > 0 && size > lastCharacters) {
            // Keeps the trailing bytes: a nine-character code with lastCharacters 6 loses its
            // first three.
            utf8 += size - lastCharacters;
            size = lastCharacters;
        }
        member(name);
        json_.string(utf8, size);
    }
    void ascii(const char* name, const char* text)
    {
        member(name);
        json_.string(text);
    }
    // Always writes the member, even for a day count of zero, which dateTime writes without a date
    // part.
    void dateOrZero(const char* name, double days)
    {
        member(name);
        json_.dateTime(days);
    }
    void integer(const char* name, long long number)
    {
        member(name);
        json_.integer(number);
    }
    // A NULL column reads as 0 from sqlite3_column_int64, so this member is never left out.
    void integerOrZero(const char* name, int column) { integer(name, sqlite3_column_int64(row_, column)); }

private:
    // Puts a comma before every member except the first of the row. Names are written unescaped,
    // so they must be plain JSON-safe text.
    void member(const char* name)
    {
        if (!first_)
            json_.text += ',';
        first_ = false;
        json_.text += '"';
        json_.text += name;
        json_.text += "\":";
    }

    sqlite3_stmt* row_;
    JsonText& json_;
    bool first_ = true;
};

// Unlike a guest row, every one of the 12 facility members is written, with NULL text columns as
// "". The names array follows the column order, except that Pwd is sent as Password.
void writeFacility(sqlite3* database, JsonText& json)
{
    sqlite3_stmt* facility = nullptr;
    sqlite3_prepare_v2(database,
                       "SELECT Codice, Pwd, Denominazione, Indirizzo, Luogo, Comune, Circoscrizione, Telefono, Fax, "
                       "Email, TipologiaID, PAGINA_WEB FROM Struttura",
                       -1, &facility, nullptr);
    // Only the first row of Struttura is read.
    sqlite3_step(facility);
    static const char* const names[] = {"Codice",         "Password", "Denominazione", "Indirizzo",
                                        "Luogo",          "Comune",   "Circoscrizione", "Telefono",
                                        "Fax",            "Email",    "TipologiaID",    "PAGINA_WEB"};
    json.raw(R"("Struttura":{)");
    for (int column = 0; column < 12; ++column) {
        if (column > 0)
            json.text += ',';
        json.string(names[column]);
        json.text += ':';
        // Column 10, TipologiaID, is the one number; the others go out as strings.
        if (column == 10)
            json.integer(sqlite3_column_int64(facility, column));
        else
            json.string(sqlite3_column_text(facility, column), sqlite3_column_bytes(facility, column));
    }
    json.text += '}';
    sqlite3_finalize(facility);
}

// Writes the rows and returns the IDs of the guests written.
std::vector<long long> writeGuests(sqlite3* database, JsonText& json, double now)
{
    // IDs are pushed before each row is written, so a size above 1 means a row already precedes
    // this one and needs a comma.
    std::vector<long long> ids;
    sqlite3_stmt* guests = nullptr;
    sqlite3_prepare_v2(database, selection, -1, &guests, nullptr);
    json.raw(R"("Ospiti":)");
    json.raw(fieldDefinitions);
    while (sqlite3_step(guests) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(guests, Id));
        if (ids.size() > 1)
            json.text += ',';
        json.text += '{';
        char code[16];
        // Card 42 and progressive 7 give "000042-007".
        snprintf(code, sizeof code, "%06lld-%03lld", sqlite3_column_int64(guests, Card),
                 sqlite3_column_int64(guests, Progressive));
        GuestRow row(guests, json);
        row.ascii("CodiceIdentificativo", code);
        row.text("TipoAlloggiamento", AccommodationType);
        const double arrival = sqlite3_column_double(guests, Arrival);
        double departure = sqlite3_column_double(guests, Departure);
        // A departure on the arrival day is sent as one day later.
        if (departure == arrival)
            departure = arrival + 1;
        row.dateOrZero("DataArrivo", arrival);
        row.dateOrZero("DataPartenza", departure);
        row.dateOrZero("DataNascita", sqlite3_column_double(guests, Birth));
        row.text("ComuneResidenza", Residence);
        row.text("ProvinciaResidenza", ResidenceProvince);
        row.text("RegioneResidenza", ResidenceRegion);
        row.text("StatoResidenza", ResidenceCountrySign);
        // Every row gets the same send time, the day count that stamp later stores.
        row.dateOrZero("DataInvio", now);
        row.integerOrZero("Sesso", Sex);
        row.text("CodComuneNascita", BirthPlaceCode, 6);
        row.text("SiglaProvNascita", BirthProvince);
        row.text("CodStatoNascita", BirthCountryCode, 3);
        row.text("CodCittadinanza", CitizenshipCode, 3);
        row.text("CodComuneResidenza", ResidencePlaceCode, 6);
        // The residence province column feeds both ProvinciaResidenza and SiglaProvResidenza.
        row.text("SiglaProvResidenza", ResidenceProvince);
        row.text("CodStatoResidenza", ResidenceCountryCode, 3);
        row.text("TipoTurismo", Reason);
        row.text("Camera", Room);
        row.integerOrZero("CamereOccup", RoomsTaken);
        // CamereDisp and LettiDisp are always 0.
        row.integer("CamereDisp", 0);
        row.integer("LettiDisp", 0);
        row.integerOrZero("TassaDiSoggiorno", Tax);
        row.text("MezzoTrasporto", Transport);
        // Modo is 1 when the departure column is NULL and 2 otherwise. A NULL departure still
        // reads as 0.0 above.
        row.integer("Modo", sqlite3_column_type(guests, Departure) == SQLITE_NULL ? 1 : 2);
        json.text += '}';
    }
    json.raw("]}");
    sqlite3_finalize(guests);
    return ids;
}

// Speaks HTTP/1.1 directly on a socket. It waits up to 30 seconds per read and stops once the
// header is in and the body has reached Content-Length. It returns only the body.
std::string post(quint16 port, const std::string& body)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    socket.waitForConnected();
    socket.write("POST /orveldesktop HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: RTC Client\r\n"
                 "Content-Type: application/json; charset=UTF-8\r\nContent-Length: " +
                 QByteArray::number(qsizetype(body.size())) + "\r\n\r\n");
    socket.write(body.data(), qint64(body.size()));
    QByteArray answer;
    qsizetype headEnd = -1;
    qsizetype length = -1;
    while (socket.waitForReadyRead(30000)) {
        answer += socket.readAll();
        // The header end is searched for only until it is found. The length is taken from the
        // first exact "Content-Length: " text, 16 characters long, up to the next carriage return.
        if (headEnd < 0 && (headEnd = answer.indexOf("\r\n\r\n")) >= 0) {
            const qsizetype field = answer.indexOf("Content-Length: ");
            length = answer.mid(field + 16, answer.indexOf('\r', field) - field - 16).toLongLong();
        }
        if (headEnd >= 0 && answer.size() >= headEnd + 4 + length)
            break;
    }
    return answer.mid(headEnd + 4).toStdString();
}

// Runs all updates in one transaction, so they are committed together rather than one commit per
// guest.
void stamp(sqlite3* database, const std::vector<long long>& ids, double now)
{
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(database, "UPDATE Ospite SET TSInvioProvincia = ? WHERE ID = ?", -1, &update, nullptr);
    // The time is bound once. Reset keeps the bindings, so each loop pass only rebinds the ID.
    sqlite3_bind_double(update, 1, now);
    for (const long long id : ids) {
        sqlite3_bind_int64(update, 2, id);
        sqlite3_step(update);
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace

// The request is built in a fixed order: the envelope, the facility, a comma, the guests, and then
// the closing braces. The day count serves both as DataInvio and as the stored send time.
PeerSend sendGuestsByHand(const QString& databasePath, quint16 port, double days)
{
    sqlite3* database = nullptr;
    sqlite3_open_v2(databasePath.toUtf8().constData(), &database, SQLITE_OPEN_READWRITE, nullptr);
    JsonText json;
    json.raw(R"({"jsonrpc":"2.0","id":1,"method":"GuestSend","params":{)");
    writeFacility(database, json);
    json.text += ',';
    const std::vector<long long> ids = writeGuests(database, json, days);
    json.raw("}}");
    // The count of guests sent and the answer body are captured before the stamping.
    PeerSend sent{static_cast<int>(ids.size()), post(port, json.text)};
    // The stamp runs after the post whatever the answer says. It covers only the IDs that were
    // selected, so guests added in the meantime stay unsent.
    stamp(database, ids, days);
    sqlite3_close(database);
    return sent;
}
