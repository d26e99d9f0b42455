/*
 * Checks a guest card against a fixed list of rules and collects one message for each failed rule.
 * Values come by column name through the GuestFieldReader. The context adds flags for rules that
 * apply only to new cards or when an option is on, plus a callback for the facility's
 * occupied-rooms setting. That callback is asked only after the other conditions of its rule hold.
 * Dates are compared as day counts against today and against fixed calendar bounds.
 */
#include "data/OspiteCheck.h"

#include "sysutils/Clock.h"

namespace {

// Nation names are compared with this exact text; any other spelling counts as a foreign nation.
const QString italy = QStringLiteral("ITALIA");

// Only null or an empty string counts; a zero ID or a text of spaces is not empty.
bool isEmpty(const QVariant& value)
{
    // A blank text is as good as no text for a surname or a document number.
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// Builds a calendar date as a DateTime so that its day count can be compared with the stored
// dates.
sysutils::DateTime day(int year, int month, int dayOfMonth)
{
    return sysutils::DateTime::fromDate(QDate(year, month, dayOfMonth));
}

} // namespace

QString OspiteCheckText(const GuestFieldReader& field, const OspiteCheckContext& context)
{
    // Today is read once here for the rules measured from the registration date.
    const sysutils::DateTime today = sysutils::today();
    QString text;
    // Each failed rule appends its message and CR LF, so the result stays empty only when every
    // rule passes.
    const auto check = [&text](bool fails, const QString& message) {
        if (fails)
            text += message + QStringLiteral("\r\n");
    };
    const auto empty = [&field](const char* name) { return isEmpty(field(QString::fromLatin1(name))); };
    const auto isItaly = [&field](const char* nationName) {
        return field(QString::fromLatin1(nationName)).toString() == italy;
    };

    const int type = field(QStringLiteral("TipoAlloggiamentoID")).toInt();
    // Types 19 and 20 skip the residence and document rules; every other rule applies to them as
    // well.
    const bool member = type == 19 || type == 20;
    const QVariant arrivalValue = field(QStringLiteral("DataArrivo"));
    const QVariant departureValue = field(QStringLiteral("DataPartenza"));
    const QVariant birthValue = field(QStringLiteral("NascitaData"));
    const bool hasArrival = !arrivalValue.isNull();
    const bool hasDeparture = !departureValue.isNull();
    const bool hasBirth = !birthValue.isNull();
    // Day counts are taken even for null values, but each date rule first tests the matching has
    // flag, so a missing date raises only its own missing message.
    const double arrival = sysutils::dayCountOf(arrivalValue);
    const double departure = sysutils::dayCountOf(departureValue);
    const double birth = sysutils::dayCountOf(birthValue);

    check(empty("TipoAlloggiamentoID"), QStringLiteral("Tipo di alloggiamento non selezionato"));
    check(empty("NumeroScheda"), QStringLiteral("Manca il numero della scheda"));
    check(empty("ProgressivoScheda"), QStringLiteral("Manca il progressivo della scheda"));
    check(!hasArrival, QStringLiteral("Manca la data di arrivo"));
    check(!hasDeparture, QStringLiteral("Manca la data di partenza"));
    check(empty("CittadinanzaNazioneID"), QStringLiteral("Manca la cittadinanza"));
    check(empty("Cognome"), QStringLiteral("Manca il cognome"));
    check(empty("Nome"), QStringLiteral("Manca il nome"));
    check(empty("Sesso"), QStringLiteral("Manca il sesso"));
    check(!hasBirth, QStringLiteral("Manca la data di nascita"));
    check(empty("NascitaNazioneID"), QStringLiteral("Manca lo stato di nascita"));
    // The birth comune is required only when the birth nation's name is ITALIA, and this holds for
    // types 19 and 20 too.
    check(isItaly("NascitaNazioneNome") && empty("NascitaComuneID"), QStringLiteral("Manca il comune di nascita"));
    check(!member && empty("ResidenzaNazioneID"), QStringLiteral("Nazione di residenza mancante"));
    check(!member && isItaly("ResidenzaNazioneNome") && empty("ResidenzaComuneID"),
          QStringLiteral("Luogo di residenza mancante"));
    check(!member && empty("DocumentoTipoID"), QStringLiteral("Tipo di documento mancante"));
    check(!member && empty("DocumentoNumero"), QStringLiteral("Numero documento mancante"));
    check(!member && empty("DocumentoNazioneID"), QStringLiteral("Stato documento mancante"));
    check(!member && isItaly("DocumentoNazioneNome") && empty("DocumentoComuneID"),
          QStringLiteral("Comune di rilascio documento mancante"));
    // Both dates must be present; an arrival and a departure on the same day pass.
    check(hasArrival && hasDeparture && departure < arrival,
          QStringLiteral("La data di arrivo è superiore alla data di partenza"));
    check(hasArrival && context.arrivoNoSupOggi && sysutils::DateTime(arrival).dateOnly() > sysutils::today(),
          QStringLiteral("La data di arrivo non può essere successiva alla data odierna"));
    // Only new cards are checked. Example: registering on 15 May, an arrival before 15 March
    // fails. QDate::addMonths clamps to the month's end, so from 30 April the limit is the last
    // day of February.
    check(hasArrival && context.inserting && context.arrivoNoPrec2MReg &&
              arrival < sysutils::DateTime::fromDate(today.date().addMonths(-2)).days(),
          QStringLiteral("La data di arrivo non può essere più di 2 mesi antecedente alla data di registrazione"));
    // Only new cards are checked; the limit is today's date six months on, compared as a day
    // count.
    check(hasDeparture && context.inserting &&
              departure > sysutils::DateTime::fromDate(today.date().addMonths(6)).days(),
          QStringLiteral("La data di partenza non può essere superiore a 6 mesi dalla data di registrazione"));
    // A birth on the registration day itself fails, since the test includes equality.
    check(hasBirth && birth >= today.days(),
          QStringLiteral("La data di nascita non può essere uguale o superiore alla data di registrazione"));
    check(hasBirth && birth < day(1754, 1, 1).days(),
          QStringLiteral("La data di nascita è inferiore al minimo consentito (1/1/1754)"));
    check(hasBirth && birth > day(9999, 12, 31).days(),
          QStringLiteral("La data di nascita è superiore al massimo consentito (31/12/9999)"));
    check(hasArrival && arrival < day(1900, 1, 1).days(),
          QStringLiteral("La data di arrivo è inferiore al minimo consentito (1/1/1900)"));
    check(hasDeparture && departure < day(1900, 1, 1).days(),
          QStringLiteral("La data di partenza è inferiore al minimo consentito (1/1/1900)"));
    // Applies only to types 16 to 18 with the option on. The callback comes last among the
    // conditions, so it is called only then. An empty result, when the type names no row, fails
    // the comparison with 1, so the rule does not fire.
    check(context.checkCamere && type >= 16 && type <= 18 && context.facilityCheckCamereOcc &&
              context.facilityCheckCamereOcc() == 1 && empty("CAMERE_OCCUPATE"),
          QStringLiteral("valore \"Camere Occupate\" mancante"));
    return text;
}
