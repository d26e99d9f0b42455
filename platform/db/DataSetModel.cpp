/*
 * Shows a DataSet as a flat Qt table model. Row and column counts are cached from the data set and
 * kept in step by its signals, while each cell is read from the data set when a view asks. Insert
 * and remove notices arrive as pairs, about-to-be then done, which become Qt's begin and end
 * calls, so rows_ changes only between them. A wholesale change or the data set's destruction
 * resets the model. The current row passes both ways: data set moves are re-emitted, and
 * setCurrentRow moves the data set.
 */
#include "db/DataSetModel.h"

#include "db/DataSet.h"
#include "db/ValueConversion.h"

namespace db {

namespace {

// Makes values compare by number: dates become their day count, booleans become 0 or 1, and nulls
// become an invalid QVariant.
QVariant sortValue(const QVariant& value)
{
    if (isNullValue(value))
        return {};
    if (value.typeId() == qMetaTypeId<sysutils::DateTime>())
        return value.value<sysutils::DateTime>().days();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    return value;
}

bool isNumeric(FieldType type)
{
    // Chooses right alignment for integer and floating kinds only.
    switch (valueKindOf(type)) {
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

DataSetModel::DataSetModel(DataSet& dataSet, QObject* parent)
    : QAbstractTableModel(parent)
    , dataSet_(&dataSet)
{
    connect(&dataSet, &DataSet::dataSetChanged, this, &DataSetModel::reset);
    connect(&dataSet, &DataSet::rowAboutToBeInserted, this, &DataSetModel::rowAboutToBeInserted);
    connect(&dataSet, &DataSet::rowInserted, this, &DataSetModel::rowInserted);
    connect(&dataSet, &DataSet::rowAboutToBeRemoved, this, &DataSetModel::rowAboutToBeRemoved);
    connect(&dataSet, &DataSet::rowRemoved, this, &DataSetModel::rowRemoved);
    connect(&dataSet, &DataSet::rowChanged, this, &DataSetModel::rowChanged);
    connect(&dataSet, &DataSet::currentRowChanged, this, [this] { emit currentRowChanged(currentRow()); });
    connect(&dataSet, &QObject::destroyed, this, &DataSetModel::reset);
    reset();
}

void DataSetModel::reset()
{
    beginResetModel();
    // With no data set, or a closed one, the table has 0 rows and 0 columns.
    const bool active = dataSet_ && dataSet_->isActive();
    rows_ = active ? dataSet_->shownRowCount() : 0;
    columns_ = active ? dataSet_->fieldCount() : 0;
    endResetModel();
}

void DataSetModel::rowAboutToBeInserted(int row)
{
    beginInsertRows(QModelIndex(), row, row);
}

void DataSetModel::rowInserted()
{
    // rows_ grows only between begin and end, as the model contract requires; the position came
    // with rowAboutToBeInserted.
    ++rows_;
    endInsertRows();
}

void DataSetModel::rowAboutToBeRemoved(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
}

void DataSetModel::rowRemoved()
{
    --rows_;
    endRemoveRows();
}

void DataSetModel::rowChanged(int row)
{
    // Out-of-range rows, such as -1 for no current row, are ignored; a valid row repaints all of
    // its columns.
    if (row >= 0 && row < rows_ && columns_ > 0)
        emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    // IndexIsValid also rejects indexes of other models and ones out of range.
    if (!dataSet_ || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Field& field = dataSet_->field(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return storedToText(dataSet_->shownValue(index.row(), field), field.type());
    case SortRole:
        return sortValue(dataSet_->shownValue(index.row(), field));
    case Qt::TextAlignmentRole:
        if (isNumeric(field.type()))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && dataSet_ && section >= 0 && section < columns_)
        return dataSet_->field(section).name();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but are never editable in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

int DataSetModel::currentRow() const
{
    return dataSet_ && dataSet_->isActive() ? dataSet_->recNo() : -1;
}

void DataSetModel::setCurrentRow(int row)
{
    // Asking for the row that is already current does nothing, so echoing currentRowChanged back
    // does not move the data set again.
    if (dataSet_ && row != currentRow())
        dataSet_->moveTo(row);
}

} // namespace db
