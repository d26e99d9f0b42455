/*
 * Opens the client database and keeps its data sets. The constructor first names each table, query
 * and in-memory set and hooks their events, then opens the connection and the data sets in a fixed
 * order with the guests last, and closes everything again if any step fails. The guest set can
 * open on the latest year of arrival only, and ReadOlderGuests reads the older years later. Small
 * lookups and the counters run their own queries on the one connection, while the event handlers
 * fill sort orders, filter birth places, check the facility and give new room rows their defaults.
 */
#include "data/DMSQL.h"
#include "data/SqlLines.h"

#include "core/DatabaseLocation.h"
#include "data/Features.h"
#include "db/Statement.h"
#include "sysutils/Characters.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"
#include "sysutils/StrToInt.h"

#include <QFileInfo>
#include <climits>

// Global instance, null until assigned.
TDesktopSQLModule* DesktopSQLModule = nullptr;

namespace {

// Column names that tblCamereAfterInsert sets to 0 in each new room or price row; they are matched
// to field names without regard to case, and a name the data set lacks is simply never met.
const QStringList roomFlags = {
    "VANO_SOGGIORNO",
    "BAGNO_PRIV_COMPL",
    "ARIA_CONDIZIONATA",
    "ASCIUGACAPELLI",
    "CASSETTA_DI_SICUREZZA",
    "FRIGO_BAR",
    "INSONORIZZAZIONE",
    "PRESA_PC",
    "RADIO_FILODIFF",
    "SALOTTO_PERMANENTE",
    "SERVIZI_WIFI",
    "TELEFONO_CHIAMATA_DIR",
    "TELEFONO_NO_ESTERNO",
    "TELEVISORE",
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
    "RISCALDAMENTO",
    "COLAZIONE_COMPRESA",
};

// The position of a value among the names listed first, exact comparison; any other value
// sorts last.
int sortOrder(const QString& value, const QStringList& first)
{
    const qsizetype index = first.indexOf(value);
    // For {"IDENT", "PATEN", "PASOR"}, "PATEN" gives 1 and "XYZ" gives INT_MAX, so listed values
    // sort in list order and every other value ties after them.
    return index < 0 ? INT_MAX : static_cast<int>(index);
}

void setTable(db::Table& table, const QString& name, const QString& condition = {}, const QString& orderBy = {})
{
    // All three are set on each call, so a table declared without a condition or order gets empty
    // text for them.
    table.setTableName(name);
    table.setCondition(condition);
    table.setOrderBy(orderBy);
}

void addDataFields(db::DataSet& dataSet, const QStringList& names)
{
    for (const QString& name : names)
        dataSet.addDataField(name);
}

} // namespace

TDesktopSQLModule::TDesktopSQLModule(QObject* owner, TGuestOpening opening)
    : QObject(owner)
    , tblStruttura(dbConnection)
    , tblTipoStruttura(dbConnection)
    , tblTipoAlloggiamento(dbConnection)
    , tblNazione(dbConnection)
    , tblComune(dbConnection)
    , tblTipoDocumento(dbConnection)
    , tblTipoEnte(dbConnection)
    , sqlGeneratorScheda(dbConnection)
    , qryGetQuestura(dbConnection)
    , qryGetProvincia(dbConnection)
    , tblRegione(dbConnection)
    , qryCounterGet(dbConnection)
    , tblOspite(dbConnection)
    , tblComuneNascita(dbConnection)
    , tblComuneAll(dbConnection)
    , tblCamere(dbConnection)
    , tblPrezzi(dbConnection)
    , QryTipoCamere(dbConnection)
{
    // Declaring comes first so that names, SQL, fields and handlers are in place before any data
    // set opens.
    DeclareComponents();
    try {
        OpenDatabase(opening);
    } catch (...) {
        CloseDatabase();
        throw;
    }
    // Read once the database is open; off unless the switch says otherwise.
    FCheckCamere = ReadFeatureSwitch(QStringLiteral("CHECK_CAMERE_OCCUPATE"), false);
}

TDesktopSQLModule::~TDesktopSQLModule()
{
    CloseDatabase();
}

void TDesktopSQLModule::DeclareComponents()
{
    setTable(tblStruttura, QStringLiteral("Struttura"));
    // Each facility post is checked first and, once stored, re-opens the room types for the
    // facility's type.
    tblStruttura.beforePost = [this](db::DataSet& d) { tblStrutturaBeforePost(d); };
    tblStruttura.afterPost = [this](db::DataSet& d) { tblStrutturaAfterPost(d); };
    setTable(tblTipoStruttura, QStringLiteral("TipoStruttura"));
    setTable(tblTipoAlloggiamento, QStringLiteral("TipoAlloggiamento"));

    setTable(tblNazione, QStringLiteral("Nazione"));
    addDataFields(tblNazione, {"ID", "Nome", "Sigla", "CodiceQuestura", "DataScadenza", "Commenti"});
    // SortOrder is not stored; tblNazioneCalcFields fills it row by row.
    tblNazione.addCalculatedField(QStringLiteral("SortOrder"), db::FieldType::ftInteger);
    tblNazione.onCalcFields = [this](db::DataSet& d) { tblNazioneCalcFields(d); };

    // Only places with no expiry date, by name; the residence lookups read this table.
    setTable(tblComune, QStringLiteral("Comune"), QStringLiteral("DataScadenza IS NULL"), QStringLiteral("Comune"));

    setTable(tblTipoDocumento, QStringLiteral("TipoDocumento"));
    addDataFields(tblTipoDocumento, {"ID", "Codice", "Descrizione", "Commenti"});
    tblTipoDocumento.addCalculatedField(QStringLiteral("SortOrder"), db::FieldType::ftInteger);
    tblTipoDocumento.onCalcFields = [this](db::DataSet& d) { tblTipoDocumentoCalcFields(d); };

    setTable(tblTipoEnte, QStringLiteral("TipoEnte"));
    addDataFields(tblTipoEnte, {"ID", "Tipo", "Commenti"});
    tblTipoEnte.addCalculatedField(QStringLiteral("SortOrder"), db::FieldType::ftInteger);
    tblTipoEnte.onCalcFields = [this](db::DataSet& d) { tblTipoEnteCalcFields(d); };

    setTable(tblRegione, QStringLiteral("ProvinciaRegione"));

    // An in-memory set built here rather than read from the database: two rows, Id 1 with "M" and
    // Id 2 with "F".
    cdsSesso.addFieldDef(QStringLiteral("Id"), db::FieldType::ftInteger);
    cdsSesso.addFieldDef(QStringLiteral("Text"), db::FieldType::ftString, 1);
    cdsSesso.open();
    for (const auto& [id, text] : {std::pair{1, "M"}, std::pair{2, "F"}}) {
        cdsSesso.append();
        cdsSesso.fieldByName(QStringLiteral("Id")).setInt(id);
        cdsSesso.fieldByName(QStringLiteral("Text")).setText(QString::fromLatin1(text));
        cdsSesso.post();
    }
    // Leaves the cursor on the first row.
    cdsSesso.first();

    // Valore + 1 is the next value of the named counter, read by CounterGet.
    qryCounterGet.setSql(crlf({"SELECT Valore + 1 AS NewValue", "FROM Contatore", "WHERE Nome = :Nome"}));

    // Every place, expired ones too, filtered row by row against the current guest's birth date;
    // the filter runs again when that guest's NascitaData changes.
    setTable(tblComuneNascita, QStringLiteral("Comune"), {}, QStringLiteral("Comune"));
    tblComuneNascita.filterRecord = [this](db::DataSet& d) { return tblComuneNascitaFilterRecord(d); };
    tblComuneNascita.refilterOnChangesOf(tblOspite, QStringLiteral("NascitaData"));
    // Every place, with neither a condition nor a filter.
    setTable(tblComuneAll, QStringLiteral("Comune"), {}, QStringLiteral("Comune"));

    setTable(tblCamere, QStringLiteral("CAMERE"));
    tblCamere.afterInsert = [this](db::DataSet& d) { tblCamereAfterInsert(d); };
    setTable(tblPrezzi, QStringLiteral("PREZZI"));
    // Price rows get the same zeroed flag columns as room rows.
    tblPrezzi.afterInsert = [this](db::DataSet& d) { tblCamereAfterInsert(d); };

    // TipologiaID is bound by OpenTipoCamere.
    QryTipoCamere.setSql(QStringLiteral("select * from TIPO_CAMERA where TipologiaID = :TipologiaID"));

    // Declared last, once the data sets that the guest lookups read have their names.
    DeclareOspite();
    DeclareQuestura();
    DeclareProvincia();
}

QList<db::DataSet*> TDesktopSQLModule::DataSetsInDeclarationOrder()
{
    // The header's member order; it holds every data set, also the queries and tblPrezzi that
    // OpenDatabase does not open.
    return {&tblStruttura,   &tblTipoStruttura, &tblTipoAlloggiamento, &tblNazione,
            &tblComune,      &tblTipoDocumento, &tblTipoEnte,          &sqlGeneratorScheda,
            &qryGetQuestura, &qryGetProvincia,  &tblRegione,           &cdsSesso,
            &qryCounterGet,  &tblOspite,        &tblComuneNascita,     &tblComuneAll,
            &tblCamere,      &tblPrezzi,        &QryTipoCamere};
}

void TDesktopSQLModule::OpenDatabase(TGuestOpening opening)
{
    const QString fileName = core::DatabaseFileName();
    dbConnection.setConnectionString(core::GetConnectionString(fileName));
    // The check uses the file name the connection holds once the connection string is set, so a
    // missing file raises the not-found message before any open is tried.
    if (!QFileInfo::exists(dbConnection.fileName()))
        throw sysutils::Exception(core::DatabaseNotFoundMessage(fileName));
    dbConnection.open();
    // Guests open last, after every data set their lookup fields read.
    const QList<db::DataSet*> openingOrder = {&tblStruttura,
                                              &tblComune,
                                              &tblComuneNascita,
                                              &tblComuneAll,
                                              &tblNazione,
                                              &tblRegione,
                                              &tblTipoAlloggiamento,
                                              &tblTipoDocumento,
                                              &tblTipoEnte,
                                              &tblTipoStruttura,
                                              &cdsSesso,
                                              &tblCamere,
                                              &tblOspite};
    for (db::DataSet* dataSet : openingOrder) {
        // Only the guest data set opens differently for LatestYearFirst.
        if (dataSet == &tblOspite && opening == TGuestOpening::LatestYearFirst)
            OpenLatestGuests();
        else
            dataSet->open();
    }
    // The last row in guest order: the latest year's last card and its last place.
    tblOspite.last();
    // The room types follow the type of the facility row the cursor is on.
    OpenTipoCamere(tblStruttura.fieldByName(QStringLiteral("TipologiaID")).toInt());
}

void TDesktopSQLModule::OpenLatestGuests()
{
    // The latest arrival that is a moment: text or other values in the column have none.
    const QVariant latest = dbConnection.scalar(
        QStringLiteral("SELECT DataArrivo FROM Ospite WHERE typeof(DataArrivo) IN ('integer', 'real') "
                       "ORDER BY DataArrivo DESC LIMIT 1"));
    const sysutils::DateTime arrival(latest.toDouble());
    // With no numeric arrival, or one that gives no valid moment, every guest is read at once and
    // nothing is left pending.
    if (latest.isNull() || !arrival.isValid()) {
        tblOspite.open();
        return;
    }
    // From a day before the year's first day: a moment read to the millisecond, or one
    // before 1900 (counted back from day zero), may fall in the year from there. Guests of
    // earlier years come before these in the guests' order. They are read through the arrival
    // index, not in the table's order, which the ID restores among guests of one place.
    const QString allGuests = tblOspite.sql();
    const QStringList order = tblOspite.rowOrder();
    tblOspite.setSql(allGuests + QStringLiteral(" WHERE DataArrivo > :DAL"));
    // Example: a latest arrival in 2024 gives DAL as the day count of 1 January 2024 minus one.
    tblOspite.setParameter(QStringLiteral("DAL"), sysutils::DateTime::fromDate(QDate(arrival.year(), 1, 1)).days() - 1);
    tblOspite.setRowOrder(order + QStringList{QStringLiteral("ID")});
    // Both paths put back the full SELECT and the plain order, so that a later refresh reads every
    // guest.
    const auto restore = [&] {
        tblOspite.setSql(allGuests);
        tblOspite.setRowOrder(order);
    };
    try {
        tblOspite.open();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // Set only once the partial open has succeeded.
    FOlderGuestsPending = true;
}

void TDesktopSQLModule::ReadOlderGuests()
{
    // Cleared before refreshing, so a second call does nothing.
    if (!FOlderGuestsPending)
        return;
    FOlderGuestsPending = false;
    // The refresh runs under the full SELECT restored by OpenLatestGuests; last then returns the
    // cursor to the last card, as an opening of every guest leaves it.
    tblOspite.refresh();
    tblOspite.last();
}

void TDesktopSQLModule::CloseDatabase()
{
    // Only active data sets are closed, so after a partial opening just what was opened gets
    // closed.
    for (db::DataSet* dataSet : DataSetsInDeclarationOrder())
        if (dataSet->isActive())
            dataSet->close();
    // The connection closes after the data sets that use it.
    dbConnection.close();
}

void TDesktopSQLModule::OpenTipoCamere(int tipologiaID)
{
    // Closed first so that the new parameter is used on reopening.
    QryTipoCamere.close();
    QryTipoCamere.setParameter(QStringLiteral("TipologiaID"), tipologiaID);
    QryTipoCamere.open();
}

int TDesktopSQLModule::AnnoUltimaReg()
{
    db::Query query(dbConnection);
    // The latest arrival alone, taken from the index: one row whatever the number of guests.
    query.setSql(QStringLiteral("SELECT YEAR((SELECT MAX(DataArrivo) FROM Ospite)) AS Anno"));
    query.open();
    // 0 when the query gives no row.
    return query.isEmpty() ? 0 : query.fieldByName(QStringLiteral("ANNO")).toInt();
}

int TDesktopSQLModule::CounterGet(const QString& AName)
{
    qryCounterGet.close();
    // The name is cut to its first 50 characters before the lookup.
    qryCounterGet.setParameter(QStringLiteral("Nome"), sysutils::leftCharacters(AName, 50).toString());
    qryCounterGet.open();
    // Example: a counter whose Valore is 41 gives 42; a name with no counter row gives 0.
    const int value = qryCounterGet.isEmpty() ? 0 : qryCounterGet.field(0).toInt();
    qryCounterGet.close();
    return value;
}

void TDesktopSQLModule::CounterSet(const QString& AName, int AValue)
{
    // Writes AValue as given; when no counter has that name, the update changes no row.
    dbConnection.execute(crlf({"UPDATE Contatore", "SET Valore = :Valore", "WHERE Nome = :Nome"}),
                         {{QStringLiteral("Nome"), AName}, {QStringLiteral("Valore"), AValue}});
}

QString TDesktopSQLModule::NameLookup(const QString& sql, const QString& parameter, const QString& value,
                                      const QString& column)
{
    // A name that cannot be found, for whatever reason, is simply empty.
    try {
        db::Query query(dbConnection);
        query.setSql(sql);
        query.setParameter(parameter, value);
        query.open();
        // Only the first row's column is read; no row gives empty text.
        return query.isEmpty() ? QString() : query.fieldByName(column).text();
    } catch (const std::exception&) {
        return QString();
    }
}

QString TDesktopSQLModule::ComuneFromCodiceQuestura(const QString& codiceQuestura)
{
    return NameLookup(QStringLiteral("SELECT Comune FROM Comune WHERE CodiceQuestura = :CodiceQuestura"),
                      QStringLiteral("CodiceQuestura"), codiceQuestura, QStringLiteral("Comune"));
}

QString TDesktopSQLModule::RegioneFromProvincia(const QString& provincia)
{
    return NameLookup(QStringLiteral("SELECT Regione FROM ProvinciaRegione WHERE Provincia = :Provincia"),
                      QStringLiteral("Provincia"), provincia, QStringLiteral("Regione"));
}

QString TDesktopSQLModule::SiglaFromCodiceQuestura(const QString& codiceQuestura)
{
    return NameLookup(QStringLiteral("SELECT Sigla FROM Nazione WHERE CodiceQuestura = :CodiceQuestura"),
                      QStringLiteral("CodiceQuestura"), codiceQuestura, QStringLiteral("Sigla"));
}

void TDesktopSQLModule::tblNazioneCalcFields(db::DataSet& dataSet)
{
    // "ITALIA" gets 0 and every other nation INT_MAX, so Italy sorts ahead of the rest.
    dataSet.fieldByName(QStringLiteral("SortOrder"))
        .setInt(sortOrder(dataSet.fieldByName(QStringLiteral("Nome")).text(), {"ITALIA"}));
}

void TDesktopSQLModule::tblTipoDocumentoCalcFields(db::DataSet& dataSet)
{
    dataSet.fieldByName(QStringLiteral("SortOrder"))
        .setInt(sortOrder(dataSet.fieldByName(QStringLiteral("Codice")).text(), {"IDENT", "PATEN", "PASOR"}));
}

void TDesktopSQLModule::tblTipoEnteCalcFields(db::DataSet& dataSet)
{
    dataSet.fieldByName(QStringLiteral("SortOrder"))
        .setInt(
            sortOrder(dataSet.fieldByName(QStringLiteral("Tipo")).text(), {"COMUNE", "MOTORIZZAZIONE", "PREFETTURA"}));
}

bool TDesktopSQLModule::tblComuneNascitaFilterRecord(db::DataSet& dataSet)
{
    const db::Field& expiry = dataSet.fieldByName(QStringLiteral("DataScadenza"));
    // A place with no expiry date is always kept.
    if (expiry.isNull())
        return true;
    // An expired place is hidden when there is no current guest to compare with.
    if (!tblOspite.isActive() || tblOspite.isEmpty())
        return false;
    const db::Field& birth = tblOspite.fieldByName(QStringLiteral("NascitaData"));
    // Example: a place that expired in 2009 stays for a guest born in 1980 but is hidden for one
    // born in 2010 or with no birth date.
    return !birth.isNull() && birth.toDateTime() <= expiry.toDateTime();
}

void TDesktopSQLModule::tblStrutturaBeforePost(db::DataSet& dataSet)
{
    // A facility of TipologiaID 1 must have Stelle.
    if (dataSet.fieldByName(QStringLiteral("TipologiaID")).toInt() == 1 &&
        dataSet.fieldByName(QStringLiteral("Stelle")).isNull())
        throw sysutils::Exception(QStringLiteral("Il campo Stelle è obbligatorio"));
    const db::Field& district = dataSet.fieldByName(QStringLiteral("Circoscrizione"));
    // A null Circoscrizione is read as empty text; text strToIntDef cannot turn into an integer
    // becomes -1, so it is rejected like any negative number, while "0" or "12" pass.
    if (sysutils::strToIntDef(district.isNull() ? QString() : district.text(), -1) < 0)
        throw sysutils::Exception(QStringLiteral("Il campo Circoscrizione non è formalmente valido"));
}

void TDesktopSQLModule::tblStrutturaAfterPost(db::DataSet& dataSet)
{
    // Keeps QryTipoCamere on the room types of the type just stored.
    OpenTipoCamere(dataSet.fieldByName(QStringLiteral("TipologiaID")).toInt());
}

void TDesktopSQLModule::tblCamereAfterInsert(db::DataSet& dataSet)
{
    // Only fields whose names appear in roomFlags are set to 0; the row's other fields keep what
    // the insert gave them.
    for (db::Field* field : dataSet.fields())
        if (roomFlags.contains(field->name(), Qt::CaseInsensitive))
            field->setInt(0);
}
