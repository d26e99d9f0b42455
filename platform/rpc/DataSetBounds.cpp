#include "rpc/DataSetBounds.h"

#include "rpc/DataSet.h"

namespace rpc {

namespace {

// Room for small texts, and cells per byte of text: even a row that names one short value
// of a table of many fields stays within it.
constexpr qsizetype baseCells = 1 << 16;
constexpr qsizetype cellsPerByte = 4;

qsizetype cellsOf(const DataSet& dataSet)
{
    return qsizetype(dataSet.rowCount()) * dataSet.fieldCount();
}

} // namespace

DataSetBounds::DataSetBounds(qsizetype textSize)
    : budget_(baseCells + cellsPerByte * textSize)
{
}

QString DataSetBounds::excess(const DataSet& dataSet) const
{
    if (dataSet.fieldCount() > maxFields)
        return QStringLiteral("Data set of more than %1 fields.").arg(maxFields);
    if (cellsOf(dataSet) > budget_)
        return QStringLiteral("Data set of %1 rows and %2 fields too large for the text that holds it.")
            .arg(dataSet.rowCount())
            .arg(dataSet.fieldCount());
    return QString();
}

void DataSetBounds::spend(const DataSet& dataSet)
{
    budget_ -= cellsOf(dataSet);
}

} // namespace rpc
