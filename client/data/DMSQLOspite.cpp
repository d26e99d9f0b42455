// The guest data set of the database module: its fields, the card checks, the numbering
// and the entry rules.

#include "data/DMSQL.h"
#include "data/DMShared.h"
#include "data/LookupFields.h"
#include "data/OspiteCheck.h"
#include "data/SqlLines.h"
#include "db/CloneCursor.h"
#include "sysutils/Clock.h"
#include "sysutils/DateTime.h"
#include "sysutils/DateTimeText.h"
#include "sysutils/Exception.h"

namespace {

// Compared exactly with the nation name read through the guest's lookup fields.
const QString italy = QStringLiteral("ITALIA");

} // namespace

void TDesktopSQLModule::DeclareOspite()
{
    using db::FieldType;
    // By year of arrival, card and place on the card; sorted once read, as no index holds the year.
    tblOspite.setSql(QStringLiteral("SELECT * FROM Ospite"));
    // Anno is a calculated field, so this ordering needs tblOspiteCalcFields to have filled it for
    // every row.
    tblOspite.setRowOrder({QStringLiteral("Anno"), QStringLiteral("NumeroScheda"), QStringLiteral("ProgressivoScheda")});
    for (const char* name : {"ID",
                             "NumeroScheda",
                             "ProgressivoScheda",
                             "TipoAlloggiamentoID",
                             "Cognome",
                             "Nome",
                             "Sesso",
                             "DataArrivo",
                             "DataPartenza",
                             "NascitaData",
                             "NascitaComuneID",
                             "NascitaNazioneID",
                             "CittadinanzaNazioneID",
                             "ResidenzaComuneID",
                             "ResidenzaRegioneID",
                             "ResidenzaNazioneID",
                             "DocumentoTipoID",
                             "DocumentoNumero",
                             "DocumentoData",
                             "DocumentoComuneID",
                             "DocumentoNazioneID",
                             "DocumentoTipoEnteID",
                             "Motivo",
                             "Mezzo",
                             "Firma",
                             "TSInserimento",
                             "TSInvioQuestura",
                             "TSInvioProvincia",
                             "Commenti"})
        tblOspite.addDataField(QString::fromLatin1(name));
    tblOspite.addCalculatedField(QStringLiteral("Anno"), FieldType::ftInteger);
    // Birth province and place are read from tblComuneNascita, which keeps expired places for old
    // birth dates; residence is read from tblComune, which holds only places with no expiry date.
    AddTextLookupFields(tblOspite,
                        {
                            {"NascitaProvincia", 2, &tblComuneNascita, "NascitaComuneID", "Provincia"},
                            {"ResidenzaProvincia", 2, &tblComune, "ResidenzaComuneID", "Provincia"},
                            {"NascitaNazioneNome", 40, &tblNazione, "NascitaNazioneID", "Nome"},
                            {"ResidenzaNazioneNome", 40, &tblNazione, "ResidenzaNazioneID", "Nome"},
                            {"DocumentoNazioneNome", 40, &tblNazione, "DocumentoNazioneID", "Nome"},
                            {"CittadinanzaNazioneNome", 40, &tblNazione, "CittadinanzaNazioneID", "Nome"},
                            {"NascitaComuneNome", 40, &tblComuneNascita, "NascitaComuneID", "Comune"},
                            {"ResidenzaComuneNome", 40, &tblComune, "ResidenzaComuneID", "Comune"},
                            {"DocumentoTipoDescrizione", 40, &tblTipoDocumento, "DocumentoTipoID", "Descrizione"},
                            {"DocumentoEnteTipo", 100, &tblTipoEnte, "DocumentoTipoEnteID", "Tipo"},
                        });
    for (const char* name : {"Camera", "TEXT_COMUNE_RESIDENZA", "TASSA_DI_SOGGIORNO", "CAMERE_OCCUPATE"})
        tblOspite.addDataField(QString::fromLatin1(name));

    tblOspite.beforePost = [this](db::DataSet& d) { tblOspiteBeforePost(d); };
    tblOspite.beforeWrite = [this](db::DataSet& d) { tblOspiteBeforeWrite(d); };
    tblOspite.onCalcFields = [this](db::DataSet& d) { tblOspiteCalcFields(d); };
    tblOspite.onNewRecord = [this](db::DataSet& d) { tblOspiteNewRecord(d); };
    // Changing the type of a new guest numbers its card; see tblOspiteTipoAlloggiamentoIDChange.
    tblOspite.setFieldChangeHandler(QStringLiteral("TipoAlloggiamentoID"),
                                    [this](db::Field& f) { tblOspiteTipoAlloggiamentoIDChange(f); });
    // Changing a nation clears the matching place unless the nation's name is "ITALIA"; the same
    // rule holds for birth, residence and document.
    tblOspite.setFieldChangeHandler(QStringLiteral("NascitaNazioneID"), [this](db::Field&) {
        ClearComuneOutsideItaly(QStringLiteral("NascitaNazioneNome"), QStringLiteral("NascitaComuneID"));
    });
    tblOspite.setFieldChangeHandler(QStringLiteral("ResidenzaNazioneID"), [this](db::Field&) {
        ClearComuneOutsideItaly(QStringLiteral("ResidenzaNazioneNome"), QStringLiteral("ResidenzaComuneID"));
    });
    tblOspite.setFieldChangeHandler(QStringLiteral("DocumentoNazioneID"), [this](db::Field&) {
        ClearComuneOutsideItaly(QStringLiteral("DocumentoNazioneNome"), QStringLiteral("DocumentoComuneID"));
    });

    // The arrival range lets the arrival index find the year's guests instead of asking datepart
    // about every guest; it holds a day more on each side, so that datepart alone decides.
    sqlGeneratorScheda.setSql(
        crlf({"SELECT", "  NumeroScheda, ", "  ProgressivoScheda,", "  DataArrivo,", "  DataPartenza,",
              "  ResidenzaComuneID, ", "  ResidenzaNazioneID", "FROM Ospite",
              "WHERE NumeroScheda = (SELECT MAX(NumeroScheda) FROM Ospite where "
              "datepart(\"yyyy\", DataArrivo) = :ANNO AND DataArrivo > :DAL AND DataArrivo < :AL)",
              "AND      (datepart(\"yyyy\", DataArrivo) = :ANNO)", "ORDER BY ProgressivoScheda DESC"}));
}

TGuestYearState TDesktopSQLModule::CurrentYearState() const
{
    // Without a handler the state is all zeros: no open year and no choice of a new numbering.
    return YearState ? YearState() : TGuestYearState{};
}

void TDesktopSQLModule::OspiteCheck()
{
    // The check reads its settings from DesktopSharedModule, so it cannot run before those are
    // loaded.
    if (!DesktopSharedModule)
        throw sysutils::Exception(QStringLiteral("Le impostazioni delle funzioni del programma non sono state lette."));
    OspiteCheckContext context;
    context.inserting = tblOspite.state() == db::DataSetState::Insert;
    context.arrivoNoSupOggi = DesktopSharedModule->ArrivoNoSupOggi();
    context.arrivoNoPrec2MReg = DesktopSharedModule->ArrivoNoPrec2MReg();
    context.checkCamere = FCheckCamere;
    // Moves tblTipoStruttura onto the facility's type; a type not found there gives no value.
    context.facilityCheckCamereOcc = [this]() -> std::optional<int> {
        const QVariant type = tblStruttura.fieldByName(QStringLiteral("TipologiaID")).value();
        if (!tblTipoStruttura.locate(QStringLiteral("ID"), type))
            return std::nullopt;
        return tblTipoStruttura.fieldByName(QStringLiteral("CHECK_CAMERE_OCC")).toInt();
    };
    // Each field is read from the guest row the cursor is on; any fault text stops the caller with
    // that text.
    const QString faults =
        OspiteCheckText([this](const QString& name) { return tblOspite.fieldByName(name).value(); }, context);
    if (!faults.isEmpty())
        throw sysutils::Exception(faults);
}

void TDesktopSQLModule::tblOspiteBeforePost(db::DataSet& dataSet)
{
    // The checks run before the stamp, so a card that fails them is neither stamped nor posted.
    OspiteCheck();
    if (dataSet.state() == db::DataSetState::Insert)
        dataSet.fieldByName(QStringLiteral("TSInserimento")).setDateTime(sysutils::now());
}

// Another program on the same database may have stored a card since this one took its number.
// Here, under the write lock, a new card whose place is taken moves to the next free one: a
// guest opening a card to the next card of the year, a member to the next place on its own
// card. A stored card may not move onto another guest's place.
void TDesktopSQLModule::tblOspiteBeforeWrite(db::DataSet& dataSet)
{
    const db::Field& arrival = dataSet.fieldByName(QStringLiteral("DataArrivo"));
    db::Field& card = dataSet.fieldByName(QStringLiteral("NumeroScheda"));
    db::Field& place = dataSet.fieldByName(QStringLiteral("ProgressivoScheda"));
    // A row missing its arrival, card or place has no place to compare and is written as it is.
    if (arrival.isNull() || card.isNull() || place.isNull())
        return;
    const int year = arrival.toDateTime().year();
    const QVariantMap ofPlace = {{QStringLiteral("Anno"), year},
                                 {QStringLiteral("Scheda"), card.toInt()},
                                 {QStringLiteral("Progressivo"), place.toInt()},
                                 {QStringLiteral("ID"), dataSet.fieldByName(QStringLiteral("ID")).value()}};
    // Returns 1 when a guest of that year, card and place also meets the given condition, or null
    // when there is none.
    const auto holders = [&](const char* guests) {
        return dbConnection.scalar(QStringLiteral("SELECT 1 FROM Ospite WHERE %1 AND YEAR(DataArrivo) = :Anno AND "
                                                  "NumeroScheda = :Scheda AND ProgressivoScheda = :Progressivo")
                                       .arg(QLatin1String(guests)),
                                   ofPlace);
    };
    const bool inserting = dataSet.state() == db::DataSetState::Insert;
    // A stored card that keeps its place can always be changed, also one of two cards that
    // were stored on one place before this rule.
    if (!inserting && !holders("ID = :ID").isNull())
        return;
    if (holders("ID IS NOT :ID").isNull())
        return;

    const int type = dataSet.fieldByName(QStringLiteral("TipoAlloggiamentoID")).toInt();
    // Example: a new type 16 guest on card 7, place 1, when the year's highest card is 9, moves to
    // card 10, place 1.
    if (inserting && type >= 16 && type <= 18) {
        const QVariant last = dbConnection.scalar(
            QStringLiteral("SELECT MAX(NumeroScheda) FROM Ospite WHERE YEAR(DataArrivo) = :Anno"), {{"Anno", year}});
        card.setInt(last.toInt() + 1);
        place.setInt(1);
    } else if (inserting && (type == 19 || type == 20)) {
        const QVariant last =
            dbConnection.scalar(QStringLiteral("SELECT MAX(ProgressivoScheda) FROM Ospite WHERE YEAR(DataArrivo) = "
                                               ":Anno AND NumeroScheda = :Scheda"),
                                {{"Anno", year}, {"Scheda", card.toInt()}});
        place.setInt(last.toInt() + 1);
    } else {
        // Reached by an edited card moved onto another guest's place, or by a new guest of any
        // other type.
        throw sysutils::Exception(QStringLiteral("La scheda n. %1 dell'anno %2 ha già un ospite con il progressivo %3.")
                                      .arg(card.toInt())
                                      .arg(year)
                                      .arg(place.toInt()));
    }
}

void TDesktopSQLModule::tblOspiteNewRecord(db::DataSet& dataSet)
{
    const TGuestYearState year = CurrentYearState();
    const sysutils::DateTime today = sysutils::today();
    // Declining the new numbering keeps the cards in the open year, on its last day; with no
    // guest stored yet there is no open year to keep, so the card starts today.
    sysutils::DateTime arrival = today;
    // Example: OpenYear 2023, today in 2024 and NewYearChoice 0 give an arrival of 31/12/2023;
    // NewYearChoice 1, or an OpenYear of 0, gives today.
    if (year.NewYearChoice == 0 && today.year() != year.OpenYear && year.OpenYear > 0)
        arrival = sysutils::strToDateTime(QStringLiteral("31/12/%1").arg(year.OpenYear));
    dataSet.fieldByName(QStringLiteral("DataArrivo")).setDateTime(arrival);
    // Type 16 by default, which also numbers the new card as one that opens a card.
    dataSet.fieldByName(QStringLiteral("TipoAlloggiamentoID")).setInt(16);
}

void TDesktopSQLModule::tblOspiteCalcFields(db::DataSet& dataSet)
{
    const db::Field& arrival = dataSet.fieldByName(QStringLiteral("DataArrivo"));
    db::Field& year = dataSet.fieldByName(QStringLiteral("Anno"));
    // Anno follows the arrival's year and is cleared with no arrival, which places such rows in
    // the guest order.
    if (arrival.isNull())
        year.clear();
    else
        year.setInt(arrival.toDateTime().year());
}

void TDesktopSQLModule::tblOspiteTipoAlloggiamentoIDChange(db::Field& field)
{
    // Only a new guest is numbered; an edited card keeps its card and place when its type changes.
    if (field.isNull() || tblOspite.state() != db::DataSetState::Insert)
        return;
    int year = tblOspite.fieldByName(QStringLiteral("Anno")).toInt();
    // A guest with no arrival yet is numbered in the current year.
    if (year == 0)
        year = sysutils::now().year();

    // Closes the card query on every way out, the thrown error included.
    struct CloseAtEnd {
        db::Query& query;
        ~CloseAtEnd() { query.close(); }
    } closeAtEnd{sqlGeneratorScheda};
    sqlGeneratorScheda.close();
    sqlGeneratorScheda.setParameter(QStringLiteral("ANNO"), year);
    // A day before the year's first day and a day after its last: a moment read to the
    // millisecond, or before 1900 (counted back from day zero), still lies inside.
    sqlGeneratorScheda.setParameter(QStringLiteral("DAL"),
                                    sysutils::DateTime::fromDate(QDate(year, 1, 1)).days() - 1);
    sqlGeneratorScheda.setParameter(QStringLiteral("AL"),
                                    sysutils::DateTime::fromDate(QDate(year, 12, 31)).days() + 2);
    sqlGeneratorScheda.open();
    const auto last = [this](const char* name) -> QVariant {
        return sqlGeneratorScheda.isEmpty() ? QVariant()
                                            : sqlGeneratorScheda.fieldByName(QString::fromLatin1(name)).value();
    };
    // 0 when the year has no card yet, so the first card of a year is 1.
    const int lastCard = last("NumeroScheda").toInt();

    const int type = field.toInt();
    if (type >= 16 && type <= 18) {
        // Example: with the year's highest card at 12, a type 16 guest gets card 12 + 1 = 13,
        // place 1.
        tblOspite.fieldByName(QStringLiteral("NumeroScheda")).setInt(lastCard + 1);
        tblOspite.fieldByName(QStringLiteral("ProgressivoScheda")).setInt(1);
    } else if (type == 19 || type == 20) {
        // A member can only join a card that already exists in the year.
        if (lastCard == 0)
            throw sysutils::Exception(QStringLiteral("Nessun CapoGruppo/CapoFamiglia inserito"));
        tblOspite.fieldByName(QStringLiteral("NumeroScheda")).setInt(lastCard);
        // Example: card 12 with places 1 to 3 gives a type 19 guest card 12, place 4 and card 12's
        // arrival.
        tblOspite.fieldByName(QStringLiteral("ProgressivoScheda")).setInt(last("ProgressivoScheda").toInt() + 1);
        tblOspite.fieldByName(QStringLiteral("DataArrivo")).setValue(last("DataArrivo"));
        for (const char* name : {"DataPartenza", "ResidenzaComuneID", "ResidenzaNazioneID"}) {
            const QVariant value = last(name);
            // Departure and residence are copied only when the latest row has them, so any value
            // the new guest already has is not overwritten with null.
            if (!value.isNull())
                tblOspite.fieldByName(QString::fromLatin1(name)).setValue(value);
        }
    }
}

void TDesktopSQLModule::ClearComuneOutsideItaly(const QString& nationNameField, const QString& comuneField)
{
    if (tblOspite.fieldByName(nationNameField).text() != italy)
        tblOspite.fieldByName(comuneField).clear();
}

void TDesktopSQLModule::OspitiDuplicate()
{
    if (tblOspite.isEmpty())
        return;
    // A second cursor on the same guests keeps the source row readable while tblOspite moves to
    // the appended row.
    db::CloneCursor source(tblOspite);
    if (!source.locate(QStringLiteral("ID"), tblOspite.fieldByName(QStringLiteral("ID")).value()))
        return;
    tblOspite.append();
    try {
        const TGuestYearState year = CurrentYearState();
        const int todayYear = sysutils::today().year();
        const db::Field& sourceArrival = source.fieldByName(QStringLiteral("DataArrivo"));
        const int sourceYear = sourceArrival.isNull() ? 0 : sourceArrival.toDateTime().year();
        // Example: OpenYear 2023 and a 2023 source copy the arrival when NewYearChoice is 0; with
        // NewYearChoice 1 and today in 2024, the arrival becomes today and the departure is left
        // empty.
        const bool resetArrival =
            sourceYear != year.OpenYear || (year.NewYearChoice == 1 && todayYear != year.OpenYear);
        // These keep the values the appended row was given: a new ID, numbering, type and no
        // timestamps.
        static const QStringList kept = {"ID",
                                         "NumeroScheda",
                                         "ProgressivoScheda",
                                         "TipoAlloggiamentoID",
                                         "TSInserimento",
                                         "TSInvioQuestura",
                                         "TSInvioProvincia"};
        for (db::Field* field : tblOspite.fields()) {
            const QString& name = field->name();
            if (kept.contains(name))
                continue;
            if (resetArrival && name == u"DataArrivo") {
                field->setDateTime(sysutils::today());
                continue;
            }
            // Only stored fields are copied; calculated and lookup fields follow from them.
            if ((resetArrival && name == u"DataPartenza") || field->kind() != db::FieldKind::Data)
                continue;
            field->setValue(source.fieldByName(name).value());
        }
    } catch (...) {
        // Any failure drops the half-filled row and passes the error on.
        tblOspite.cancel();
        throw;
    }
}

void TDesktopSQLModule::OspiteMarkReset(bool MarkProvincia, bool MarkQuestura)
{
    // Acts only on a current row in browse state, so a row being edited or inserted is left alone.
    if (tblOspite.isEmpty() || tblOspite.state() != db::DataSetState::Browse)
        return;
    tblOspite.edit();
    try {
        if (MarkProvincia)
            tblOspite.fieldByName(QStringLiteral("TSInvioProvincia")).clear();
        if (MarkQuestura)
            tblOspite.fieldByName(QStringLiteral("TSInvioQuestura")).clear();
        // The post runs tblOspiteBeforePost, so a card that no longer passes the checks is
        // cancelled with its stamps unchanged and the error goes on.
        tblOspite.post();
    } catch (...) {
        tblOspite.cancel();
        throw;
    }
}
