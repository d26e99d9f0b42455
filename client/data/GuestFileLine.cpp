/*
 * Turns one fixed-width line of a guest file into a map of Province table columns by name, and
 * gathers the errors of many lines into one message. A line must be 317 or 328 characters long;
 * only the longer form carries the room, bed and tax counts. The residence values are kept in the
 * reader between calls, so a line of accommodation type 19 or 20 takes the residence of the last
 * line read before it, and lines must be read in file order. GuestFileErrors counts every faulty
 * line but lists only the first listedLines of them.
 */
#include "data/GuestFileLine.h"

#include "sysutils/Characters.h"
#include "sysutils/Clock.h"
#include "sysutils/DateTime.h"
#include "sysutils/Exception.h"
#include "sysutils/StrToInt.h"

#include <QDate>

namespace {

// Positions count characters from 1, as in the file's description.
QStringView field(const sysutils::CharacterIndex& line, int position, int width)
{
    // Position 1 is index 0: position 3 with width 2 reads indices 2 and 3.
    return line.mid(position - 1, width);
}

// Blanks are every character up to code 32, at both ends.
QString trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Spaces, tabs and every control character are dropped from both ends.
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin).toString();
}

std::optional<int> number(QStringView text)
{
    return sysutils::strToInt(text.toString());
}

// Day, month and year at the given positions (dd/mm/yyyy), or nothing when a part is no
// number or the date does not exist.
std::optional<QDate> date(const sysutils::CharacterIndex& line, int position, bool partsDefaultToZero = false)
{
    // With partsDefaultToZero a part that is no number becomes 0; a blank year then becomes 0 and
    // is still rejected by the range check below, and a blank day or month gives an invalid date.
    const auto part = [&](int offset, int width) {
        const std::optional<int> value = number(field(line, position + offset, width));
        return value || !partsDefaultToZero ? value : std::optional<int>(0);
    };
    // Offsets 0, 3 and 6 skip the separators at offsets 2 and 5, which are not checked.
    const std::optional<int> day = part(0, 2);
    const std::optional<int> month = part(3, 2);
    const std::optional<int> year = part(6, 4);
    if (!day || !month || !year || *year < 1 || *year > 9999)
        return std::nullopt;
    // isValid rejects a day that does not exist, such as day 31 of a 30-day month.
    const QDate result(*year, *month, *day);
    return result.isValid() ? std::optional<QDate>(result) : std::nullopt;
}

[[noreturn]] void fail(const QString& message, int lineNumber)
{
    throw sysutils::Exception(message + QStringLiteral(" [%1]").arg(lineNumber));
}

QVariant dayCount(const QDate& value)
{
    return QVariant::fromValue(sysutils::DateTime::fromDate(value));
}

} // namespace

GuestFileLineReader::GuestFileLineReader(GuestFileLookups lookups)
    : lookups_(std::move(lookups))
{
}

QVariantMap GuestFileLineReader::read(const QString& text, int lineNumber)
{
    const sysutils::CharacterIndex line(text);
    const qsizetype length = line.size();
    // Only two lengths are accepted; the message gives the length found and the line number.
    if (length != 317 && length != 328)
        throw sysutils::Exception(
            QStringLiteral("Il record ha una lunghezza errata (%1)(linea n %2)").arg(length).arg(lineNumber));
    const bool longLine = length == 328;
    const int identifierStart = longLine ? 318 : 307;
    // The mode digit comes right after the 10-character identifier, at position 317 or 328, which
    // is the last character; a non-digit counts as mode 2.
    const int mode = number(field(line, identifierStart + 10, 1)).value_or(2);

    QVariantMap row;
    // Any other mode gives a row holding only the identifier and the mode.
    if (mode == 1 || mode == 2) {
        const std::optional<int> type = number(trimmed(field(line, 1, 2)));
        const std::optional<QString> typeName = type ? lookups_.accommodationTypeName(*type) : std::nullopt;
        if (!typeName)
            fail(QStringLiteral("Tipo alloggiamento non valido."), lineNumber);

        const std::optional<QDate> arrival = date(line, 3);
        if (!arrival)
            fail(QStringLiteral("Data di arrivo non valida o formato errato"), lineNumber);

        const std::optional<int> sex = number(field(line, 93, 1));
        // A sex of 0 is rejected like one that is no number.
        if (!sex || *sex == 0)
            fail(QStringLiteral("Sesso non valido o non supportato"), lineNumber);

        const std::optional<QDate> birth = date(line, 94);
        if (!birth)
            fail(QStringLiteral("Data di nascita non valida o formato errato"), lineNumber);

        const QString birthComune = trimmed(field(line, 104, 9));
        const QString birthProvince = trimmed(field(line, 113, 2));
        const QString birthNation = trimmed(field(line, 115, 9));
        const QString citizenship = trimmed(field(line, 124, 9));

        // Types 19 and 20 read no residence and keep the carried values of an earlier line.
        if (*type != 19 && *type != 20) {
            const QString comune = trimmed(field(line, 133, 9));
            const QString province = trimmed(field(line, 142, 2));
            const QString nation = trimmed(field(line, 144, 9));
            carried_ = {
                lookups_.comuneFromCodiceQuestura(comune),       province,
                lookups_.regioneFromProvincia(province),         lookups_.siglaFromCodiceQuestura(nation),
                sysutils::rightCharacters(comune, 6).toString(), sysutils::rightCharacters(nation, 3).toString()};
        }

        // The departure date sits at positions 237 to 246; only a mode 1 line whose year is blank
        // may have none, and it is then sent as null.
        std::optional<QDate> departure = date(line, 237, true);
        // Only a stay still going on (mode 1) may leave the departure year blank.
        if (!departure && !(mode == 1 && trimmed(field(line, 243, 4)).isEmpty()))
            fail(QStringLiteral("Data di partenza non valida o formato errato"), lineNumber);
        // A same-day stay ends one day later, as in the database send.
        if (departure && *departure == *arrival)
            departure = arrival->addDays(1);

        int occupied = 0, available = 0, beds = 0, tax = 0;
        // Short lines send all four counts as 0; on long lines a count that is no number is also
        // 0.
        if (longLine) {
            occupied = number(trimmed(field(line, 307, 3))).value_or(0);
            available = number(trimmed(field(line, 310, 3))).value_or(0);
            beds = number(trimmed(field(line, 313, 4))).value_or(0);
            tax = number(trimmed(field(line, 317, 1))).value_or(0);
        }

        row.insert(QStringLiteral("TipoAlloggiamento"), *typeName);
        row.insert(QStringLiteral("DataArrivo"), dayCount(*arrival));
        row.insert(QStringLiteral("DataPartenza"), departure ? dayCount(*departure) : QVariant());
        row.insert(QStringLiteral("DataNascita"), dayCount(*birth));
        row.insert(QStringLiteral("ComuneResidenza"), carried_.comune);
        row.insert(QStringLiteral("ProvinciaResidenza"), carried_.provincia);
        row.insert(QStringLiteral("RegioneResidenza"), carried_.regione);
        row.insert(QStringLiteral("StatoResidenza"), carried_.sigla);
        row.insert(QStringLiteral("DataInvio"), QVariant::fromValue(sysutils::now()));
        row.insert(QStringLiteral("Sesso"), *sex);
        row.insert(QStringLiteral("CodComuneNascita"), sysutils::rightCharacters(birthComune, 6).toString());
        row.insert(QStringLiteral("SiglaProvNascita"), birthProvince);
        row.insert(QStringLiteral("CodStatoNascita"), sysutils::rightCharacters(birthNation, 3).toString());
        row.insert(QStringLiteral("CodCittadinanza"), sysutils::rightCharacters(citizenship, 3).toString());
        row.insert(QStringLiteral("CodComuneResidenza"), carried_.codiceComune);
        row.insert(QStringLiteral("SiglaProvResidenza"), carried_.provincia);
        row.insert(QStringLiteral("CodStatoResidenza"), carried_.codiceStato);
        row.insert(QStringLiteral("TipoTurismo"), trimmed(field(line, 247, 30)));
        // The room is always sent as empty text from a file.
        row.insert(QStringLiteral("Camera"), QStringLiteral(""));
        row.insert(QStringLiteral("CamereOccup"), occupied);
        row.insert(QStringLiteral("CamereDisp"), available);
        row.insert(QStringLiteral("LettiDisp"), beds);
        row.insert(QStringLiteral("TassaDiSoggiorno"), tax);
        row.insert(QStringLiteral("MezzoTrasporto"), trimmed(field(line, 277, 30)));
    }
    // Every mode, including those with no guest fields, carries the identifier and the mode.
    row.insert(QStringLiteral("CodiceIdentificativo"), trimmed(field(line, identifierStart, 10)));
    row.insert(QStringLiteral("Modo"), mode);
    return row;
}

QString GuestFileErrorEntry(int lineNumber, const QString& message, const QString& kindName)
{
    return QStringLiteral("Errore imprevisto alla riga n. %1:\r\n%2 [%3]\r\n\r\n")
        .arg(lineNumber)
        .arg(message, kindName);
}

void GuestFileErrors::add(int lineNumber, const QString& message, const QString& kindName)
{
    // Every faulty line is counted, but entries stop being added once listedLines are stored.
    if (++faultyLines_ <= listedLines)
        listed_ += GuestFileErrorEntry(lineNumber, message, kindName);
}

QString GuestFileErrors::text() const
{
    // Within the limit the listing stands alone; beyond it a closing line gives the total of
    // faulty lines and the number listed.
    if (faultyLines_ <= listedLines)
        return listed_;
    return listed_ + QStringLiteral("Le righe con errori sono %1 in tutto: sono elencate solo le prime %2.\r\n")
                         .arg(faultyLines_)
                         .arg(listedLines);
}
