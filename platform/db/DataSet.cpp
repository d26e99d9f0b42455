/*
 * Implements the data set: opening builds fields from the declarations and the columns read,
 * prepares the rows (calculated, sorted, filtered) and puts them in a RowStore that clones may
 * share. A row's cells are the columns read in column order, then one cell per calculated field;
 * lookup fields have no cell and are computed from another data set through a cached search. The
 * cursor moves over the store, and views hear of it through signals that notify holds back while
 * controls are disabled. Changes made through another cursor on the same store arrive through the
 * RowStoreObserver callbacks, which shift the current row and the pending insert position so that
 * both stay on the same rows. Calculation and filter handlers read fields through activeRow, which
 * the calculating_ and filtering_ pointers turn towards the row being worked on.
 */
#include "db/DataSet.h"

#include "db/Error.h"
#include "db/RowOrder.h"
#include "db/ValueConversion.h"
#include "sysutils/Exception.h"

#include <numeric>
#include <utility>

namespace db {

namespace {

// One counter for every data set, so each call returns a number not returned before, starting at
// 1; lookup fields compare a cached generation with their target's to see that its fields were
// rebuilt.
quint64 nextGeneration()
{
    static quint64 counter = 0;
    return ++counter;
}

} // namespace

DataSet::DataSet(QObject* parent)
    : QObject(parent)
{
}

DataSet::~DataSet()
{
    // The store may be shared with clones; detaching stops it calling back into a destroyed
    // object.
    if (store_)
        store_->detach(this);
}

void DataSet::fail(const QString& message) const
{
    // With objectName "ospiti", a message "Campo 'X' non trovato" becomes "ospiti: Campo 'X' non
    // trovato"; an unnamed data set raises the bare message.
    throw Error(objectName().isEmpty() ? message : QStringLiteral("%1: %2").arg(objectName(), message));
}

// Declarations

void DataSet::addDataField(const QString& name)
{
    // Fields are built from the declarations only at opening, so declaring while open is refused.
    if (isActive())
        fail(QStringLiteral("Operazione non possibile su un insieme di dati aperto"));
    // A data field is declared by name only: type, size and required are taken from the matching
    // column in buildFields.
    Field::Spec spec;
    spec.name = name;
    declarations_.push_back(spec);
}

void DataSet::addCalculatedField(const QString& name, FieldType type, int size)
{
    if (isActive())
        fail(QStringLiteral("Operazione non possibile su un insieme di dati aperto"));
    // A calculated field is never required and carries an empty lookup definition.
    declarations_.push_back({name, type, size, false, FieldKind::Calculated, {}});
}

void DataSet::addLookupField(const QString& name, FieldType type, int size, const LookupDefinition& lookup)
{
    if (isActive())
        fail(QStringLiteral("Operazione non possibile su un insieme di dati aperto"));
    // Only the definition is kept here; its key field is resolved against the built fields in
    // resolveFields.
    declarations_.push_back({name, type, size, false, FieldKind::Lookup, lookup});
}

void DataSet::setFieldChangeHandler(const QString& fieldName, FieldChangeHandler handler)
{
    // Kept by folded name, so the handler survives closing and reopening and is given to the field
    // rebuilt under any casing.
    changeHandlers_.insert(fieldName.toCaseFolded(), handler);
    if (Field* field = findField(fieldName))
        field->onChange_ = std::move(handler);
}

bool DataSet::showsColumn(const QString& name) const
{
    // With no data field declared every column is shown. Declarations {Calculated "Total"} give
    // true for any name; {Data "Name"} gives true only for "name" in any case.
    bool declaresData = false;
    for (const Field::Spec& spec : declarations_) {
        if (spec.kind != FieldKind::Data)
            continue;
        if (spec.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        declaresData = true;
    }
    return !declaresData;
}

int DataSet::calculatedCount() const
{
    // The number of extra cells fetchRows must add to each row for the calculated fields.
    int count = 0;
    for (const Field::Spec& spec : declarations_)
        count += spec.kind == FieldKind::Calculated ? 1 : 0;
    return count;
}

// Fields

void DataSet::addField(const Field::Spec& spec, int cell)
{
    const QString folded = spec.name.toCaseFolded();
    // Duplicates are found by folded name, so "Name" and "NAME" collide.
    if (fieldsByFoldedName_.count(folded) > 0)
        fail(QStringLiteral("Nome di campo '%1' ripetuto").arg(spec.name));
    // The new field's index is its position in fields_.
    auto field = std::unique_ptr<Field>(new Field(*this, spec, fieldCount(), cell));
    field->onChange_ = changeHandlers_.value(folded);
    // The exact-name map serves the usual lookup; the folded map is the case-insensitive fallback.
    fieldsByName_.emplace(spec.name, field.get());
    fieldsByFoldedName_.emplace(folded, field.get());
    fields_.push_back(std::move(field));
}

void DataSet::buildFields(const std::vector<ColumnDescription>& columns)
{
    // Clearing first drops fields from a previous layout, so no stale pointer survives in the maps
    // or the recent cache.
    clearFields();
    columns_ = columns;
    const int columnCount = static_cast<int>(columns.size());
    auto columnSpec = [&](int column) {
        Field::Spec spec;
        spec.name = columns[column].name;
        spec.type = columns[column].type;
        spec.size = columns[column].size;
        spec.required = columns[column].required;
        return spec;
    };
    bool declaresData = false;
    for (const Field::Spec& spec : declarations_)
        declaresData = declaresData || spec.kind == FieldKind::Data;
    // Without declared data fields every column becomes a field, in column order, before the
    // declared ones.
    if (!declaresData) {
        for (int column = 0; column < columnCount; ++column)
            addField(columnSpec(column), column);
    }
    // Calculated cells follow the columns: with 5 columns and two calculated fields they take
    // cells 5 and 6, and cellCount_ becomes 7.
    int calculated = columnCount;
    for (const Field::Spec& spec : declarations_) {
        if (spec.kind == FieldKind::Calculated) {
            addField(spec, calculated++);
        } else if (spec.kind == FieldKind::Lookup) {
            addField(spec, -1);
        } else {
            // A declared data field takes the spec of the first column matching its name without
            // case, so the field carries the column's spelling of the name.
            int column = 0;
            while (column < columnCount && columns[column].name.compare(spec.name, Qt::CaseInsensitive) != 0)
                ++column;
            if (column == columnCount)
                fail(QStringLiteral("Campo '%1' non trovato").arg(spec.name));
            addField(columnSpec(column), column);
        }
    }
    // The full width of a row: every column read, whether a field or not, plus the calculated
    // cells.
    cellCount_ = calculated;
    // Lookup keys are resolved only once every field exists, since a key field may be declared
    // after the lookup field.
    resolveFields();
}

void DataSet::resolveFields()
{
    // A new generation tells lookup fields in other data sets that their cached target fields are
    // gone.
    generation_ = nextGeneration();
    for (const auto& field : fields_) {
        if (field->kind_ != FieldKind::Lookup)
            continue;
        field->lookupKey_ = findField(field->lookup_.keyField);
        // A lookup field may not be its own key: lookupValueIn would ask for its own value without
        // end.
        if (!field->lookupKey_ || field->lookupKey_ == field.get())
            fail(QStringLiteral("Campo '%1' non trovato").arg(field->lookup_.keyField));
    }
}

void DataSet::clearFields()
{
    fields_.clear();
    fieldsByName_.clear();
    fieldsByFoldedName_.clear();
    // The recent entries point into fields_, which was just emptied.
    recentFields_ = {};
    generation_ = nextGeneration();
}

QList<Field*> DataSet::fields() const
{
    QList<Field*> list;
    list.reserve(fieldCount());
    for (const auto& field : fields_)
        list << field.get();
    return list;
}

Field* DataSet::findField(const QString& name) const
{
    // Entries match the exact name only, so the same field asked for in another casing goes
    // through the hash and takes its own slot.
    for (const RecentField& recent : recentFields_) {
        if (recent.field && recent.name == name)
            return recent.field;
    }
    Field* found = nullptr;
    if (const auto exact = fieldsByName_.find(name); exact != fieldsByName_.end()) {
        found = exact->second;
    } else {
        // The folded map gives the case-insensitive match when no field has the exact name.
        const auto folded = fieldsByFoldedName_.find(name.toCaseFolded());
        found = folded == fieldsByFoldedName_.end() ? nullptr : folded->second;
    }
    // Only hits are cached, in a ring of four slots: with nextRecentField_ at 3 slot 3 is
    // overwritten and the next slot is 0.
    if (found) {
        recentFields_[nextRecentField_] = {name, found};
        nextRecentField_ = (nextRecentField_ + 1) % recentFields_.size();
    }
    return found;
}

Field& DataSet::fieldByName(const QString& name) const
{
    Field* field = findField(name);
    if (!field)
        fail(QStringLiteral("Campo '%1' non trovato").arg(name));
    return *field;
}

// Opening and closing

void DataSet::setUnidirectional(bool unidirectional)
{
    if (isActive())
        fail(QStringLiteral("Operazione non possibile su un insieme di dati aperto"));
    unidirectional_ = unidirectional;
}

void DataSet::checkBidirectional() const
{
    if (unidirectional_)
        fail(QStringLiteral("Operazione non possibile su un insieme di dati letto in una sola direzione"));
}

void DataSet::open()
{
    if (isActive())
        return;
    // A failure raised by beforeOpen leaves the data set closed, as nothing has been read yet.
    if (beforeOpen)
        beforeOpen(*this);
    if (unidirectional_)
        openReading();
    else
        openRows();
    state_ = DataSetState::Browse;
    const bool empty = store_->size() == 0;
    // An empty data set has no current row and is at both ends.
    setCurrent(empty ? -1 : 0, true, empty);
    notify([this] {
        emit dataSetChanged();
        emit stateChanged();
        emit currentRowChanged();
    });
    // afterOpen and afterScroll run even while controls are disabled; only the signals are held
    // back.
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::openRows()
{
    // No known columns on the first reading: their types come from the database.
    FetchedRows fetched = fetchRows(calculatedCount(), nullptr);
    buildFields(fetched.columns);
    try {
        auto store = std::make_shared<RowStore>();
        store->reset(prepareRows(std::move(fetched.rows)), nullptr);
        // Marks the rows as filtered at this store version; refilter reads again once the version
        // moves on.
        filteredVersion_ = store->version();
        attachStore(std::move(store));
    } catch (...) {
        // Fields were built before the store failed; clearing them leaves a closed data set with
        // no fields.
        clearFields();
        throw;
    }
}

std::vector<ColumnDescription> DataSet::beginReading()
{
    // fail never returns, so only subclasses that override it can read unidirectionally.
    fail(QStringLiteral("Questo insieme di dati non sa leggere le righe una alla volta"));
}

bool DataSet::readRow(Row&)
{
    return false;
}

void DataSet::openReading()
{
    // first() tests this count to allow going back to the first row while it is the only one read.
    rowsRead_ = 0;
    try {
        buildFields(beginReading());
        attachStore(std::make_shared<RowStore>());
        readNextRow();
    } catch (...) {
        // The subclass ends its reading before the store is detached and the fields dropped,
        // undoing openReading in reverse.
        endReading();
        if (store_) {
            store_->detach(this);
            store_.reset();
        }
        clearFields();
        throw;
    }
}

bool DataSet::readNextRow()
{
    // The row read is swapped with the stored one, so that both keep their memory.
    while (readRow(readBuffer_)) {
        // The row read holds only the data cells; the calculated cells are added after them.
        readBuffer_.resize(cellCount_);
        // A row the filter refuses is skipped and the next one read, so the method returns only on
        // an accepted row or at the end.
        if (!prepareRow(readBuffer_))
            continue;
        // The store holds at most one row: the first accepted row is inserted, each later one
        // takes its place.
        if (store_->size() == 0)
            store_->insert(0, readBuffer_, this);
        else
            store_->replace(0, readBuffer_, this);
        ++rowsRead_;
        return true;
    }
    return false;
}

void DataSet::shareRowsOf(const DataSet& source)
{
    if (!source.isActive())
        source.fail(QStringLiteral("Operazione non possibile su un insieme di dati chiuso"));
    // A unidirectional source holds only its current row, so it has no rows to share.
    source.checkBidirectional();
    clearFields();
    columns_ = source.columns_;
    for (const auto& field : source.fields_) {
        Field::Spec spec{field->name_, field->type_, field->size_, field->required_, field->kind_, field->lookup_};
        // Each field keeps its source's cell, so both data sets read the shared rows alike; lookup
        // keys are then resolved among this data set's own fields.
        addField(spec, field->cell_);
    }
    cellCount_ = source.cellCount_;
    resolveFields();
    // Both data sets now observe one store: a change through either cursor reaches the other
    // through the observer callbacks.
    attachStore(source.store_);
}

void DataSet::attachStore(std::shared_ptr<RowStore> store)
{
    // Detaching first keeps the old store from calling back once it is no longer this data set's.
    if (store_)
        store_->detach(this);
    store_ = std::move(store);
    store_->attach(this);
}

std::vector<CompactRow> DataSet::prepareRows(std::vector<CompactRow> stored)
{
    // Calculation comes first, so sorting and filtering can use calculated fields.
    if (onCalcFields) {
        for (CompactRow& row : stored)
            calculate(row);
    }
    // Sorting before filtering keeps unfiltered_ and the kept rows in one order, so accepted_
    // lists ascending positions.
    if (!rowOrder_.isEmpty())
        sortRows(stored);
    unfiltered_.clear();
    accepted_.clear();
    if (!hasFilter())
        return stored;
    // Every row read is kept, so refilter can decide again without reading; the rows kept for the
    // store are copies of the accepted ones.
    unfiltered_ = std::move(stored);
    accepted_ = acceptedRows();
    std::vector<CompactRow> kept;
    kept.reserve(accepted_.size());
    for (const int position : accepted_)
        kept.push_back(unfiltered_[position]);
    return kept;
}

void DataSet::sortRows(std::vector<CompactRow>& rows) const
{
    std::vector<int> cells;
    for (const QString& name : rowOrder_) {
        const Field& field = fieldByName(name);
        // A lookup field has no cell (-1), so it cannot be a sort key.
        if (field.cell_ < 0)
            fail(QStringLiteral("Il campo '%1' non può ordinare le righe").arg(name));
        cells.push_back(field.cell_);
    }
    // orderedPositions gives the row positions in their new order; the rows are moved into a new
    // vector along them.
    const std::vector<int> order =
        orderedPositions(static_cast<int>(rows.size()), static_cast<int>(cells.size()),
                         [&rows, &cells](int position, int key) { return rows[position].key(cells[key]); });
    std::vector<CompactRow> sorted;
    sorted.reserve(rows.size());
    for (const int position : order)
        sorted.push_back(std::move(rows[position]));
    rows = std::move(sorted);
}

std::vector<int> DataSet::acceptedRows()
{
    std::vector<int> accepted;
    for (std::size_t position = 0; position < unfiltered_.size(); ++position) {
        if (accepts(nullptr, &unfiltered_[position]))
            accepted.push_back(static_cast<int>(position));
    }
    return accepted;
}

bool DataSet::prepareRow(Row& row)
{
    // Used for each row read one at a time; the stored rows of a normal opening go through
    // prepareRows instead.
    calculate(row);
    return !hasFilter() || accepts(&row, nullptr);
}

bool DataSet::accepts(Row* working, const CompactRow* stored)
{
    // While acceptsRow runs, activeRow reads fields from the given row instead of the current one.
    calculating_ = working;
    filtering_ = stored;
    bool accepted = false;
    try {
        accepted = acceptsRow();
    } catch (...) {
        // Both pointers are reset on failure too, or later reads would go to a row that no longer
        // exists.
        calculating_ = nullptr;
        filtering_ = nullptr;
        throw;
    }
    calculating_ = nullptr;
    filtering_ = nullptr;
    return accepted;
}

void DataSet::close()
{
    if (!isActive())
        return;
    // A pending edit or insert is dropped, not posted.
    editBuffer_.clear();
    modified_ = false;
    filteredForValue_.reset();
    if (unidirectional_) {
        endReading();
        readBuffer_.clear();
    }
    store_->detach(this);
    store_.reset();
    // Fields are rebuilt at the next opening, so declarations changed meanwhile take effect.
    clearFields();
    state_ = DataSetState::Inactive;
    setCurrent(-1, true, true);
    notify([this] {
        emit dataSetChanged();
        emit stateChanged();
    });
}

void DataSet::refresh()
{
    checkBrowseMode();
    checkBidirectional();
    // The columns of the first reading are passed so that values keep their types; replaceRows
    // keeps the cursor on the row with the same key.
    replaceRows(prepareRows(fetchRows(calculatedCount(), &columns_).rows));
}

void DataSet::refilter()
{
    // Nothing to do unless browsing bidirectionally with a filter, or with rows held back by a
    // filter since removed.
    if (state_ != DataSetState::Browse || unidirectional_ || (!hasFilter() && unfiltered_.empty()))
        return;
    // The rows changed since they were filtered (through some cursor on the store), so unfiltered_
    // is stale and the rows are read again.
    if (store_->version() != filteredVersion_) {
        refresh();
        return;
    }
    // The filter was removed: every row read is shown again.
    if (!hasFilter()) {
        const Row key = currentKey();
        accepted_.clear();
        replaceRows(std::exchange(unfiltered_, {}), key);
        return;
    }
    if (unfiltered_.empty()) {
        // Read without a filter: the rows held are every row read, all shown.
        unfiltered_ = store_->rows();
        accepted_.resize(unfiltered_.size());
        std::iota(accepted_.begin(), accepted_.end(), 0);
    }
    // Same accepted positions: the store is left alone and no signal goes out.
    std::vector<int> accepted = acceptedRows();
    if (accepted == accepted_)
        return;
    // The key is taken before store_->take() empties the store, since currentKey reads it.
    const Row key = currentKey();
    std::vector<CompactRow> kept;
    kept.reserve(accepted.size());
    // The rows still accepted move over from the store, as they are; the rows accepted anew
    // share those read.
    std::vector<CompactRow> shown = store_->take();
    std::size_t wasShown = 0;
    // Both lists are ascending, so one walk pairs them. With accepted_ {1, 4, 6} and accepted {4,
    // 5}: 4 is found at wasShown 1 and its shown row moves over; for 5 wasShown stops at 6, so
    // unfiltered_[5] is copied.
    for (const int position : accepted) {
        while (wasShown < accepted_.size() && accepted_[wasShown] < position)
            ++wasShown;
        const bool stays = wasShown < accepted_.size() && accepted_[wasShown] == position;
        kept.push_back(stays ? std::move(shown[wasShown]) : unfiltered_[position]);
    }
    accepted_ = std::move(accepted);
    replaceRows(std::move(kept), key);
}

void DataSet::refilterOnChangesOf(DataSet& master, const QString& fieldName)
{
    // Moving between guests born on the same day leaves the list as it is, without
    // asking the filter about every row again.
    const auto masterChanged = [this, &master, fieldName] {
        // Only a browsing data set with a filter follows its master.
        if (state_ != DataSetState::Browse || !hasFilter())
            return;
        QVariant value;
        // A closed or empty master gives a null value, which is still filtered for.
        if (master.isActive() && !master.isEmpty())
            value = master.fieldByName(fieldName).value();
        // Null matches only null; other values compare as QVariants.
        const bool sameValue = filteredForValue_ && filteredForValue_->isNull() == value.isNull() &&
                               (value.isNull() || *filteredForValue_ == value);
        // A changed store version forces refiltering even for the same value, since the rows
        // themselves changed.
        if (sameValue && store_->version() == filteredVersion_)
            return;
        filteredForValue_ = value;
        refilter();
    };
    // currentRowChanged covers moving, dataSetChanged opening, reading again and the end of a
    // batch, rowChanged edits of a row.
    for (const auto signal : {&DataSet::currentRowChanged, &DataSet::dataSetChanged})
        connect(&master, signal, this, masterChanged);
    connect(&master, &DataSet::rowChanged, this, masterChanged);
}

Row DataSet::currentKey() const
{
    Row key;
    // Without a current row, or with no key cells, the key is empty and replaceRows keeps the
    // cursor's index instead.
    if (current_ >= 0) {
        for (const int cell : keyCells())
            key.push_back(store_->value(current_, cell));
    }
    return key;
}

void DataSet::replaceRows(std::vector<CompactRow> rows)
{
    const Row key = currentKey();
    replaceRows(std::move(rows), key);
}

void DataSet::replaceRows(std::vector<CompactRow> rows, const Row& key)
{
    const std::vector<int> keys = keyCells();
    int position = current_;
    // Looks for the first row whose every key cell equals the wanted key; without a match the
    // previous index is kept.
    if (!key.empty()) {
        std::vector<KeyValue> wanted;
        for (const QVariant& cell : key)
            wanted.push_back(KeyValue::of(cell));
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            bool same = true;
            for (std::size_t k = 0; k < keys.size() && same; ++k)
                same = rows[i].key(keys[k]) == wanted[k];
            if (same) {
                position = i;
                break;
            }
        }
    }
    store_->reset(std::move(rows), this);
    filteredVersion_ = store_->version();
    const int size = store_->size();
    // The index is clamped to the new rows: current row 7 with 5 rows left and no key match gives
    // 4.
    position = size == 0 ? -1 : std::clamp(position, 0, size - 1);
    setCurrent(position, size == 0, size == 0);
    notify([this] {
        emit dataSetChanged();
        emit currentRowChanged();
    });
}

void DataSet::updateStoredCells(int keyCell, const std::vector<int>& cells, const std::vector<QVariant>& keyedValues)
{
    checkBrowseMode();
    checkBidirectional();
    // Each entry is a key followed by one value per cell: with cells {2, 3}, keyedValues {k1, a1,
    // b1, k2, a2, b2} hold two entries of stride 3; an incomplete last entry is ignored.
    const std::size_t stride = cells.size() + 1;
    std::vector<int> positions;
    std::vector<const QVariant*> values;
    // Keys found in no stored row are skipped.
    for (std::size_t entry = 0; entry + stride <= keyedValues.size(); entry += stride) {
        const int position = store_->find(keyCell, KeyValue::of(keyedValues[entry]));
        if (position < 0)
            continue;
        positions.push_back(position);
        values.push_back(&keyedValues[entry + 1]);
    }
    std::size_t next = 0;
    store_->change(
        positions,
        [&](Row& row) {
            // values[next++] pairs the n-th call with the n-th position, so this depends on change
            // visiting the positions in the order given.
            const QVariant* value = values[next++];
            for (const int cell : cells)
                row[cell] = *value++;
            // Calculated cells may depend on the cells just written.
            calculate(row);
        },
        this);
    // One announcement for the lot, as for rows read again: views and the data sets that
    // follow this one catch up once, not once a row.
    if (!positions.empty())
        notify([this] {
            emit dataSetChanged();
            emit currentRowChanged();
        });
}

// Values

RowCells DataSet::activeRow() const
{
    // A stored row being calculated reads its data cells from the stored row and its calculated
    // cells from the working row.
    if (calculating_ && calculatingStored_)
        return RowCells(calculatingStored_, calculating_, static_cast<int>(columns_.size()));
    if (calculating_)
        return calculating_;
    if (filtering_)
        return filtering_;
    // While editing or inserting, fields read and write the edit buffer.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return &editBuffer_;
    return current_ >= 0 ? RowCells(&store_->row(current_)) : RowCells();
}

QVariant DataSet::valueIn(const Field& field, RowCells row) const
{
    // Stored and calculated fields read their cell; a lookup field is computed for the row.
    return field.cell_ >= 0 ? row[field.cell_] : lookupValueIn(field, row);
}

QVariant DataSet::lookupValueIn(const Field& field, RowCells row) const
{
    const Field& keyField = *field.lookupKey_;
    // The key may itself be a lookup field, found the same way through its own target.
    const QVariant key = keyField.cell_ >= 0 ? row[keyField.cell_] : lookupValueIn(keyField, row);
    const DataSet* target = field.lookup_.lookupDataSet.data();
    // A null key, a missing target or a closed one gives a null value.
    if (!key.isValid() || !target || !target->isActive())
        return {};
    // The target's fields were rebuilt since they were cached: they are looked up by name again
    // and the last value found is no longer used.
    if (field.lookupTargetGeneration_ != target->generation_) {
        field.lookupTargetKey_ = &target->fieldByName(field.lookup_.lookupKeyField);
        field.lookupTargetResult_ = &target->fieldByName(field.lookup_.resultField);
        field.lookupTargetGeneration_ = target->generation_;
        field.lookupLastVersion_ = 0;
    }
    // Neighbouring rows often share a key (one nation for many guests): the last value found
    // holds while the lookup rows stay as they were.
    KeyValue searched = KeyValue::of(key);
    const Field& resultField = *field.lookupTargetResult_;
    // The cached value is reused only when the result is a stored cell: a result that is itself a
    // lookup depends on another data set, whose changes do not move this target's version.
    if (field.lookupLastVersion_ == target->store_->version() && searched == field.lookupLastKey_ &&
        resultField.cell_ >= 0)
        return field.lookupLastValue_;
    // The search goes through the target's index when its key field has a cell.
    const int position = target->findStoredKey(*field.lookupTargetKey_, searched);
    field.lookupLastValue_.clear();
    if (position >= 0) {
        const RowCells found = &target->store_->row(position);
        field.lookupLastValue_ = conformed(
            resultField.cell_ < 0 ? target->lookupValueIn(resultField, found) : found[resultField.cell_], field);
    }
    field.lookupLastKey_ = std::move(searched);
    field.lookupLastVersion_ = target->store_->version();
    return field.lookupLastValue_;
}

QVariant DataSet::conformed(const QVariant& value, const Field& field)
{
    // Fast path: text for a text field, within its size when it has one, is returned as it is;
    // anything else goes through conversion.
    if (value.typeId() == QMetaType::QString && valueKindOf(field.type_) == ValueKind::Text &&
        (field.size_ <= 0 || !isSizedText(field.type_) ||
         static_cast<const QString*>(value.constData())->size() <= field.size_))
        return value;
    try {
        return toStoredValue(value, field.type_, field.size_);
    } catch (const sysutils::ConvertError&) {
        return {};
    }
}

int DataSet::findStored(const Field& field, const QVariant& value) const
{
    return findStoredKey(field, KeyValue::of(value));
}

int DataSet::findStoredKey(const Field& field, const KeyValue& key) const
{
    // The store's index serves only stored cells and non-null keys; other searches compare every
    // row's value.
    if (field.cell_ >= 0 && key.kind != KeyValue::Kind::Null)
        return store_->find(field.cell_, key);
    for (int i = 0; i < store_->size(); ++i) {
        if (KeyValue::of(valueIn(field, &store_->row(i))) == key)
            return i;
    }
    return -1;
}

int DataSet::shownRowOf(const Field& field, const KeyValue& key) const
{
    if (!isActive())
        return -1;
    // While browsing the rows shown are the stored ones, found through their index.
    if (state_ == DataSetState::Browse && !unidirectional_)
        return findStoredKey(field, key);
    // While editing or inserting, or reading one row at a time, the shown rows include the edit
    // buffer, so they are searched one by one.
    for (int row = 0; row < shownRowCount(); ++row) {
        if (KeyValue::of(shownValue(row, field)) == key)
            return row;
    }
    return -1;
}

QVariant DataSet::lookup(const QString& keyField, const QVariant& keyValue, const QString& resultField) const
{
    checkActive();
    const Field& key = fieldByName(keyField);
    const Field& result = fieldByName(resultField);
    QVariant converted;
    try {
        // A key that does not convert to the key field's type matches no row, giving null.
        converted = toStoredValue(keyValue, key.type_, 0);
    } catch (const sysutils::ConvertError&) {
        return {};
    }
    const int position = findStored(key, converted);
    return position < 0 ? QVariant() : valueIn(result, &store_->row(position));
}

void DataSet::calculate(Row& row)
{
    if (!onCalcFields)
        return;
    // Calculated cells start null on each calculation, so a value the handler does not set does
    // not survive from before.
    for (const auto& field : fields_) {
        if (field->kind_ == FieldKind::Calculated)
            row[field->cell_] = QVariant();
    }
    // The previous row is restored afterwards, also on failure, so a calculation started during
    // another returns to the row it interrupted.
    Row* const previous = calculating_;
    calculating_ = &row;
    try {
        onCalcFields(*this);
    } catch (...) {
        calculating_ = previous;
        throw;
    }
    calculating_ = previous;
}

void DataSet::calculate(CompactRow& row)
{
    if (!onCalcFields)
        return;
    // A full-width working row, of which only the cells from the column count on are read back.
    calculatedCells_.resize(std::size_t(cellCount_));
    calculatingStored_ = &row;
    try {
        calculate(calculatedCells_);
    } catch (...) {
        calculatingStored_ = nullptr;
        throw;
    }
    calculatingStored_ = nullptr;
    // The calculated cells are packed with the stored row's data cells into a new row.
    row = row.withCells(static_cast<int>(columns_.size()), calculatedCells_);
}

// Rows as shown

int DataSet::shownRowCount() const
{
    if (!isActive())
        return 0;
    // A row being inserted is shown but not yet stored, so it counts once more.
    return store_->size() + (state_ == DataSetState::Insert ? 1 : 0);
}

int DataSet::shownIndexOf(int position) const
{
    // A store position becomes a shown index: with insertPosition_ 2, position 1 stays 1 and
    // position 2 becomes 3.
    return position + (state_ == DataSetState::Insert && position >= insertPosition_ ? 1 : 0);
}

RowCells DataSet::shownRowCells(int row) const
{
    if (row < 0 || row >= shownRowCount())
        return {};
    // The reverse mapping: the insert row is the edit buffer, and rows after it are read one store
    // position lower.
    if (state_ == DataSetState::Insert) {
        if (row == insertPosition_)
            return &editBuffer_;
        if (row > insertPosition_)
            --row;
    }
    // The row being edited shows its edited values.
    if (state_ == DataSetState::Edit && row == current_)
        return &editBuffer_;
    return &store_->row(row);
}

QVariant DataSet::shownValue(int row, const Field& field) const
{
    const RowCells cells = shownRowCells(row);
    return cells ? valueIn(field, cells) : QVariant();
}

// Cursor

void DataSet::checkActive() const
{
    if (!isActive())
        fail(QStringLiteral("Operazione non possibile su un insieme di dati chiuso"));
}

void DataSet::setCurrent(int position, bool bof, bool eof)
{
    current_ = position;
    bof_ = bof;
    eof_ = eof;
}

void DataSet::scrolled()
{
    // The signal waits for the end of a batch, but afterScroll runs anyway.
    notify([this] { emit currentRowChanged(); });
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::first()
{
    checkBrowseMode();
    // A unidirectional data set may go back to the first row only while it has read at most one
    // row.
    if (rowsRead_ > 1)
        checkBidirectional();
    const int previous = current_;
    const bool empty = store_->size() == 0;
    setCurrent(empty ? -1 : 0, true, empty);
    if (current_ != previous)
        scrolled();
}

void DataSet::last()
{
    checkBrowseMode();
    checkBidirectional();
    const int previous = current_;
    const bool empty = store_->size() == 0;
    // On an empty store this gives -1 with both bof and eof set.
    setCurrent(store_->size() - 1, empty, true);
    if (current_ != previous)
        scrolled();
}

void DataSet::next()
{
    checkBrowseMode();
    if (unidirectional_) {
        // Once at the end, a unidirectional data set reads no further; a row read replaces the
        // current one, which stays at position 0.
        if (!eof_ && readNextRow())
            scrolled();
        else
            eof_ = true;
        return;
    }
    // At the last row eof is set without moving or signalling.
    if (current_ + 1 >= store_->size()) {
        eof_ = true;
        return;
    }
    setCurrent(current_ + 1, false, false);
    scrolled();
}

void DataSet::prior()
{
    checkBrowseMode();
    checkBidirectional();
    // At the first row bof is set without moving or signalling.
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    setCurrent(current_ - 1, false, false);
    scrolled();
}

void DataSet::moveTo(int row)
{
    checkBrowseMode();
    checkBidirectional();
    // Only stored rows can be jumped to; a row being inserted is not one of them.
    if (row < 0 || row >= store_->size())
        fail(QStringLiteral("La riga %1 non esiste").arg(row));
    const int previous = current_;
    setCurrent(row, false, false);
    if (current_ != previous)
        scrolled();
}

int DataSet::recordCount() const
{
    checkActive();
    checkBidirectional();
    return store_->size();
}

bool DataSet::isEmpty() const
{
    // A store with no rows still holds a current row while one is being inserted.
    return !isActive() || (store_->size() == 0 && state_ != DataSetState::Insert);
}

int DataSet::recNo() const
{
    // While inserting, the position is that of the new row among the shown rows.
    return state_ == DataSetState::Insert ? insertPosition_ : current_;
}

bool DataSet::locate(const QString& fieldName, const QVariant& value)
{
    checkBrowseMode();
    checkBidirectional();
    const Field& field = fieldByName(fieldName);
    QVariant converted;
    try {
        // A value that does not convert to the field's type finds no row and the cursor stays.
        converted = toStoredValue(value, field.type_, 0);
    } catch (const sysutils::ConvertError&) {
        return false;
    }
    const int position = findStored(field, converted);
    if (position < 0)
        return false;
    const int previous = current_;
    setCurrent(position, false, false);
    if (current_ != previous)
        scrolled();
    return true;
}

// Batch mode

void DataSet::disableControls()
{
    // Calls nest: each disable needs its own enable.
    ++controlsDisabled_;
}

void DataSet::enableControls()
{
    // An enable without a matching disable is ignored; only the last one emits, directly, since
    // notify would still be holding back.
    if (controlsDisabled_ == 0 || --controlsDisabled_ > 0)
        return;
    emit dataSetChanged();
    emit stateChanged();
    emit currentRowChanged();
}

// Changes through another cursor on the same rows

void DataSet::storeRowAboutToBeInserted(int position)
{
    // The new row goes before a row being inserted at the same position.
    const bool beforePending = state_ == DataSetState::Insert && insertPosition_ >= position;
    // With insertPosition_ 2, a store row inserted at 2 is announced at shown row 2, and the
    // pending row moves to 3 in storeRowInserted.
    announcedRow_ = beforePending ? position : shownIndexOf(position);
    notify([this] { emit rowAboutToBeInserted(announcedRow_); });
}

void DataSet::storeRowInserted(int position)
{
    // The pending insert and the cursor shift with the rows after the new one, so they stay on the
    // same rows.
    if (state_ == DataSetState::Insert && insertPosition_ >= position)
        ++insertPosition_;
    // Into an empty store the new row becomes the current one.
    const bool wasEmpty = current_ < 0;
    if (wasEmpty)
        setCurrent(0, false, false);
    else if (current_ >= position)
        ++current_;
    notify([this, wasEmpty] {
        emit rowInserted(announcedRow_);
        if (wasEmpty)
            emit currentRowChanged();
    });
}

void DataSet::storeRowAboutToBeRemoved(int position)
{
    announcedRow_ = shownIndexOf(position);
    notify([this] { emit rowAboutToBeRemoved(announcedRow_); });
}

void DataSet::storeRowRemoved(int position)
{
    // The row being edited was removed: its edit is abandoned.
    if (state_ == DataSetState::Edit && current_ == position) {
        editBuffer_.clear();
        modified_ = false;
        state_ = DataSetState::Browse;
        notify([this] { emit stateChanged(); });
    }
    if (state_ == DataSetState::Insert && insertPosition_ > position)
        --insertPosition_;
    // The store already holds one row less: removing the last of 4 rows while on it leaves the
    // cursor on row 2, the new last.
    const bool currentGone = current_ == position;
    const int size = store_->size();
    if (current_ > position)
        --current_;
    else if (currentGone)
        setCurrent(size == 0 ? -1 : std::min(position, size - 1), size == 0, size == 0);
    notify([this, currentGone] {
        emit rowRemoved(announcedRow_);
        if (currentGone)
            emit currentRowChanged();
    });
}

void DataSet::storeRowChanged(int position)
{
    // The shown index is worked out when the signal goes out, with the insert position of that
    // moment.
    notify([this, position] { emit rowChanged(shownIndexOf(position)); });
}

void DataSet::storeReset()
{
    editBuffer_.clear();
    modified_ = false;
    // A closed data set stays closed; an open one returns to browsing.
    if (state_ != DataSetState::Inactive)
        state_ = DataSetState::Browse;
    const int size = store_->size();
    // The cursor keeps its index within the new rows, clamped; an empty store leaves it on no row
    // at both ends.
    setCurrent(size == 0 ? -1 : std::clamp(current_, 0, size - 1), size == 0, size == 0);
    notify([this] {
        emit dataSetChanged();
        emit stateChanged();
        emit currentRowChanged();
    });
}

} // namespace db
