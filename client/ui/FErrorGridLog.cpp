/*
 * Implements the error window with a grid. The text box shows the error text, with a receipt line
 * when there is a receipt. The grid shows a log data set through DataSource1 in an identifier
 * column and a finding column. Double-clicking a finding opens its whole text in a pop-up. Export
 * writes the text file through the shared window, then a second file beside it holding both grid
 * columns. ShowErrorLogGrid builds the window on the stack, fills it and runs it modally.
 */
#include "ui/FErrorGridLog.h"

#include "ui/ErrorLogFiles.h"
#include "ui_FErrorGridLog.h"
#include "widgets/GridView.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// These are the grid column names and the data set fields behind them; the constructor, the export
// and the pop-up all look them up by these names.
const QString identifierColumn = QStringLiteral("colCodiceIdentificativo");
const QString identifierField = QStringLiteral("CodiceIdentificativo");
const QString findingColumn = QStringLiteral("colValidazione");
const QString findingField = QStringLiteral("Validazione");

} // namespace

TErrorLogGridForm::TErrorLogGridForm(QWidget* parent)
    : ErrorLogWindow(parent)
    , ui(std::make_unique<Ui::TErrorLogGridForm>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setUpParts({ui->imIcon, ui->meLog, ui->bbExportToFile, ui->bbClose, ui->acExportToFile, ui->acClose});
    // About four lines of text; the grid takes the rest of the height.
    ui->meLog->setFixedHeight(ui->meLog->fontMetrics().lineSpacing() * 4 + 2 * ui->meLog->frameWidth() + 8);
    ui->cxGrid1->addColumn(identifierColumn, identifierField, identifierField).setWidth(139);
    ui->cxGrid1->addColumn(findingColumn, findingField, QStringLiteral("Errore")).setWidth(326).setMemo(true);
    connect(ui->cxGrid1->view(), &QAbstractItemView::doubleClicked, this, &TErrorLogGridForm::showWholeError);
    // primaryScreen can be null when no screen is attached; the window then keeps its default
    // place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
}

TErrorLogGridForm::~TErrorLogGridForm() = default;

void TErrorLogGridForm::SetLog(const QString& Errors, qint64 Ricevuta)
{
    setLogText(ErrorTextWithReceipt(Errors, Ricevuta));
}

void TErrorLogGridForm::SetLogData(db::DataSet& LogData)
{
    DataSource1.setDataSet(&LogData);
    ui->cxGrid1->setDataSource(DataSource1);
}

void TErrorLogGridForm::exportFiles(const QString& fileName)
{
    ErrorLogWindow::exportFiles(fileName);
    // With no log data set, only the text file is written.
    const db::DataSet* table = DataSource1.dataSet();
    if (!table)
        return;
    // The whole value of each cell, in the order the grid shows the rows.
    QStringList headings;
    QList<const db::Field*> fields;
    for (const QString& name : {identifierColumn, findingColumn}) {
        const widgets::GridColumn* column = ui->cxGrid1->column(name);
        headings << column->caption();
        // findField gives null for a field the data set lacks, and that column's cells are then
        // written empty.
        fields << table->findField(column->fieldName());
    }
    const QAbstractItemModel* shown = ui->cxGrid1->view()->model();
    QList<QStringList> rows;
    // Each cell is read at the field's index as the model column, so the view's model must keep
    // the data set's column order.
    for (int row = 0; row < shown->rowCount(); ++row) {
        QStringList cells;
        for (const db::Field* field : fields)
            cells << (field ? shown->index(row, field->index()).data().toString() : QString());
        rows << cells;
    }
    // The grid is written after the text file, so a failure on the text leaves no grid file.
    // errors.txt gives errors_grid.txt.
    SaveGridText(GridFileName(fileName), headings, rows);
}

// The grid shows a finding's first line; the whole text opens below its cell. The text sits
// in a pop-up frame, which takes what the text leaves (Esc, a click outside) and closes.
void TErrorLogGridForm::showWholeError(const QModelIndex& index)
{
    const db::Field* finding = DataSource1.field(findingField);
    // Double clicks on other columns open nothing, and so do clicks when the data set has no
    // finding field.
    if (!finding || index.column() != finding->index())
        return;
    auto* popup = new QFrame(this, Qt::Popup);
    // Deleted on close, so each double click builds a fresh pop-up and none pile up.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* memo = new QPlainTextEdit(popup);
    memo->setObjectName(QStringLiteral("meValidazione"));
    memo->setReadOnly(true);
    memo->setPlainText(index.data().toString());
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    const QWidget* rows = ui->cxGrid1->view()->viewport();
    const QRect cell = ui->cxGrid1->view()->visualRect(index);
    // Placed just under the cell in screen coordinates, as wide as the cell and 120 pixels high.
    QRect place(rows->mapToGlobal(cell.bottomLeft()), QSize(cell.width(), 120));
    // Above the cell when there is no room below it.
    if (const QScreen* screen = rows->screen(); screen && place.bottom() > screen->availableGeometry().bottom())
        place.moveBottom(rows->mapToGlobal(cell.topLeft()).y() - 1);
    popup->setGeometry(place);
    popup->show();
    // Focus goes to the text, so the keys scroll and select it at once.
    memo->setFocus();
}

void ShowErrorLogGrid(const QString& Errors, db::DataSet* LogData, qint64 Ricevuta)
{
    // exec blocks until the window closes, and the window is destroyed on return. LogData must
    // outlive the call; when it is null, SetLogData is never called.
    TErrorLogGridForm form;
    form.SetLog(Errors, Ricevuta);
    if (LogData)
        form.SetLogData(*LogData);
    form.exec();
}
