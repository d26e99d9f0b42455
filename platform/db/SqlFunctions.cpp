/*
 * Adds the Jet date functions and a case-blind text ordering to one SQLite connection. Dates
 * arrive as day-count numbers and are read through sysutils::DateTime. The comparison stays on raw
 * bytes while both texts are ASCII and turns to Qt's Unicode-aware comparison at the first
 * non-ASCII byte. registerJetFunctions must run on each connection before SQL that names YEAR,
 * datepart or NOCASE is prepared.
 */
#include "db/SqlFunctions.h"

#include "sysutils/DateTime.h"

#include <QString>
#include <sqlite3.h>

namespace db {

namespace {

// A number that stands for a moment; anything else (a number far beyond any date too) makes
// the function's result null.
bool readDate(sqlite3_value* value, sysutils::DateTime& out)
{
    // The engine's numeric type applies numeric affinity, so a text such as '45000.5' also counts
    // as a number here.
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out = sysutils::DateTime(sqlite3_value_double(value));
        return out.isValid();
    default:
        return false;
    }
}

void yearFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    sysutils::DateTime date;
    if (!readDate(args[0], date)) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int(context, date.year());
}

void datepartFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    sysutils::DateTime moment;
    // The moment is the second argument. The first is the interval name, e.g. datepart('q', d).
    if (!readDate(args[1], moment)) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    // A null interval becomes empty text, which matches no interval and ends in the error below.
    // Lower-casing lets 'YYYY' and 'yyyy' both work.
    const QString interval = QString::fromUtf8(text ? text : "").toLower();
    const QDate date = moment.date();
    const QTime time = moment.time();
    int result = 0;
    if (interval == u"yyyy")
        result = date.year();
    else if (interval == u"q")
        result = (date.month() - 1) / 3 + 1;
    else if (interval == u"m")
        result = date.month();
    else if (interval == u"d")
        result = date.day();
    else if (interval == u"y")
        result = date.dayOfYear();
    else if (interval == u"h")
        result = time.hour();
    else if (interval == u"n")
        result = time.minute();
    else if (interval == u"s")
        result = time.second();
    else {
        // Reports an SQL error rather than a null, so a mistyped interval fails the statement
        // instead of quietly yielding empty rows.
        sqlite3_result_error(context, "datepart: unsupported interval", -1);
        return;
    }
    sqlite3_result_int(context, result);
}

int compareAscii(int lengthA, const unsigned char* a, int lengthB, const unsigned char* b, bool& asciiOnly)
{
    const int n = std::min(lengthA, lengthB);
    for (int i = 0; i < n; ++i) {
        // A byte at or above 0x80 starts a multibyte UTF-8 character, which this byte fold cannot
        // order, so the caller takes over.
        if (a[i] >= 0x80 || b[i] >= 0x80) {
            asciiOnly = false;
            return 0;
        }
        // Only A–Z are folded: adding 32 turns 'A' (65) into 'a' (97).
        const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + 32 : a[i];
        const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + 32 : b[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When the shared part is equal the shorter text sorts first, so "ab" comes before "abc".
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

int noCaseCompare(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    auto* bytesA = static_cast<const unsigned char*>(a);
    auto* bytesB = static_cast<const unsigned char*>(b);
    bool asciiOnly = true;
    const int quick = compareAscii(lengthA, bytesA, lengthB, bytesB, asciiOnly);
    if (asciiOnly)
        return quick;
    // Both whole texts are compared again, not just the rest after the first non-ASCII byte.
    const QString textA = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString textB = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    const int result = textA.compare(textB, Qt::CaseInsensitive);
    // The result is narrowed to -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

} // namespace

void registerJetFunctions(sqlite3* handle)
{
    // SQLITE_DETERMINISTIC tells the engine that the result depends on the arguments alone.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "YEAR", 1, flags, nullptr, yearFunction, nullptr, nullptr);
    sqlite3_create_function(handle, "datepart", 2, flags, nullptr, datepartFunction, nullptr, nullptr);
    // Registering under the built-in name NOCASE replaces the engine's ASCII-only NOCASE on this
    // connection, including for columns declared COLLATE NOCASE.
    sqlite3_create_collation(handle, "NOCASE", SQLITE_UTF8, nullptr, noCaseCompare);
}

} // namespace db
