/*
 * Builds the room and price records sent to the Province from the current row of a data set. Each
 * record member is bound to its column name in a list of member-pointer pairs, with one list per
 * value type. Each list is copied with its matching variant conversion, so a new column means one
 * more pair in the right list. The data set is only read, never moved, so the caller positions it
 * on the wanted row before each call. Both records are stamped with the clock at build time, not
 * with a value from the row.
 */
#include "data/ProvinceRecords.h"

#include "db/DataSet.h"
#include "sysutils/Clock.h"

#include <utility>

namespace {

// A list of column-name and pointer-to-member pairs for one member type; the loops assign through
// record.*member, so every member in a list must have the type its conversion returns.
template <typename Record, typename Member>
using Columns = std::initializer_list<std::pair<const char*, Member Record::*>>;

// Reads the named column of the current row as a variant, with the name taken as Latin-1.
QVariant column(const db::DataSet& row, const char* name)
{
    return row.fieldByName(QString::fromLatin1(name)).value();
}

} // namespace

// Fills the room record group by group: texts, whole numbers, decimals, then flags, and finally
// the send stamp.
TCameraObj CameraFromRow(const db::DataSet& rooms)
{
    using C = TCameraObj;
    TCameraObj room;
    // Text columns are copied with toString, so a null column becomes an empty text.
    for (const auto& [name, member] : Columns<C, QString>{{"PIANO", &C::PIANO},
                                                          {"CAMERA_N", &C::CAMERA_N},
                                                          {"CAMERA_TIPO", &C::CAMERA_TIPO},
                                                          {"TIPO_UNITA_ABIT", &C::TIPO_UNITA_ABIT},
                                                          {"INDIRIZZO", &C::INDIRIZZO}})
        room.*member = column(rooms, name).toString();
    // Counts go into TNullInt members through VariantToNullInt, not through a plain integer
    // conversion.
    for (const auto& [name, member] : Columns<C, TNullInt>{{"N_POSTI_LETTO", &C::N_POSTI_LETTO},
                                                           {"N_POSTI_LETTO_AGG", &C::N_POSTI_LETTO_AGG},
                                                           {"N_LETTI_VANO_SOGGIORNO", &C::N_LETTI_VANO_SOGGIORNO},
                                                           {"N_CAMERE_PERNOTTAMENTO", &C::N_CAMERE_PERNOTTAMENTO},
                                                           {"CAMERE_PER_PERNOTTAMENTO", &C::CAMERE_PER_PERNOTTAMENTO}})
        room.*member = VariantToNullInt(column(rooms, name));
    // Prices and the extra-bed percentage share the decimal conversion; order within the list does
    // not matter, since each pair names its own member.
    for (const auto& [name, member] :
         Columns<C, TNullDouble>{{"PREZZO_MIN", &C::PREZZO_MIN},
                                 {"PREZZO_MAX", &C::PREZZO_MAX},
                                 {"PREZZO_GIORNO_MIN", &C::PREZZO_GIORNO_MIN},
                                 {"PREZZO_GIORNO_MAX", &C::PREZZO_GIORNO_MAX},
                                 {"PREZZO_SETTIM_MIN", &C::PREZZO_SETTIM_MIN},
                                 {"PREZZO_SETTIM_MAX", &C::PREZZO_SETTIM_MAX},
                                 {"PREZZO_MESE_MIN", &C::PREZZO_MESE_MIN},
                                 {"PREZZO_MESE_MAX", &C::PREZZO_MESE_MAX},
                                 {"AUMENTO_PERC_LETTO_AGG", &C::AUMENTO_PERC_LETTO_AGG},
                                 {"PREZZO_MEZZA_PENSIONE", &C::PREZZO_MEZZA_PENSIONE},
                                 {"PREZZO_PENSIONE_COMPLETA", &C::PREZZO_PENSIONE_COMPLETA},
                                 {"COLAZIONE_IMPORTO", &C::COLAZIONE_IMPORTO}})
        room.*member = VariantToNullDouble(column(rooms, name));
    // The 26 flag columns each go through VariantToBoolean into their own bool member.
    for (const auto& [name, member] :
         Columns<C, bool>{{"VANO_SOGGIORNO", &C::VANO_SOGGIORNO},
                          {"BAGNO_PRIV_COMPL", &C::BAGNO_PRIV_COMPL},
                          {"ARIA_CONDIZIONATA", &C::ARIA_CONDIZIONATA},
                          {"ASCIUGACAPELLI", &C::ASCIUGACAPELLI},
                          {"CASSETTA_DI_SICUREZZA", &C::CASSETTA_DI_SICUREZZA},
                          {"FRIGO_BAR", &C::FRIGO_BAR},
                          {"INSONORIZZAZIONE", &C::INSONORIZZAZIONE},
                          {"PRESA_PC", &C::PRESA_PC},
                          {"RADIO_FILODIFF", &C::RADIO_FILODIFF},
                          {"SERVIZI_WIFI", &C::SERVIZI_WIFI},
                          {"TELEFONO_CHIAMATA_DIR", &C::TELEFONO_CHIAMATA_DIR},
                          {"TELEFONO_NO_ESTERNO", &C::TELEFONO_NO_ESTERNO},
                          {"TELEVISORE", &C::TELEVISORE},
                          {"VASCA_IDROMASSAGGIO", &C::VASCA_IDROMASSAGGIO},
                          {"CUCINA_VANO_SEPARATO", &C::CUCINA_VANO_SEPARATO},
                          {"ANGOLO_COTTURA", &C::ANGOLO_COTTURA},
                          {"PARCHEGGIO_CUSTODITO", &C::PARCHEGGIO_CUSTODITO},
                          {"PARCO_GIARDINO", &C::PARCO_GIARDINO},
                          {"TELEFONO", &C::TELEFONO},
                          {"CUCINA_SOGGIORNO_VANO_DIST", &C::CUCINA_SOGGIORNO_VANO_DIST},
                          {"CUCINA_SOGGIORNO_VANO_PERNOT", &C::CUCINA_SOGGIORNO_VANO_PERNOT},
                          {"CUCINA_VANO_PERNOT", &C::CUCINA_VANO_PERNOT},
                          {"SALOTTO_VANO_SEPARATO", &C::SALOTTO_VANO_SEPARATO},
                          {"RISCALDAMENTO", &C::RISCALDAMENTO},
                          {"COLAZIONE_COMPRESA", &C::COLAZIONE_COMPRESA},
                          {"SALOTTO_PERMANENTE", &C::SALOTTO_PERMANENTE}})
        room.*member = VariantToBoolean(column(rooms, name));
    // The send time is the moment the record is built, passed through the same date conversion a
    // column value would use, so records built one after another carry slightly different times.
    room.DATA_INVIO = VariantToNullDate(QVariant::fromValue(sysutils::now()));
    return room;
}

// Every price column goes into a TNullDouble member, except the breakfast flag, which becomes a
// bool.
TPrezzoObj PrezzoFromRow(const db::DataSet& prices)
{
    using P = TPrezzoObj;
    TPrezzoObj record;
    // The junior suites are J_SUITES_ in the table and JSUITES_ on the wire.
    for (const auto& [name, member] : Columns<P, TNullDouble>{
             {"SUITES_NB_MIN", &P::SUITES_NB_MIN},
             {"SUITES_NB_MAX", &P::SUITES_NB_MAX},
             {"SUITES_CB_MIN", &P::SUITES_CB_MIN},
             {"SUITES_CB_MAX", &P::SUITES_CB_MAX},
             {"J_SUITES_NB_MIN", &P::JSUITES_NB_MIN},
             {"J_SUITES_NB_MAX", &P::JSUITES_NB_MAX},
             {"J_SUITES_CB_MIN", &P::JSUITES_CB_MIN},
             {"J_SUITES_CB_MAX", &P::JSUITES_CB_MAX},
             {"DOPPIE_NB_MIN", &P::DOPPIE_NB_MIN},
             {"DOPPIE_NB_MAX", &P::DOPPIE_NB_MAX},
             {"DOPPIE_CB_MIN", &P::DOPPIE_CB_MIN},
             {"DOPPIE_CB_MAX", &P::DOPPIE_CB_MAX},
             {"DSINGOLE_NB_MIN", &P::DSINGOLE_NB_MIN},
             {"DSINGOLE_NB_MAX", &P::DSINGOLE_NB_MAX},
             {"DSINGOLE_CB_MIN", &P::DSINGOLE_CB_MIN},
             {"DSINGOLE_CB_MAX", &P::DSINGOLE_CB_MAX},
             {"SINGOLE_NB_MIN", &P::SINGOLE_NB_MIN},
             {"SINGOLE_NB_MAX", &P::SINGOLE_NB_MAX},
             {"SINGOLE_CB_MIN", &P::SINGOLE_CB_MIN},
             {"SINGOLE_CB_MAX", &P::SINGOLE_CB_MAX},
             {"APPART_NB_MIN", &P::APPART_NB_MIN},
             {"APPART_NB_MAX", &P::APPART_NB_MAX},
             {"APPART_CB_MIN", &P::APPART_CB_MIN},
             {"APPART_CB_MAX", &P::APPART_CB_MAX},
             {"PENS_MEZZA_NB_MIN", &P::PENS_MEZZA_NB_MIN},
             {"PENS_MEZZA_NB_MAX", &P::PENS_MEZZA_NB_MAX},
             {"PENS_MEZZA_CB_MIN", &P::PENS_MEZZA_CB_MIN},
             {"PENS_MEZZA_CB_MAX", &P::PENS_MEZZA_CB_MAX},
             {"PENS_COMPL_NB_MIN", &P::PENS_COMPL_NB_MIN},
             {"PENS_COMPL_NB_MAX", &P::PENS_COMPL_NB_MAX},
             {"PENS_COMPL_CB_MIN", &P::PENS_COMPL_CB_MIN},
             {"PENS_COMPL_CB_MAX", &P::PENS_COMPL_CB_MAX},
             {"IMP_PRANZO", &P::IMP_PRANZO},
             {"IMP_CENA", &P::IMP_CENA},
             {"IMP_PRIMACOLAZ", &P::IMP_PRIMACOLAZ},
         })
        record.*member = VariantToNullDouble(column(prices, name));
    // Only a value of 1 sets the flag; any other number gives false.
    record.COLAZIONE_INCLUSA = prices.fieldByName(QStringLiteral("COLAZIONE_INCLUSA")).toInt() == 1;
    // The three extra-bed prices come after the flag in their own list and use the same decimal
    // conversion.
    for (const auto& [name, member] : Columns<P, TNullDouble>{{"AP_LETTO_AGG_DOPPIA", &P::AP_LETTO_AGG_DOPPIA},
                                                              {"AP_LETTO_AGG_SINGOLA", &P::AP_LETTO_AGG_SINGOLA},
                                                              {"AP_LETTO_AGG_APPART", &P::AP_LETTO_AGG_APPART}})
        record.*member = VariantToNullDouble(column(prices, name));
    // Stamped the same way as a room record, with the time of the build.
    record.DATA_INVIO = VariantToNullDate(QVariant::fromValue(sysutils::now()));
    return record;
}
