#pragma once

#include "db/DataSet.h"

namespace db {

// Rows kept in memory only, on field definitions given at run time. Closing drops the rows.
class MemTable : public DataSet {
    Q_OBJECT

public:
    explicit MemTable(QObject* parent = nullptr);

    // Definitions, changed while the table is closed; the fields follow them at opening.
    void addFieldDef(const QString& name, FieldType type, int size = 0, bool required = false);
    void clearFieldDefs();
    const std::vector<ColumnDescription>& fieldDefs() const { return definitions_; }

protected:
    FetchedRows fetchRows(int extraCells, const std::vector<ColumnDescription>* knownColumns) override;

private:
    std::vector<ColumnDescription> definitions_;
};

} // namespace db
