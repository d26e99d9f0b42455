#include "db/MemTableCopy.h"

#include "db/MemTable.h"
#include "db/ValueConversion.h"

#include <algorithm>
#include <numeric>

namespace db {

namespace {

int compareValues(const QVariant& left, const QVariant& right)
{
    const bool leftNull = isNullValue(left);
    const bool rightNull = isNullValue(right);
    if (leftNull || rightNull)
        return int(rightNull) - int(leftNull);
    const int dateType = qMetaTypeId<sysutils::DateTime>();
    if (left.typeId() == dateType && right.typeId() == dateType) {
        const double leftDays = left.value<sysutils::DateTime>().days();
        const double rightDays = right.value<sysutils::DateTime>().days();
        return leftDays < rightDays ? -1 : (leftDays > rightDays ? 1 : 0);
    }
    if (left.typeId() == QMetaType::QString || right.typeId() == QMetaType::QString)
        return QString::compare(left.toString(), right.toString(), Qt::CaseInsensitive);
    const double leftNumber = left.toDouble();
    const double rightNumber = right.toDouble();
    return leftNumber < rightNumber ? -1 : (leftNumber > rightNumber ? 1 : 0);
}

} // namespace

void copyToMemTable(const DataSet& source, MemTable& target, const QStringList& indexFields)
{
    std::vector<const Field*> order;
    for (const QString& name : indexFields)
        order.push_back(&source.fieldByName(name));
    std::vector<int> rows(source.shownRowCount());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&source, &order](int left, int right) {
        for (const Field* field : order) {
            const int compared = compareValues(source.shownValue(left, *field), source.shownValue(right, *field));
            if (compared != 0)
                return compared < 0;
        }
        return false;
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
