#pragma once

#include "db/DataSet.h"
#include "widgets/DataSource.h"
#include "widgets/GridColumn.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>

namespace db {
class DataSetModel;
} // namespace db

namespace widgets {

class GridColumnsModel;
class GridFooter;
class GridHeader;
class GridProxyModel;
class GridView;
class RowIndicator;

// A read-only grid of a data source's rows, with a row indicator, the columns the window
// declares (in that order; every other field stays hidden, and a declared field the data set
// lacks shows as an empty column), an optional filter row, footer
// summaries and a text shown when there are no rows. The grid and the data source share the
// current row. Promote a QWidget to it in Designer, then:
//
//     ui->grGuestDefaultView->setDataSource(dscOspite);
//     ui->grGuestDefaultView->addColumn("grGuestColCognome", "Cognome", "Cognome");
//     ui->grGuestDefaultView->addColumn("grGuestColAnno", "Anno", "Anno").setFilterable(false);
//     ui->grGuestDefaultView->setFilterRow("Fai clic qui per applicare un filtro");
//     ui->grGuestDefaultView->setEmptyText("< Nessun elemento da visualizzare >");
//     ui->grGuestDefaultView->setGridMode(true);
//
// In grid mode the grid reads only the rows it shows, in the data set's order, and the
// filter row filters the data set itself; the first sort by a column header ends grid mode
// for good, and the grid then reads, sorts and filters every row itself.
//
// An editable grid lets the row being edited or inserted (by a command, never by typing)
// take changes in its cells: text by typing, check boxes by a click or the space bar, list
// columns by choosing; Delete empties a cell. A value the field refuses shows the data
// layer's message; the row's post first writes a cell still being typed.
class DataGrid : public QWidget {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSource(DataSource& source);
    GridColumn& addColumn(const QString& name, const QString& fieldName, const QString& caption);
    // Runs declare, which adds and sets up columns, and lays the columns out once at its end
    // rather than after each change: the same grid, built without measuring every caption
    // at every step.
    void declareColumns(const std::function<void()>& declare);
    GridColumn* column(const QString& name) const;
    // Captions wrapped on up to this many lines.
    void setCaptionLines(int lines);
    void setFilterRow(const QString& prompt);
    void setEmptyText(const QString& text);
    void setGridMode(bool gridMode);
    bool isGridMode() const { return gridMode_; }
    void setEditable(bool editable);

    // The filter of a column, as if typed into its cell of the filter row.
    void setColumnFilter(const QString& columnName, const QString& text);
    // What the footer shows under a column.
    QString footerText(const QString& columnName) const;

    GridView* view() const { return view_; }
    GridHeader* header() const { return header_; }
    RowIndicator* rowIndicator() const { return indicator_; }
    // The data set's row shown at a row of the view, -1 for none.
    int dataSetRow(int viewRow) const;

signals:
    // A double click on a row, which is then the current row.
    void rowDoubleClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataSet* dataSet() const;
    int sectionOf(const GridColumn& column) const;
    void modelReset();
    void applyColumns();
    void applyFilters();
    void filterDataSet(const QHash<QString, QString>& filters);
    void leaveGridMode();
    void viewRowChosen(const QModelIndex& current);
    void showCurrentRow();
    void updateFooter();
    // Lets the row being edited take changes, and no other.
    void updateEditableRow();
    bool writeCell(int section, const QVariant& value);
    // Before a post: the value of a cell editor still open goes into the row.
    void writeCellEditor();

    QPointer<DataSource> source_;
    db::DataSetModel* model_ = nullptr;
    GridColumnsModel* columnsModel_;
    GridProxyModel* proxy_;
    GridView* view_;
    GridHeader* header_;
    RowIndicator* indicator_;
    GridFooter* footer_;
    QList<GridColumn*> columns_;
    // Above zero while declareColumns runs: the columns are laid out when it ends.
    int columnsHeld_ = 0;
    bool gridMode_ = false;
    bool editable_ = false;
    // Set while a post writes the open cell editor: a refusal is kept here to stop the post.
    bool keepRefusal_ = false;
    std::exception_ptr refusal_;
    bool showingCurrentRow_ = false;
    bool rowsVanishing_ = false;
    bool footerPending_ = false;
    // The data set's own row filter while the grid filters it in grid mode.
    bool dataSetFiltered_ = false;
    std::function<bool(db::DataSet&)> ownFilter_;
};

} // namespace widgets
