/*
 * Generates a repeatable set of demo guests. addSyntheticGuests first looks up the IDs it needs
 * from the reference tables, then addRooms creates the hotel rooms. The main loop writes guests
 * day by day and groups them into cards, each with a head and members who share the head's room,
 * transport and reason. Every random choice comes from one std::mt19937 with a fixed seed, so the
 * order of the random() calls decides every value: adding, removing or reordering a draw changes
 * all later guests.
 */
#include "dbcreate/SyntheticGuests.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "sysutils/DateTime.h"

#include <QDate>
#include <random>
#include <vector>

namespace dbcreate {

namespace {

const QStringList surnames = {QStringLiteral("ROSSI"),    QStringLiteral("BIANCHI"), QStringLiteral("FERRARI"),
                              QStringLiteral("ESPOSITO"), QStringLiteral("RUSSO"),   QStringLiteral("COLOMBO"),
                              QStringLiteral("MÜLLER"),   QStringLiteral("DUPONT"),  QStringLiteral("NICCOLÒ"),
                              QStringLiteral("SMITH")};
// Names by sex, as the card numbers it: 1 a man, 2 a woman.
const QStringList names[] = {{QStringLiteral("MARIO"), QStringLiteral("LUCA"), QStringLiteral("JOSÉ")},
                             {QStringLiteral("GIULIA"), QStringLiteral("ANNA"), QStringLiteral("CHIARA")}};

// The card's own pick lists.
const QStringList transports = {
    QStringLiteral("Auto privata"),    QStringLiteral("Taxi"),           QStringLiteral("Treno"),
    QStringLiteral("Pullman"),         QStringLiteral("Bicicletta"),     QStringLiteral("Aereo + treno"),
    QStringLiteral("Aereo + pullman"), QStringLiteral("Aereo + auto"),   QStringLiteral("Aereo + taxi"),
    QStringLiteral("Altro")};
const QStringList reasons = {QStringLiteral("Affari"),
                             QStringLiteral("Lavoro"),
                             QStringLiteral("Motivi religiosi"),
                             QStringLiteral("Studio"),
                             QStringLiteral("Trattamenti di salute"),
                             QStringLiteral("Vacanza"),
                             QStringLiteral("Visita a parenti / amici"),
                             QStringLiteral("Altro")};

// A kind of room: its name, its standard beds and its lowest price, from which addRooms derives
// the extra bed, the highest price and the larger equipment.
struct RoomType {
    const char* name;
    int beds;
    double lowestPrice;
};
// Room types of a hotel, the facility type a new database starts with.
const RoomType roomTypes[] = {{"SINGOLA", 1, 55},      {"DOPPIA", 2, 80}, {"DOPPIA", 2, 80}, {"TRIPLA", 3, 105},
                              {"QUADRUPLA", 4, 130},   {"DOPPIA", 2, 80}, {"SUITE", 2, 190}, {"JUNIOR SUITE", 2, 150}};
// Each floor gets one room per entry of roomTypes, so three floors give 24 rooms.
const int floors = 3;

// Equipment of every room, and what only the larger rooms have.
const char* const standardEquipment[] = {"BAGNO_PRIV_COMPL", "ARIA_CONDIZIONATA",     "ASCIUGACAPELLI", "RISCALDAMENTO",
                                         "TELEVISORE",       "TELEFONO_CHIAMATA_DIR", "SERVIZI_WIFI"};
const char* const largerRoomEquipment[] = {"CASSETTA_DI_SICUREZZA", "FRIGO_BAR", "INSONORIZZAZIONE", "PRESA_PC"};
const char* const otherFlags[] = {"VANO_SOGGIORNO",
                                  "RADIO_FILODIFF",
                                  "TELEFONO_NO_ESTERNO",
                                  "VASCA_IDROMASSAGGIO",
                                  "CUCINA_VANO_SEPARATO",
                                  "ANGOLO_COTTURA",
                                  "PARCHEGGIO_CUSTODITO",
                                  "PARCO_GIARDINO",
                                  "TELEFONO",
                                  "CUCINA_SOGGIORNO_VANO_DIST",
                                  "CUCINA_SOGGIORNO_VANO_PERNOT",
                                  "CUCINA_VANO_PERNOT",
                                  "SALOTTO_VANO_SEPARATO",
                                  "SALOTTO_PERMANENTE",
                                  "COLAZIONE_COMPRESA"};

// The hotel's rooms, numbered by floor (101, 102, ..., 201, ...); returns their numbers.
QStringList addRooms(db::Connection& connection)
{
    // Columns and values are built side by side so the nth value always belongs to the nth column.
    // Fixed 0 and 1 are literals; the rest are parameters bound for each room.
    QStringList columns = {"PIANO", "CAMERA_N", "CAMERA_TIPO", "N_POSTI_LETTO", "N_POSTI_LETTO_AGG",
                           "PREZZO_MIN", "PREZZO_MAX", "N_LETTI_VANO_SOGGIORNO", "CAMERE_PER_PERNOTTAMENTO"};
    QStringList values = {":Piano", ":Numero", ":Tipo", ":Letti", ":Aggiunti", ":Min", ":Max", "0", "1"};
    for (const char* flag : standardEquipment) {
        columns << QLatin1String(flag);
        values << QStringLiteral("1");
    }
    // All larger-room equipment shares the single :Grande parameter, so a room has all of it or
    // none.
    for (const char* flag : largerRoomEquipment) {
        columns << QLatin1String(flag);
        values << QStringLiteral(":Grande");
    }
    for (const char* flag : otherFlags) {
        columns << QLatin1String(flag);
        values << QStringLiteral("0");
    }
    db::Statement insert(connection, QStringLiteral("INSERT INTO CAMERE (%1) VALUES (%2)")
                                         .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    QStringList numbers;
    for (int floor = 1; floor <= floors; ++floor) {
        int room = 0;
        for (const RoomType& type : roomTypes) {
            // Rooms are numbered floor * 100 plus their position in roomTypes; for example, the
            // fourth type on floor 2 is 204.
            const QString number = QString::number(floor * 100 + ++room);
            insert.bind(QStringLiteral("Piano"), QString::number(floor));
            insert.bind(QStringLiteral("Numero"), number);
            insert.bind(QStringLiteral("Tipo"), QLatin1String(type.name));
            insert.bind(QStringLiteral("Letti"), type.beds);
            // Rooms with two or more beds get one extra bed and the larger equipment; of these
            // types, only SINGOLA gets neither.
            insert.bind(QStringLiteral("Aggiunti"), type.beds >= 2 ? 1 : 0);
            insert.bind(QStringLiteral("Min"), type.lowestPrice);
            // The highest price is half again the lowest; for a DOPPIA, 80 gives 120.
            insert.bind(QStringLiteral("Max"), type.lowestPrice * 1.5);
            insert.bind(QStringLiteral("Grande"), type.beds >= 2 ? 1 : 0);
            insert.execute();
            numbers << number;
        }
    }
    return numbers;
}

// Collects the first column of each returned row as an integer, in the order the query returns
// them.
std::vector<qlonglong> ids(db::Connection& connection, const QString& sql)
{
    std::vector<qlonglong> result;
    db::Statement select(connection, sql);
    while (select.next())
        result.push_back(select.value(0).toLongLong());
    return result;
}

QVariant pick(const std::vector<qlonglong>& values, std::mt19937& random)
{
    // An empty list gives a null value, so guests are still written, with no municipality, when no
    // current Comune rows exist.
    if (values.empty())
        return QVariant();
    // Picks an index from the remainder of one draw.
    return values[random() % values.size()];
}

} // namespace

void addSyntheticGuests(db::Connection& connection, int count)
{
    if (count <= 0)
        return;
    // With a fixed seed, the same count draws the same sequence of values.
    std::mt19937 random(20261212);
    // Only current municipalities, those with no end date, are offered for birth, residence and
    // document places.
    const std::vector<qlonglong> comuni =
        ids(connection, QStringLiteral("SELECT ID FROM Comune WHERE DataScadenza IS NULL"));
    const QVariant italia = connection.scalar(QStringLiteral("SELECT ID FROM Nazione WHERE Nome = 'ITALIA'"));
    const QVariant ident = connection.scalar(QStringLiteral("SELECT ID FROM TipoDocumento WHERE Codice = 'IDENT'"));
    const QVariant ente = connection.scalar(QStringLiteral("SELECT ID FROM TipoEnte WHERE Tipo = 'COMUNE'"));

    db::Statement insert(
        connection,
        QStringLiteral(
            "INSERT INTO Ospite (NumeroScheda, ProgressivoScheda, TipoAlloggiamentoID, Cognome, Nome, Sesso, "
            "DataArrivo, DataPartenza, NascitaData, NascitaComuneID, NascitaNazioneID, "
            "CittadinanzaNazioneID, "
            "ResidenzaComuneID, ResidenzaNazioneID, DocumentoTipoID, DocumentoNumero, DocumentoData, "
            "DocumentoComuneID, "
            "DocumentoNazioneID, DocumentoTipoEnteID, Motivo, Mezzo, TSInserimento, Camera, "
            "TASSA_DI_SOGGIORNO, "
            "CAMERE_OCCUPATE) VALUES (:Scheda, :Progressivo, :Tipo, :Cognome, :Nome, :Sesso, :Arrivo, "
            ":Partenza, "
            ":Nascita, :Comune, :Italia, :Italia, :Comune, :Italia, :Doc, :DocNumero, :DocData, :DocComune, "
            ":DocNazione, "
            ":Ente, :Motivo, :Mezzo, :Arrivo, :Camera, 1, 1)"));
    const QStringList rooms = addRooms(connection);

    // About twenty guests arrive a day, ending today, so the demo shows current cards.
    QDate day = QDate::currentDate().addDays(-(count / 20));
    int year = day.year();
    int card = 0;
    int progressive = 0;
    int membersLeft = 0;
    int memberType = 0;
    QString room;
    QString transport;
    QString reason;
    for (int i = 0; i < count; ++i) {
        // The day moves on after every twenty guests. For 50 guests the start is two days back,
        // the day moves at i = 20 and i = 40, and the last ten arrive today.
        if (i % 20 == 0 && i > 0)
            day = day.addDays(1);
        // Card numbers restart each calendar year. A group still open at the change is cut off, so
        // the next guest opens card 1 of the new year.
        if (day.year() != year) {
            year = day.year();
            card = 0;
            membersLeft = 0;
        }
        int type = 16;
        // A member takes the type set by its head and the next progressive number on the card.
        if (membersLeft > 0) {
            type = memberType;
            --membersLeft;
            ++progressive;
        } else {
            // A roll of 0 to 9 picks the head. 0 to 5 gives a single guest (16), 6 to 8 a family
            // head (17) with 1 to 3 members, and 9 a group head (18) with 1 to 6 members.
            const unsigned roll = random() % 10;
            type = roll < 6 ? 16 : (roll < 9 ? 17 : 18);
            membersLeft = type == 16 ? 0 : static_cast<int>(1 + random() % (type == 17 ? 3 : 6));
            // Family members get type 19 and group members 20. For a single guest membersLeft is
            // 0, so this value goes unused.
            memberType = type == 17 ? 19 : 20;
            ++card;
            progressive = 1;
            // The members of a card share their head's room and journey.
            room = rooms[random() % rooms.size()];
            transport = transports[random() % transports.size()];
            reason = reasons[random() % reasons.size()];
        }
        // Only types 16 to 18 carry a document; members get null document fields.
        const bool opensCard = type <= 18;
        const sysutils::DateTime arrival = sysutils::DateTime::fromDate(day);
        insert.bind(QStringLiteral("Scheda"), card);
        insert.bind(QStringLiteral("Progressivo"), progressive);
        insert.bind(QStringLiteral("Tipo"), type);
        insert.bind(QStringLiteral("Cognome"), surnames[random() % surnames.size()]);
        const int sex = static_cast<int>(1 + random() % 2);
        const QStringList& sexNames = names[sex - 1];
        insert.bind(QStringLiteral("Nome"), sexNames[random() % sexNames.size()]);
        insert.bind(QStringLiteral("Sesso"), sex);
        insert.bind(QStringLiteral("Arrivo"), arrival.days());
        // Departure falls 1 to 14 days after arrival.
        insert.bind(QStringLiteral("Partenza"), arrival.days() + 1 + random() % 14);
        // Birth falls 18 to 77 years before the arrival day.
        insert.bind(QStringLiteral("Nascita"),
                    sysutils::DateTime::fromDate(day.addYears(-18 - int(random() % 60))).days());
        // One :Comune value fills both birth and residence, and :Italia fills the birth,
        // citizenship and residence nations.
        insert.bind(QStringLiteral("Comune"), pick(comuni, random));
        insert.bind(QStringLiteral("Italia"), italia);
        insert.bind(QStringLiteral("Doc"), opensCard ? ident : QVariant());
        // Document numbers come from the loop index, so guest 7 gets AX100007 and numbers do not
        // repeat within one run.
        insert.bind(QStringLiteral("DocNumero"), opensCard ? QStringLiteral("AX%1").arg(100000 + i) : QString());
        // The document date is 1000 days before arrival.
        insert.bind(QStringLiteral("DocData"), opensCard ? QVariant(arrival.days() - 1000) : QVariant());
        insert.bind(QStringLiteral("DocComune"), opensCard ? pick(comuni, random) : QVariant());
        insert.bind(QStringLiteral("DocNazione"), opensCard ? italia : QVariant());
        insert.bind(QStringLiteral("Ente"), opensCard ? ente : QVariant());
        insert.bind(QStringLiteral("Camera"), room);
        insert.bind(QStringLiteral("Mezzo"), transport);
        insert.bind(QStringLiteral("Motivo"), reason);
        insert.execute();
    }
}

} // namespace dbcreate
