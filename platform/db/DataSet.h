#pragma once

#include "db/Field.h"
#include "db/RowCells.h"
#include "db/RowStore.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db {

enum class DataSetState { Inactive, Browse, Edit, Insert };

using DataSetEvent = std::function<void(DataSet&)>;

// A column of the rows that a data set reads.
struct ColumnDescription {
    QString name;
    FieldType type = FieldType::ftUnknown;
    int size = 0;
    bool required = false;
};

// Rows held in memory once opened, a cursor over them with browse, edit and insert states,
// fields of three kinds and optional events. An exception from a before-event (or from
// writing to the database) aborts the operation and leaves the state as it was.
//
// Field order: the declared data fields, calculated and lookup fields in declaration order;
// without declared data fields, every column read, then the calculated and lookup fields.
// Names are matched without regard to case.
//
// Views follow the rows as shown: the stored rows plus, in insert state, the new row at
// its position (recNo()).
class DataSet : public QObject, private RowStoreObserver {
    Q_OBJECT

public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // Declarations, made while the data set is closed.
    void addDataField(const QString& name);
    void addCalculatedField(const QString& name, FieldType type, int size = 0);
    void addLookupField(const QString& name, FieldType type, int size, const LookupDefinition& lookup);
    // Runs after a value is written to the field (by code or by the user), once calculated
    // and lookup fields are up to date. Kept across closing and opening.
    void setFieldChangeHandler(const QString& fieldName, FieldChangeHandler handler);

    // A unidirectional data set reads its rows one at a time as the cursor moves on and
    // holds only the current one: one pass over many rows. It cannot go back, jump, count
    // its rows, read them again or change them. Set while closed.
    void setUnidirectional(bool unidirectional);
    bool isUnidirectional() const { return unidirectional_; }

    // The rows read are put in the order of these fields' values (calculated fields too),
    // rows of equal values in the order read: cheaper than having the database sort whole
    // rows by an expression no index serves. Applies from the next reading.
    void setRowOrder(const QStringList& fieldNames) { rowOrder_ = fieldNames; }
    const QStringList& rowOrder() const { return rowOrder_; }

    void open();
    // Discards a pending edit or insert.
    void close();
    bool isActive() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }
    // Reads the rows again and stays on the row with the same key when there is one.
    void refresh();
    // Decides again which of the rows last read belong to the data set, without reading them
    // again (they are read again when they changed since), also after the filter was set or
    // removed. Only while browsing.
    void refilter();
    // The filter reads the named field of the master's current row: the rows are filtered
    // again whenever the master moves or changes and that value is not the one last filtered
    // for, as the master tells its views (so not while its controls are disabled, as when
    // code walks its rows).
    void refilterOnChangesOf(DataSet& master, const QString& fieldName);

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) const { return *fields_[index]; }
    QList<Field*> fields() const;
    Field* findField(const QString& name) const;
    // As findField; raises "Campo 'X' non trovato".
    Field& fieldByName(const QString& name) const;

    // Moving posts a modified edit or insert first (and cancels an unmodified one).
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int row);
    bool isBof() const { return bof_; }
    bool isEof() const { return eof_; }
    // Stored rows; a row being inserted counts once posted.
    int recordCount() const;
    // No current row (a row being inserted is one).
    bool isEmpty() const;
    // Position of the current row, -1 without one.
    int recNo() const;
    // Moves to the first row whose field equals the value (text without regard to case).
    bool locate(const QString& fieldName, const QVariant& value);
    // The first row shown whose field holds the key, or -1, without moving.
    int shownRowOf(const Field& field, const KeyValue& key) const;
    // The result field of the first row whose key field equals the key, without moving.
    QVariant lookup(const QString& keyField, const QVariant& keyValue, const QString& resultField) const;

    void append();
    void insert();
    // Edit on an empty data set appends instead.
    void edit();
    void post();
    // A row being inserted disappears.
    void cancel();
    void deleteRow();
    bool isModified() const { return modified_; }

    // Batch mode for views: while disabled no change signal goes out; enabling again
    // announces one whole change.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    int shownRowCount() const;
    QVariant shownValue(int row, const Field& field) const;

    DataSetEvent beforeOpen;
    DataSetEvent afterOpen;
    DataSetEvent beforePost;
    DataSetEvent afterPost;
    DataSetEvent beforeDelete;
    DataSetEvent afterDelete;
    DataSetEvent afterInsert;
    // Runs as a row is appended or inserted, in insert state; writes made here do not count
    // as modifications.
    DataSetEvent onNewRecord;
    DataSetEvent afterScroll;
    // Sets the calculated fields of the row being calculated: each row read and the
    // current row after every change of a stored field.
    DataSetEvent onCalcFields;

signals:
    void currentRowChanged();
    void stateChanged();
    void rowChanged(int row);
    // A row is about to appear at (or vanish from) its position, and then has.
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    // Everything may have changed: opened, closed, read again or batch ended.
    void dataSetChanged();
    // The row being edited is about to be posted (or, unmodified, cancelled): bound controls
    // write the values the user is still typing. A failure raised here stops the post.
    void updateRecord();

protected:
    struct FetchedRows {
        std::vector<ColumnDescription> columns;
        std::vector<CompactRow> rows;
    };
    // The rows to hold, each with extraCells more cells, null. On a refresh the columns
    // of the first reading are given, so that values take the same types.
    virtual FetchedRows fetchRows(int extraCells, const std::vector<ColumnDescription>* knownColumns) = 0;
    // Whether the row being read belongs to the data set; it is active while asked.
    virtual bool acceptsRow() { return true; }
    // Whether acceptsRow may refuse rows.
    virtual bool hasFilter() const { return false; }
    virtual bool canModify() const { return true; }
    // Database write-back; writeInsert may fill in keys that the database assigned.
    virtual void writeInsert(Row& row);
    virtual void writeUpdate(const Row& before, const Row& after);
    virtual void writeDelete(const Row& row);
    // Cells of the key that identifies a row across a refresh.
    virtual std::vector<int> keyCells() const { return {}; }
    // Opens on rows read by fetchRows; a clone opens on the rows of its source instead.
    virtual void openRows();
    // Reading one row at a time, for a unidirectional data set: the columns first, then each
    // row's data cells in turn (false after the last), and the end of the reading at closing.
    virtual std::vector<ColumnDescription> beginReading();
    virtual bool readRow(Row& row);
    virtual void endReading() {}

    // The stored rows, sharing their cells.
    const std::vector<CompactRow>& storedRows() const { return store_->rows(); }
    // Whether a column read will be a field: every column when no data field is declared,
    // else only the declared ones. The others need not be read.
    bool showsColumn(const QString& name) const;
    // Values read again for some stored rows after a change made straight in the database:
    // for each row a key and then the new values of the cells, in that order; the row whose
    // keyCell holds the key takes them and is calculated again; views hear of the change
    // once, other cursors of each row. A pending edit or insert is posted first.
    void updateStoredCells(int keyCell, const std::vector<int>& cells, const std::vector<QVariant>& keyedValues);
    // For clones: open on the rows and the field layout of an open data set.
    void shareRowsOf(const DataSet& source);
    [[noreturn]] void fail(const QString& message) const;

private:
    friend class Field;

    // RowStoreObserver: changes made through another cursor on the same rows.
    void storeRowAboutToBeInserted(int position) override;
    void storeRowInserted(int position) override;
    void storeRowAboutToBeRemoved(int position) override;
    void storeRowRemoved(int position) override;
    void storeRowChanged(int position) override;
    void storeReset() override;

    void buildFields(const std::vector<ColumnDescription>& columns);
    void addField(const Field::Spec& spec, int cell);
    void resolveFields();
    std::vector<CompactRow> prepareRows(std::vector<CompactRow> rows);
    void sortRows(std::vector<CompactRow>& rows) const;
    // The positions among the rows read of those the filter accepts.
    std::vector<int> acceptedRows();
    // Takes the rows as the data set's own, staying on the row with the same key.
    void replaceRows(std::vector<CompactRow> rows);
    // The same, staying on the row with the key given (that of the current row, taken before).
    void replaceRows(std::vector<CompactRow> rows, const Row& key);
    // The key cells of the current row; empty without one.
    Row currentKey() const;
    // Calculates the row and asks whether it belongs to the data set.
    bool prepareRow(Row& row);
    // Whether the filter takes the calculated row: one being worked on or a stored one.
    bool accepts(Row* working, const CompactRow* stored);
    void openReading();
    // Makes the next row read the only stored row; false at the end.
    bool readNextRow();
    void checkBidirectional() const;
    void attachStore(std::shared_ptr<RowStore> store);
    void clearFields();
    int calculatedCount() const;

    RowCells activeRow() const;
    RowCells shownRowCells(int row) const;
    int shownIndexOf(int position) const;
    QVariant valueIn(const Field& field, RowCells row) const;
    QVariant lookupValueIn(const Field& field, RowCells row) const;
    // A looked-up value in the type of the lookup field; null when it does not convert.
    static QVariant conformed(const QVariant& value, const Field& field);
    int findStored(const Field& field, const QVariant& value) const;
    int findStoredKey(const Field& field, const KeyValue& key) const;
    void writeField(Field& field, const QVariant& value);
    void calculate(Row& row);
    // Calculates a stored row that no one else holds yet: its calculated cells are worked on
    // apart, then packed with it.
    void calculate(CompactRow& row);

    void checkActive() const;
    void checkBrowseMode();
    void checkCanModify() const;
    void checkRequired() const;
    void startInsert(bool atEnd);
    void discardInsert();
    void setState(DataSetState state);
    void setCurrent(int position, bool bof, bool eof);
    void scrolled();
    template <typename Signal> void notify(Signal signal)
    {
        if (!controlsDisabled())
            signal();
    }

    std::vector<Field::Spec> declarations_;
    QHash<QString, FieldChangeHandler> changeHandlers_;
    std::vector<std::unique_ptr<Field>> fields_;
    // Calculation and filter events look fields up for every row: a quick hash.
    struct NameHash {
        // qHash reads the characters in place; utf16() would copy a literal's to end it in a null.
        std::size_t operator()(const QString& name) const { return qHash(name); }
    };
    std::unordered_map<QString, Field*, NameHash> fieldsByName_;
    std::unordered_map<QString, Field*, NameHash> fieldsByFoldedName_;
    // The last names found, looked at before the hash: handlers ask for the same few names
    // row after row.
    struct RecentField {
        QString name;
        Field* field = nullptr;
    };
    mutable std::array<RecentField, 4> recentFields_;
    mutable std::size_t nextRecentField_ = 0;
    std::vector<ColumnDescription> columns_;
    int cellCount_ = 0;
    // Changes whenever the fields are made anew, for lookups that cache them.
    quint64 generation_ = 0;

    std::shared_ptr<RowStore> store_;
    // With a filter: every row read, those accepted, and the store's version when they were
    // taken, which tells whether the rows changed since.
    std::vector<CompactRow> unfiltered_;
    std::vector<int> accepted_;
    quint64 filteredVersion_ = 0;
    // The master's value the rows were last filtered for; empty before the first filtering.
    std::optional<QVariant> filteredForValue_;
    DataSetState state_ = DataSetState::Inactive;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    Row editBuffer_;
    int insertPosition_ = -1;
    bool modified_ = false;
    // The row being calculated or filtered, read and written in place of the current row.
    Row* calculating_ = nullptr;
    // The stored row being calculated, whose calculated cells calculating_ holds.
    const CompactRow* calculatingStored_ = nullptr;
    Row calculatedCells_;
    // The stored row being filtered, read in place of the current row.
    const CompactRow* filtering_ = nullptr;
    int controlsDisabled_ = 0;
    bool unidirectional_ = false;
    QStringList rowOrder_;
    // Rows read so far by a unidirectional data set, and room for the next one.
    int rowsRead_ = 0;
    Row readBuffer_;
    // The shown position of a row that another cursor is adding or removing.
    int announcedRow_ = -1;
};

} // namespace db
