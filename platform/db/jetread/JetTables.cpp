/*
 * Makes each user table of an Access file readable in SQLite as a virtual table of the module
 * "jet". attachJetTables reads the catalog once through readSource, which builds one CREATE TABLE
 * declaration per user table; the module's client data owns that JetSource until SQLite drops the
 * module. Each CREATE VIRTUAL TABLE passes the table's index in the source as its one argument,
 * and connectTable uses it to pick the declaration. Every cursor opens its own libmdb handle and
 * table definition: filter rewinds, step fetches a row and maps columns to its cracked fields, and
 * column hands the mapped field to resultField.
 */
#include "db/jetread/JetTables.h"

#include "db/Error.h"
#include "db/jetread/JetValue.h"

#include <QFile>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace db::jet {

namespace {

// Room for one converted text. Memo texts entered in Access stay far below it.
constexpr size_t textBufferBytes = size_t(1) << 20;
// The low bits of a row's offset on its page; the high ones are flags.
constexpr int rowOffsetMask = 0x1fff;

// Deleters that let unique_ptr release libmdb's handle and table definition through libmdb's own
// calls on every return and throw.
struct HandleCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using HandlePtr = std::unique_ptr<MdbHandle, HandleCloser>;
using TablePtr = std::unique_ptr<MdbTableDef, TableFreer>;

// name is the Access table name as the catalog gives it; declaration is the text for
// sqlite3_declare_vtab, whose placeholder table name x is not used.
struct TableSchema {
    QByteArray name;
    QByteArray declaration;
};

// What the virtual tables of one connection share: the file and its tables.
struct JetSource {
    // Encoded with QFile::encodeName once, so that each cursor can reopen the file with the same
    // bytes.
    QByteArray path;
    // Kept in catalog order: the position here is the argument of each CREATE VIRTUAL TABLE.
    // JetTable::schema points into this vector, so it must not change after attachJetTables has
    // built it.
    std::vector<TableSchema> tables;
};

// Derives from sqlite3_vtab so the pointers SQLite passes back can be cast to it; both pointers
// are borrowed from the JetSource that the module owns.
struct JetTable : sqlite3_vtab {
    const JetSource* source = nullptr;
    const TableSchema* schema = nullptr;
};

// A scan owns its own handle: libmdb keeps the current page in the handle, so two scans
// of one file must not share one.
struct JetCursor : sqlite3_vtab_cursor {
    HandlePtr mdb;
    TablePtr table;
    // One slot per column, filled by mdb_crack_row for the current row.
    std::vector<MdbField> fields;
    // For each column index, the slot in fields that holds its value, or -1 when the row has no
    // field for that column.
    std::vector<int> fieldOfColumn;
    bool eof = true;
    // Counts the rows read since the last filter, so the first row has rowid 1.
    sqlite3_int64 rowid = 0;
};

// Empty when the file cannot be opened or its catalog cannot be read; otherwise the handle with
// its text conversion room set to textBufferBytes.
HandlePtr openHandle(const QByteArray& path)
{
    HandlePtr mdb(mdb_open(path.constData(), MDB_NOFLAGS));
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE))
        return {};
    mdb_set_bind_size(mdb.get(), textBufferBytes);
    return mdb;
}

// Null when the table or its columns cannot be read; a table whose columns fail is freed here.
TablePtr readTable(MdbCatalogEntry* entry)
{
    TablePtr table(mdb_read_table(entry));
    if (table && !mdb_read_columns(table.get()))
        table.reset();
    return table;
}

MdbColumn* columnAt(MdbTableDef* table, unsigned int index)
{
    return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, index));
}

// Quotes an SQL identifier, doubling any inner quote: a"b becomes "a""b".
QByteArray quotedName(const char* name)
{
    return '"' + QByteArray(name).replace('"', "\"\"") + '"';
}

// Produces, for example, CREATE TABLE x("Id" INTEGER, "Name" VARCHAR(50)). Columns keep libmdb's
// order, which column() relies on when it looks up columnAt(table, index).
QByteArray declarationOf(const MdbHandle& mdb, MdbTableDef* table)
{
    QByteArray sql = "CREATE TABLE x(";
    for (unsigned int i = 0; i < table->num_cols; ++i) {
        const MdbColumn* column = columnAt(table, i);
        if (i > 0)
            sql += ", ";
        sql += quotedName(column->name) + ' ' + declaredType(mdb, *column);
    }
    return sql + ')';
}

// System tables are skipped, and one unreadable user table fails the whole source. The handle
// closes when this returns, because each cursor opens its own.
std::unique_ptr<JetSource> readSource(const QString& path)
{
    auto source = std::make_unique<JetSource>();
    source->path = QFile::encodeName(path);
    const HandlePtr mdb = openHandle(source->path);
    if (!mdb)
        throw Error(QStringLiteral("Cannot read the Access database '%1'.").arg(path));
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (!mdb_is_user_table(entry))
            continue;
        const TablePtr table = readTable(entry);
        if (!table)
            throw Error(QStringLiteral("Cannot read the table '%1' of the Access database '%2'.")
                            .arg(QString::fromUtf8(entry->object_name), path));
        source->tables.push_back({QByteArray(entry->object_name), declarationOf(*mdb, table.get())});
    }
    return source;
}

// Replaces any earlier message; SQLite frees zErrMsg with sqlite3_free.
int fail(sqlite3_vtab* vtab, const QByteArray& message)
{
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", message.constData());
    return SQLITE_ERROR;
}

int connectTable(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out, char** error)
{
    const auto* source = static_cast<const JetSource*>(aux);
    // argv[3] is the first module argument, the table's index. Without it the index equals the
    // count, so the range check below rejects it.
    const size_t index = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : source->tables.size();
    if (index >= source->tables.size()) {
        *error = sqlite3_mprintf("no such table in the Access database");
        return SQLITE_ERROR;
    }
    // The columns must be declared before the vtab is handed back; on failure no JetTable is made.
    const int rc = sqlite3_declare_vtab(db, source->tables[index].declaration.constData());
    if (rc != SQLITE_OK)
        return rc;
    auto* table = new JetTable();
    table->source = source;
    table->schema = &source->tables[index];
    *out = table;
    return SQLITE_OK;
}

int disconnectTable(sqlite3_vtab* vtab)
{
    delete static_cast<JetTable*>(vtab);
    return SQLITE_OK;
}

// No constraint is used, so filter never receives arguments. The large cost stays the same for
// every plan.
int bestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    // Every scan reads the whole table in file order; SQLite applies the conditions.
    info->estimatedCost = 1e6;
    return SQLITE_OK;
}

int openCursor(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out)
{
    const auto* table = static_cast<JetTable*>(vtab);
    // Held in a unique_ptr so any failure below frees the partial cursor and its handle.
    auto cursor = std::make_unique<JetCursor>();
    cursor->mdb = openHandle(table->source->path);
    if (!cursor->mdb)
        return fail(vtab, "cannot read the Access database");
    QByteArray name = table->schema->name;
    // Found by name on the cursor's own handle, because the source keeps no libmdb definitions.
    cursor->table.reset(mdb_read_table_by_name(cursor->mdb.get(), name.data(), MDB_TABLE));
    if (cursor->table && !mdb_read_columns(cursor->table.get()))
        cursor->table.reset();
    if (!cursor->table)
        return fail(vtab, "cannot read the table '" + name + "' of the Access database");
    // Both vectors have one entry per column, the bound that step and column check against.
    cursor->fields.resize(cursor->table->num_cols);
    cursor->fieldOfColumn.resize(cursor->table->num_cols);
    *out = cursor.release();
    return SQLITE_OK;
}

int closeCursor(sqlite3_vtab_cursor* cursor)
{
    delete static_cast<JetCursor*>(cursor);
    return SQLITE_OK;
}

// Reads the next row and finds where each of its fields lies on the current page.
int step(JetCursor* cursor)
{
    MdbTableDef* table = cursor->table.get();
    if (!mdb_fetch_row(table)) {
        cursor->eof = true;
        return SQLITE_OK;
    }
    ++cursor->rowid;
    int start = 0;
    size_t size = 0;
    // Locates the row just fetched, cur_row - 1, on the page held in the cursor's handle.
    if (mdb_find_row(cursor->mdb.get(), static_cast<int>(table->cur_row) - 1, &start, &size) != 0)
        return fail(cursor->pVtab, "damaged row in the Access database");
    // Only the low bits of the start are an offset; the flag bits are masked off before the row is
    // cracked.
    const int count = mdb_crack_row(table, start & rowOffsetMask, size, cursor->fields.data());
    if (count < 0)
        return fail(cursor->pVtab, "damaged row in the Access database");
    // Reset for every row, so a column that this row does not hold reads as null, not as the
    // previous row's value.
    std::fill(cursor->fieldOfColumn.begin(), cursor->fieldOfColumn.end(), -1);
    // Slots beyond fields and column numbers outside the table are ignored rather than trusted.
    for (int i = 0; i < count && i < static_cast<int>(cursor->fields.size()); ++i) {
        const int column = cursor->fields[i].colnum;
        if (column >= 0 && column < static_cast<int>(cursor->fieldOfColumn.size()))
            cursor->fieldOfColumn[column] = i;
    }
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* base, int, const char*, int, sqlite3_value**)
{
    auto* cursor = static_cast<JetCursor*>(base);
    mdb_rewind_table(cursor->table.get());
    // Set before the first step, which sets it back to true when the table has no rows.
    cursor->eof = false;
    cursor->rowid = 0;
    return step(cursor);
}

int next(sqlite3_vtab_cursor* base)
{
    return step(static_cast<JetCursor*>(base));
}

int eof(sqlite3_vtab_cursor* base)
{
    return static_cast<JetCursor*>(base)->eof ? 1 : 0;
}

int column(sqlite3_vtab_cursor* base, sqlite3_context* context, int index)
{
    auto* cursor = static_cast<JetCursor*>(base);
    // An index out of range, or one without a field in this row, gives null.
    const int field =
        index >= 0 && index < static_cast<int>(cursor->fieldOfColumn.size()) ? cursor->fieldOfColumn[index] : -1;
    if (field < 0) {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    // Reads from the page buffer of the cursor's handle, where step left the current row.
    resultField(context, cursor->mdb.get(), *columnAt(cursor->table.get(), index), cursor->fields[field]);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* base, sqlite3_int64* out)
{
    *out = static_cast<JetCursor*>(base)->rowid;
    return SQLITE_OK;
}

const sqlite3_module& jetModule()
{
    // Built once. xCreate and xConnect share connectTable, and xDestroy and xDisconnect share
    // disconnectTable, because nothing is stored outside the JetTable. With no xUpdate, the tables
    // are read-only.
    static const sqlite3_module module = [] {
        sqlite3_module m{};
        m.xCreate = connectTable;
        m.xConnect = connectTable;
        m.xBestIndex = bestIndex;
        m.xDisconnect = disconnectTable;
        m.xDestroy = disconnectTable;
        m.xOpen = openCursor;
        m.xClose = closeCursor;
        m.xFilter = filter;
        m.xNext = next;
        m.xEof = eof;
        m.xColumn = column;
        m.xRowid = rowid;
        return m;
    }();
    return module;
}

void check(sqlite3* handle, int rc)
{
    if (rc != SQLITE_OK)
        throw Error(QString::fromUtf8(sqlite3_errmsg(handle)));
}

} // namespace

void attachJetTables(sqlite3* handle, const QString& path)
{
    std::unique_ptr<JetSource> source = readSource(path);
    const JetSource* tables = source.get();
    // The source is released to SQLite, which runs the lambda to delete it when the module goes;
    // tables stays valid for the loop because the module keeps the source alive.
    check(handle, sqlite3_create_module_v2(handle, "jet", &jetModule(), source.release(),
                                           [](void* data) { delete static_cast<JetSource*>(data); }));
    for (size_t i = 0; i < tables->tables.size(); ++i) {
        // Each table is created under its Access name in main, with its position as the jet
        // argument that connectTable reads.
        const QByteArray sql = "CREATE VIRTUAL TABLE main." + quotedName(tables->tables[i].name.constData()) +
                               " USING jet(" + QByteArray::number(qulonglong(i)) + ')';
        check(handle, sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr));
    }
}

} // namespace db::jet
