/*
 * Shows a DataSource's data set through a chain of models: a DataSetModel over the rows, a
 * GridColumnsModel that picks the declared fields, and a GridProxyModel that sorts, filters, sets
 * captions and writes cells for the GridView. The current row is kept in step both ways: a row
 * chosen in the view moves the data set, and changes to the data set or source call
 * showCurrentRow, which is guarded against re-entry. applyColumns lays the columns out. Filters go
 * to the proxy or, in grid mode, into the SQL data set's own row filter. Footer summaries are
 * recomputed on a deferred timer.
 */
#include "widgets/DataGrid.h"

#include "db/DataSetModel.h"
#include "db/SqlDataSet.h"
#include "sysutils/Exception.h"
#include "widgets/DataSource.h"
#include "widgets/Failure.h"
#include "widgets/GridColumnsModel.h"
#include "widgets/GridFooter.h"
#include "widgets/GridHeader.h"
#include "widgets/GridProxyModel.h"
#include "widgets/GridView.h"
#include "widgets/RowIndicator.h"

#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace widgets {

namespace {

QString summaryText(double value)
{
    // A count is always whole and prints as, for example, "7"; a sum of 2.5 prints as "2.50".
    return value == std::trunc(value) ? QString::number(static_cast<qint64>(value)) : QString::number(value, 'f', 2);
}

} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent)
    , columnsModel_(new GridColumnsModel(this))
    , proxy_(new GridProxyModel(this))
    , view_(new GridView(this))
    , header_(new GridHeader(view_))
    , indicator_(new RowIndicator(view_))
    , footer_(new GridFooter(*view_, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    // Hidden until updateFooter finds a column with a summary.
    footer_->hide();

    view_->setHorizontalHeader(header_);
    view_->setVerticalHeader(indicator_);
    // Chain: DataSetModel, then the column model, then the proxy, then the view.
    proxy_->setSourceModel(columnsModel_);
    view_->setModel(proxy_);
    // Stays read-only until setEditable turns editing on.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setWordWrap(false);
    indicator_->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    // Sorted by nothing until the user clicks a header: the data set's order.
    header_->setSortIndicator(-1, Qt::AscendingOrder);
    view_->setSortingEnabled(true);
    // The proxy hands cell edits to writeCell, which writes them into the data set's field.
    proxy_->setCellWriter([this](int section, const QVariant& value) { return writeCell(section, value); });

    // After the headers have taken the reset.
    connect(proxy_, &QAbstractItemModel::modelReset, this, &DataGrid::modelReset);
    connect(header_, &QHeaderView::sortIndicatorChanged, this, &DataGrid::leaveGridMode);
    connect(header_, &GridHeader::filterChanged, this, &DataGrid::applyFilters);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::viewRowChosen);
    connect(view_, &QAbstractItemView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
    // Rows sorted, filtered, added or gone: the current row keeps its marker and stays in sight.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(proxy_, signal, this, &DataGrid::showCurrentRow);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &DataGrid::showCurrentRow);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(proxy_, signal, this, &DataGrid::updateFooter);
    connect(proxy_, &QAbstractItemModel::modelReset, this, &DataGrid::updateFooter);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &DataGrid::updateFooter);
    connect(proxy_, &QAbstractItemModel::dataChanged, this, &DataGrid::updateFooter);
}

// Gives the data set back its own row filter, so the grid's filter does not outlive the grid.
DataGrid::~DataGrid()
{
    if (dataSetFiltered_)
        filterDataSet({});
}

db::DataSet* DataGrid::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

void DataGrid::setDataSource(DataSource& source)
{
    // dataSet() still reads the old source here, so both disconnections must come before source_
    // is replaced.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    if (db::DataSet* rows = dataSet())
        disconnect(rows, nullptr, this, nullptr);
    source_ = &source;
    // With no data set, model_ stays null and the column model gets no source.
    delete model_;
    model_ = nullptr;
    if (db::DataSet* rows = source.dataSet()) {
        model_ = new db::DataSetModel(*rows, this);
        connect(model_, &db::DataSetModel::currentRowChanged, this, &DataGrid::showCurrentRow);
        // A vanishing row moves the view's current row: no choice of the user, nothing to move
        // the data set (which is still removing the row) to.
        connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { rowsVanishing_ = true; });
        connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { rowsVanishing_ = false; });
        // Before a post, an open cell editor is written first, and writeCellEditor rethrows a
        // refusal to the emitter.
        connect(rows, &db::DataSet::updateRecord, this, &DataGrid::writeCellEditor);
    }
    columnsModel_->setSourceModel(model_);
    columnsModel_->setDataSet(source.dataSet());
    connect(&source, &DataSource::recordChanged, this, &DataGrid::showCurrentRow);
    // Lays out the columns and marks the current row for the new model at once.
    modelReset();
}

GridColumn& DataGrid::addColumn(const QString& name, const QString& fieldName, const QString& caption)
{
    auto* column = new GridColumn(name, fieldName, caption, this);
    columns_ << column;
    // Each add hands the column model the full list of declared field names, in declaration order.
    QStringList fieldNames;
    for (const GridColumn* declared : std::as_const(columns_))
        fieldNames << declared->fieldName();
    columnsModel_->setFieldNames(fieldNames);
    // Any later change to the column, such as setFilterable, lays all columns out again.
    connect(column, &GridColumn::changed, this, &DataGrid::applyColumns);
    applyColumns();
    return *column;
}

void DataGrid::declareColumns(const std::function<void()>& declare)
{
    // A counter rather than a flag, so nested calls lay the columns out only when the outermost
    // call ends.
    ++columnsHeld_;
    try {
        declare();
    } catch (...) {
        --columnsHeld_;
        applyColumns();
        throw;
    }
    --columnsHeld_;
    applyColumns();
}

GridColumn* DataGrid::column(const QString& name) const
{
    // Matches the object name given to addColumn; with duplicate names the first added wins, and
    // nullptr means none matched.
    for (GridColumn* column : columns_) {
        if (column->objectName() == name)
            return column;
    }
    return nullptr;
}

void DataGrid::setCaptionLines(int lines)
{
    header_->setCaptionLines(lines);
}

void DataGrid::setFilterRow(const QString& prompt)
{
    header_->setFilterRow(prompt);
}

void DataGrid::setEmptyText(const QString& text)
{
    view_->setEmptyText(text);
}

void DataGrid::setGridMode(bool gridMode)
{
    if (gridMode_ == gridMode)
        return;
    gridMode_ = gridMode;
    // Reapplying moves the filter texts between the proxy and the data set to suit the new mode.
    applyFilters();
}

int DataGrid::sectionOf(const GridColumn& column) const
{
    return columnsModel_->columnOf(column.fieldName());
}

int DataGrid::dataSetRow(int viewRow) const
{
    // An out-of-range viewRow gives an invalid index, whose row is -1.
    return proxy_->mapToSource(proxy_->index(viewRow, 0)).row();
}

void DataGrid::modelReset()
{
    applyColumns();
    showCurrentRow();
}

void DataGrid::applyColumns()
{
    // declareColumns is still running; it calls again when it ends.
    if (columnsHeld_ > 0)
        return;
    const int sections = header_->count();
    QHash<int, QString> captions;
    QList<int> shown;
    for (const GridColumn* column : std::as_const(columns_)) {
        const int section = sectionOf(*column);
        // Callers treat a negative section as a column with no place in the model.
        if (section < 0)
            continue;
        captions.insert(section, column->caption());
        if (!column->isHidden())
            shown << section;
        header_->setFilterable(section, column->isFilterable());
        // Setting a delegate again reconnects it: only when it changed.
        if (view_->itemDelegateForColumn(section) != column->delegate())
            view_->setItemDelegateForColumn(section, column->delegate());
        // A column without its own width gets its caption's width plus 20 pixels: a caption 80
        // pixels wide gives a section of 100.
        const int width =
            column->width() > 0 ? column->width() : header_->fontMetrics().horizontalAdvance(column->caption()) + 20;
        header_->resizeSection(section, width);
    }
    proxy_->setCaptions(captions);
    // Any section that no shown declared column claims is hidden.
    for (int section = 0; section < sections; ++section)
        header_->setSectionHidden(section, !shown.contains(section));
    // Each shown section moves to its declaration position, so the third shown column ends at
    // visual index 2 and the hidden ones go after.
    for (int position = 0; position < shown.size(); ++position)
        header_->moveSection(header_->visualIndex(shown[position]), position);
    header_->fitCaptions();
    updateFooter();
}

void DataGrid::setEditable(bool editable)
{
    editable_ = editable;
    // SelectedClicked needs a click on a cell that is already selected; AnyKeyPressed starts
    // editing by typing.
    view_->setEditTriggers(editable ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    updateEditableRow();
}

void DataGrid::updateEditableRow()
{
    // Only the data set's current row can be edited, and only while the source edits or inserts
    // it; -1 makes no row editable.
    const bool editing = editable_ && source_ && source_->isEditing() && model_;
    proxy_->setEditableRow(editing ? model_->currentRow() : -1);
    if (!editing)
        view_->closeCellEditor();
}

bool DataGrid::writeCell(int section, const QVariant& value)
{
    db::DataSet* rows = dataSet();
    // Returning false makes the proxy refuse the value.
    if (!rows || !source_->isEditing())
        return false;
    try {
        // The section is taken as the data set's field index.
        db::Field& field = rows->field(section);
        // A ticked box stores "1", as the bound check box does, unless the field is a Boolean.
        if (value.typeId() == QMetaType::Bool && field.type() != db::FieldType::ftBoolean)
            field.setText(value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        else
            field.setValue(value);
        return true;
    } catch (const std::exception& error) {
        // While writeCellEditor commits before a post, the refusal is kept to be rethrown there;
        // otherwise its message is shown and the edit refused.
        if (keepRefusal_)
            refusal_ = std::current_exception();
        else
            showFailure(sysutils::messageOf(error));
    }
    return false;
}

void DataGrid::writeCellEditor()
{
    // No editor is open, so the post goes on.
    if (!view_->cellEditor())
        return;
    refusal_ = nullptr;
    keepRefusal_ = true;
    // The commit reaches writeCell through the proxy, which keeps any refusal instead of showing
    // it.
    view_->commitCellEditor();
    keepRefusal_ = false;
    // Rethrowing stops the post, and the editor stays open with the refused text; exchange clears
    // refusal_ before the throw.
    if (refusal_)
        std::rethrow_exception(std::exchange(refusal_, nullptr));
    view_->closeCellEditor();
}

void DataGrid::setColumnFilter(const QString& columnName, const QString& text)
{
    const GridColumn* named = column(columnName);
    const int section = named ? sectionOf(*named) : -1;
    // Unknown column names, and fields the model lacks, are ignored.
    if (section < 0)
        return;
    header_->setFilterText(section, text);
    applyFilters();
}

QString DataGrid::footerText(const QString& columnName) const
{
    const GridColumn* named = column(columnName);
    const int section = named ? sectionOf(*named) : -1;
    return section < 0 ? QString() : footer_->text(section);
}

void DataGrid::applyFilters()
{
    const QHash<int, QString> texts = header_->filterTexts();
    auto* sqlRows = qobject_cast<db::SqlDataSet*>(dataSet());
    // Grid mode filters in the data set only when it is an SqlDataSet; any other data set is
    // filtered by the proxy, as outside grid mode.
    if (gridMode_ && sqlRows) {
        QHash<QString, QString> byField;
        for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
            // An empty column of a field the data set lacks filters nothing.
            if (text.key() < sqlRows->fieldCount())
                byField.insert(sqlRows->field(text.key()).name(), text.value());
        }
        // The proxy drops its filters so that rows are not filtered twice.
        proxy_->setFilters({});
        filterDataSet(byField);
    } else {
        if (dataSetFiltered_)
            filterDataSet({});
        proxy_->setFilters(texts);
    }
}

void DataGrid::filterDataSet(const QHash<QString, QString>& filters)
{
    auto* sqlRows = qobject_cast<db::SqlDataSet*>(dataSet());
    // Nothing to do without an SQL data set, or when clearing a filter the grid never set.
    if (!sqlRows || (filters.isEmpty() && !dataSetFiltered_))
        return;
    // The data set's own filter is saved only on the first grid filter, so later filters wrap the
    // original filter rather than the grid's previous wrapper.
    if (!dataSetFiltered_)
        ownFilter_ = sqlRows->filterRecord;
    dataSetFiltered_ = !filters.isEmpty();
    if (dataSetFiltered_) {
        // Gone through for every row: a list, quicker to walk than a hash.
        const std::vector<std::pair<QString, QString>> list(filters.keyValueBegin(), filters.keyValueEnd());
        // A row must pass the data set's own filter first, then every column filter on the field's
        // text; a field not found rejects the row.
        sqlRows->filterRecord = [own = ownFilter_, list](db::DataSet& rows) {
            if (own && !own(rows))
                return false;
            for (const auto& [fieldName, filter] : list) {
                const db::Field* field = rows.findField(fieldName);
                if (!field || !GridProxyModel::passes(field->text(), filter))
                    return false;
            }
            return true;
        };
    } else {
        // The last grid filter cleared: the data set's own filter comes back.
        sqlRows->filterRecord = ownFilter_;
    }
    runGuarded([sqlRows] {
        // Rows still being edited are posted, and so read again; the others are filtered as held.
        if (sqlRows->state() == db::DataSetState::Browse)
            sqlRows->refilter();
        else
            sqlRows->refresh();
    });
}

void DataGrid::leaveGridMode()
{
    setGridMode(false);
}

void DataGrid::viewRowChosen(const QModelIndex& current)
{
    // Changes that showCurrentRow itself makes would loop back into the data set, so they are
    // skipped.
    if (showingCurrentRow_ || rowsVanishing_ || !current.isValid() || !model_)
        return;
    // Proxy row to data set row: after a sort, the view's row 0 may be data set row 5.
    const int row = proxy_->mapToSource(current).row();
    runGuarded([this, row] { model_->setCurrentRow(row); });
    // The view then follows wherever the data set actually ended up, even if the move was refused.
    showCurrentRow();
}

void DataGrid::showCurrentRow()
{
    // setCurrentIndex below fires currentRowChanged; this flag keeps viewRowChosen from acting on
    // it.
    if (showingCurrentRow_)
        return;
    showingCurrentRow_ = true;
    const int row = model_ ? model_->currentRow() : -1;
    // The current cell in the first column shown, so that scrolling to it keeps the left edge.
    const int column = header_->logicalIndex(header_->visualIndexAt(0));
    const QModelIndex shown =
        row < 0 ? QModelIndex() : proxy_->mapFromSource(columnsModel_->index(row, std::max(column, 0)));
    QItemSelectionModel* selection = view_->selectionModel();
    if (shown.isValid()) {
        selection->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->scrollTo(shown);
    } else {
        // No current row, or the current row is filtered out of the view: nothing is selected.
        selection->clear();
    }
    const db::DataSet* rows = dataSet();
    // Marks the view row, with the insert mark while the data set is inserting.
    indicator_->setMark(shown.isValid() ? shown.row() : -1, rows && rows->state() == db::DataSetState::Insert);
    // The editable row follows the current row.
    updateEditableRow();
    showingCurrentRow_ = false;
}

void DataGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Scrolling while hidden does nothing: the view had no size yet.
    showCurrentRow();
}

void DataGrid::updateFooter()
{
    // Many changes arrive together (a reset, a sort): sum once they are over.
    if (footerPending_)
        return;
    footerPending_ = true;
    // A zero timer runs once control returns to the event loop, once for all the changes that came
    // before it.
    QTimer::singleShot(0, this, [this] {
        footerPending_ = false;
        QHash<int, QString> texts;
        for (const GridColumn* column : std::as_const(columns_)) {
            const int section = sectionOf(*column);
            if (column->summary() == GridColumn::Summary::None || section < 0)
                continue;
            double sum = 0;
            int count = 0;
            for (int row = 0; row < proxy_->rowCount(); ++row) {
                // Sums the SortRole values over the rows the proxy shows, so rows that are
                // filtered out do not count.
                const QVariant value = proxy_->index(row, section).data(db::DataSetModel::SortRole);
                if (value.isNull() || !value.isValid())
                    continue;
                sum += value.toDouble();
                ++count;
            }
            // Count mode counts the non-null cells: three filled cells and one empty cell give
            // "3".
            texts.insert(section, summaryText(column->summary() == GridColumn::Summary::Sum ? sum : count));
        }
        footer_->setTexts(texts);
        // The footer shows only while some column has a summary.
        footer_->setVisible(!texts.isEmpty());
    });
}

} // namespace widgets
