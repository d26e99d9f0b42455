/*
 * Turns libmdb column descriptions and row fields into SQLite terms: declaredType names a column's
 * type for its declaration, and resultField reads one field of the current page and sets it as the
 * function result. Before any byte is read, fixed-width fields are checked against fixedWidth and
 * the page size. Text, memo, replication ids and numerics go through libmdb's string conversions.
 */
#include "db/jetread/JetValue.h"

#include <QByteArray>
#include <QtEndian>
#include <sqlite3.h>

namespace db::jet {

namespace {

// The fixed width of a type stored in the row itself, 0 for the others.
int fixedWidth(int type)
{
    // Used as the least size a field may have; with 0, only its start and end are checked against
    // the page.
    switch (type) {
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
        return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    case MDB_REPID:
        return 16;
    case MDB_NUMERIC:
        return 17;
    default:
        return 0;
    }
}

// libmdb's text form of a value (text, memo, replication id), converted to UTF-8.
void resultText(sqlite3_context* context, MdbHandle* mdb, const MdbColumn& column, const MdbField& field)
{
    // libmdb returns an allocated string. SQLITE_TRANSIENT makes SQLite copy it before g_free, and
    // -1 takes it up to its terminating zero.
    gchar* text = mdb_col_to_string(mdb, mdb->pg_buf, field.start, column.col_type, field.siz);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_text(context, text, -1, SQLITE_TRANSIENT);
    g_free(text);
}

void resultNumeric(sqlite3_context* context, MdbHandle* mdb, const MdbColumn& column, const MdbField& field)
{
    // The decimal is parsed from libmdb's text as a double, so "12.50" gives 12.5; a missing or
    // unreadable text gives null.
    gchar* text = mdb_numeric_to_string(mdb, field.start, column.col_scale, column.col_prec);
    bool ok = false;
    const double value = text ? QByteArray(text).toDouble(&ok) : 0;
    g_free(text);
    if (ok)
        sqlite3_result_double(context, value);
    else
        sqlite3_result_null(context);
}

} // namespace

QByteArray declaredType(const MdbHandle& mdb, const MdbColumn& column)
{
    switch (column.col_type) {
    case MDB_BOOL:
        return "BIT";
    case MDB_BYTE:
        return "BYTE";
    case MDB_INT:
        return "SMALLINT";
    case MDB_LONGINT:
        return "INTEGER";
    case MDB_MONEY:
        return "CURRENCY";
    case MDB_FLOAT:
        return "REAL";
    case MDB_DOUBLE:
        return "DOUBLE";
    case MDB_DATETIME:
        return "DATETIME";
    case MDB_BINARY:
        return "BINARY(" + QByteArray::number(column.col_size) + ')';
    case MDB_TEXT: {
        // Jet 4 keeps text as UCS-2, so its size counts two bytes a character.
        const int characters = mdb.f->jet_version == MDB_VER_JET3 ? column.col_size : column.col_size / 2;
        return "VARCHAR(" + QByteArray::number(characters) + ')';
    }
    case MDB_OLE:
        return "LONGBINARY";
    case MDB_MEMO:
        return "LONGTEXT";
    case MDB_REPID:
        return "GUID";
    case MDB_NUMERIC:
        // Precision, then scale, as in DECIMAL(18,2).
        return "DECIMAL(" + QByteArray::number(column.col_prec) + ',' + QByteArray::number(column.col_scale) + ')';
    default:
        return "UNKNOWN";
    }
}

void resultField(sqlite3_context* context, MdbHandle* mdb, const MdbColumn& column, const MdbField& field)
{
    // A Yes/No value lives in the null mask: a set bit is Yes.
    if (column.col_type == MDB_BOOL) {
        // This comes before the null test below, which would otherwise turn every No into null.
        sqlite3_result_int(context, field.is_null ? 0 : 1);
        return;
    }
    const int width = fixedWidth(column.col_type);
    // The whole field must lie within the page. For example, with a 4096-byte page, start 4090 and
    // size 8 end at 4098, so the field reads as null.
    const bool fits = field.start >= 0 && field.siz >= width && field.start + field.siz <= mdb->fmt->pg_size;
    if (field.is_null || !fits) {
        sqlite3_result_null(context);
        return;
    }
    const unsigned char* data = mdb->pg_buf + field.start;
    switch (column.col_type) {
    case MDB_BYTE:
        sqlite3_result_int(context, data[0]);
        return;
    case MDB_INT:
        sqlite3_result_int(context, static_cast<qint16>(mdb_get_int16(mdb->pg_buf, field.start)));
        return;
    case MDB_LONGINT:
        sqlite3_result_int64(context, static_cast<qint32>(mdb_get_int32(mdb->pg_buf, field.start)));
        return;
    case MDB_FLOAT:
        sqlite3_result_double(context, mdb_get_single(mdb->pg_buf, field.start));
        return;
    case MDB_DOUBLE:
    case MDB_DATETIME:
        sqlite3_result_double(context, mdb_get_double(mdb->pg_buf, field.start));
        return;
    case MDB_MONEY: {
        // A 64-bit little-endian count of ten-thousandths: 123450000 gives 12345.0.
        const qint64 units = qFromLittleEndian<qint64>(data);
        sqlite3_result_double(context, static_cast<double>(units) / 10000.0);
        return;
    }
    case MDB_NUMERIC:
        resultNumeric(context, mdb, column, field);
        return;
    case MDB_BINARY:
        // Copied by SQLite, because the page buffer changes with the next row.
        sqlite3_result_blob(context, data, field.siz, SQLITE_TRANSIENT);
        return;
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
        resultText(context, mdb, column, field);
        return;
    // OLE objects and any type not listed read as null.
    default:
        sqlite3_result_null(context);
        return;
    }
}

} // namespace db::jet
