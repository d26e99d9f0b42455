#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace db {

class DataSet;

// A read-only table model of a data set for grids: one column per field with the field's
// name as header, one row per shown row (a row being inserted included), values as the
// fields' text (dates as the process-wide short date, times with its time separator).
// It follows the data set's changes and current row; a sorting proxy over it reorders only
// the view, never the data set.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Values that sort rightly: numbers, day counts for dates, texts.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit DataSetModel(DataSet& dataSet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The data set's current row, -1 without one.
    int currentRow() const;
    // Moves the data set to a row, as a click on a grid row does.
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    void reset();
    void rowAboutToBeInserted(int row);
    void rowInserted();
    void rowAboutToBeRemoved(int row);
    void rowRemoved();
    void rowChanged(int row);

    QPointer<DataSet> dataSet_;
    int rows_ = 0;
    int columns_ = 0;
};

} // namespace db
