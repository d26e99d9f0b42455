#include "db/MemTableCopy.h"

#include "db/MemTable.h"
#include "db/RowOrder.h"

namespace db {

// Orders the source's shown rows by the index fields, redefines and reopens the target with one
// field per source field, then appends each row's shown values in that order. Controls stay
// disabled while the rows are added.
void copyToMemTable(const DataSet& source, MemTable& target, const QStringList& indexFields)
{
    std::vector<const Field*> order;
    for (const QString& name : indexFields)
        order.push_back(&source.fieldByName(name));
    // Rows with equal keys keep their position in the source, and an empty list of index fields
    // keeps the source's order.
    const std::vector<int> rows =
        orderedPositions(source.shownRowCount(), static_cast<int>(order.size()), [&source, &order](int row, int key) {
            return KeyValue::of(source.shownValue(row, *order[key]));
        });

    const QList<Field*> fields = source.fields();
    target.close();
    target.clearFieldDefs();
    for (const Field* field : fields)
        target.addFieldDef(field->name(), field->type() == FieldType::ftAutoInc ? FieldType::ftInteger : field->type(),
                           field->size());
    target.open();
    target.disableControls();
    try {
        for (int row : rows) {
            target.append();
            for (int index = 0; index < fields.size(); ++index)
                target.field(index).setValue(source.shownValue(row, *fields[index]));
            target.post();
        }
    } catch (...) {
        target.enableControls();
        target.close();
        throw;
    }
    target.enableControls();
    target.first();
}

} // namespace db
