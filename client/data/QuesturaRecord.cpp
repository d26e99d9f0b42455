/*
 * Builds fixed-width guest lines for the Questura and joins them into one text grouped by card.
 * QuesturaRecord writes one guest's fields at set widths, padding with blanks or cutting by
 * characters, with dates as dd/MM/yyyy. QuesturaGuestFields pairs source column names with the
 * QuesturaGuest members they fill. QuesturaTextBuilder takes records in order and keeps those of
 * one card together, moving types 17 and 18 to the front of their group. takeText returns the
 * joined text and resets the builder.
 */
#include "data/QuesturaRecord.h"

#include "sysutils/Characters.h"
#include "sysutils/DateTime.h"

#include <cmath>
#include <utility>

namespace {

const QString italyCode = QStringLiteral("100000100");
const QString lineBreak = QStringLiteral("\r\n");

// Appends the text cut or padded with blanks to the width in characters.
void appendFixed(QString& record, QStringView text, int width)
{
    // Width counts characters as sysutils reckons them, so the padding uses the character count of
    // the kept part; "Rossi" at width 8 gets three blanks.
    const QStringView used = sysutils::leftCharacters(text, width);
    record.append(used);
    record.resize(record.size() + width - sysutils::characterCount(used), u' ');
}

// Writes exactly width digits, leading zeros included, for a non-negative number; higher digits
// are dropped, so 7 at width 2 gives 07 and 2024 gives 24.
void appendDigits(QString& record, int number, int width)
{
    int divisor = 1;
    for (int i = 1; i < width; ++i)
        divisor *= 10;
    for (; divisor > 0; divisor /= 10)
        record.append(QChar(u'0' + (number / divisor) % 10));
}

// dd/MM/yyyy, written directly: formatting by a pattern costs more than the rest of the record.
void appendDate(QString& record, const QVariant& day)
{
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    // One conversion from the day count for the three parts.
    sysutils::DateTime(sysutils::dayCountOf(day)).date().getDate(&year, &month, &dayOfMonth);
    appendDigits(record, dayOfMonth, 2);
    record.append(u'/');
    appendDigits(record, month, 2);
    record.append(u'/');
    appendDigits(record, year, 4);
}

// Types 16 to 18 carry document data in the record; every other type gets blanks in those
// positions.
bool opensCard(int accommodationType)
{
    return accommodationType >= 16 && accommodationType <= 18;
}

} // namespace

// The pairs name the column to copy into each member; the list is built on the first call and
// shared afterwards.
const std::vector<std::pair<QString, QVariant QuesturaGuest::*>>& QuesturaGuestFields()
{
    static const std::vector<std::pair<QString, QVariant QuesturaGuest::*>> fields = {
        {QStringLiteral("TipoAlloggiamentoID"), &QuesturaGuest::TipoAlloggiamentoID},
        {QStringLiteral("DataArrivo"), &QuesturaGuest::DataArrivo},
        {QStringLiteral("DataPartenza"), &QuesturaGuest::DataPartenza},
        {QStringLiteral("Cognome"), &QuesturaGuest::Cognome},
        {QStringLiteral("Nome"), &QuesturaGuest::Nome},
        {QStringLiteral("Sesso"), &QuesturaGuest::Sesso},
        {QStringLiteral("NascitaData"), &QuesturaGuest::NascitaData},
        {QStringLiteral("NascitaComuneCodice"), &QuesturaGuest::NascitaComuneCodice},
        {QStringLiteral("NascitaComuneProvincia"), &QuesturaGuest::NascitaComuneProvincia},
        {QStringLiteral("NascitaNazioneCodice"), &QuesturaGuest::NascitaNazioneCodice},
        {QStringLiteral("CittadinanzaNazioneCodice"), &QuesturaGuest::CittadinanzaNazioneCodice},
        {QStringLiteral("DocumentoTipoCodice"), &QuesturaGuest::DocumentoTipoCodice},
        {QStringLiteral("DocumentoNumero"), &QuesturaGuest::DocumentoNumero},
        {QStringLiteral("DocumentoComuneCodice"), &QuesturaGuest::DocumentoComuneCodice},
        {QStringLiteral("DocumentoNazioneCodice"), &QuesturaGuest::DocumentoNazioneCodice},
    };
    return fields;
}

QString QuesturaRecord(const QuesturaGuest& guest)
{
    const int type = guest.TipoAlloggiamentoID.toInt();
    // The stay is whole days between the dates, sign dropped and fraction cut: arrival 100.0 and
    // departure 103.5 give 3.
    const auto stay = static_cast<qint64>(
        std::trunc(std::fabs(sysutils::dayCountOf(guest.DataPartenza) - sysutils::dayCountOf(guest.DataArrivo))));
    // Birth comune and province are written only for the Italy code; for any other birth nation
    // those nine and two positions stay blank.
    const bool bornInItaly = guest.NascitaNazioneCodice.toString() == italyCode;
    const QString documentNation = guest.DocumentoNazioneCodice.toString();

    QString record;
    // 2+10+2+50+30+1+10+9+2+9+9 plus 34 for the document part makes 168 characters, the length of
    // every record.
    record.reserve(168);
    // Two digits at least; an imported out-of-range type must not shift the fixed positions.
    if (type >= 0 && type <= 99)
        appendDigits(record, type, 2);
    else
        appendFixed(record, QStringLiteral("%1").arg(type, 2, 10, QChar(u'0')), 2);
    appendDate(record, guest.DataArrivo);
    // A zero stay is written as 1; the number is left-aligned and cut to two characters, so 5
    // becomes "5 " and 120 becomes "12".
    appendFixed(record, QString::number(stay == 0 ? 1 : stay), 2);
    appendFixed(record, guest.Cognome.toString(), 50);
    appendFixed(record, guest.Nome.toString(), 30);
    appendFixed(record, guest.Sesso.toString(), 1);
    appendDate(record, guest.NascitaData);
    appendFixed(record, bornInItaly ? guest.NascitaComuneCodice.toString() : QString(), 9);
    appendFixed(record, bornInItaly ? guest.NascitaComuneProvincia.toString() : QString(), 2);
    appendFixed(record, guest.NascitaNazioneCodice.toString(), 9);
    appendFixed(record, guest.CittadinanzaNazioneCodice.toString(), 9);
    if (opensCard(type)) {
        appendFixed(record, guest.DocumentoTipoCodice.toString(), 5);
        appendFixed(record, guest.DocumentoNumero.toString(), 20);
        // For an Italian document the comune code fills the nine positions; otherwise the document
        // nation's own code goes there.
        appendFixed(record, documentNation == italyCode ? guest.DocumentoComuneCodice.toString() : documentNation, 9);
    } else {
        // 5+20+9 blanks keep the fixed positions for types without document data.
        record.resize(record.size() + 34, u' ');
    }
    return record;
}

// Records sharing a card number gather in group_, which moves to result_ when the number changes;
// with cards 5, 5, 7, both records of card 5 move when 7 arrives, so callers pass records ordered
// by card.
void QuesturaTextBuilder::add(int cardNumber, int accommodationType, const QString& record)
{
    // A row without card number starts no group: it joins the rows after it.
    if (previousCard_ == 0)
        previousCard_ = cardNumber;
    if (cardNumber != previousCard_) {
        result_ += group_;
        group_.clear();
        previousCard_ = cardNumber;
    }
    // Each type 17 or 18 record goes before the rest of its group, after any later one of those
    // types: records A(16), B(17), C(18) come out as C, B, A.
    if (accommodationType == 17 || accommodationType == 18) {
        group_.prepend(lineBreak);
        group_.prepend(record);
    } else {
        group_ += record;
        group_ += lineBreak;
    }
}

// Flushes the last group and drops the final CR LF so the text ends on its last record; it then
// resets, ready for the next run.
QString QuesturaTextBuilder::takeText()
{
    result_ += group_;
    group_.clear();
    if (result_.endsWith(lineBreak))
        result_.chop(lineBreak.size());
    previousCard_ = 0;
    // exchange hands out the text and leaves result_ empty in one step.
    return std::exchange(result_, QString());
}
