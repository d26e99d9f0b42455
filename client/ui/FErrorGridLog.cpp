#include "ui/FErrorGridLog.h"

#include "db/DataSetModel.h"
#include "ui/ErrorLogFiles.h"
#include "ui/ValidationColumns.h"
#include "ui_FErrorGridLog.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>

TErrorLogGridForm::TErrorLogGridForm(QWidget* parent)
    : ErrorLogWindow(parent)
    , ui(std::make_unique<Ui::TErrorLogGridForm>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setUpParts({ui->imIcon, ui->meLog, ui->bbExportToFile, ui->bbClose, ui->acExportToFile, ui->acClose});
    // About four lines of text; the grid takes the rest of the height.
    ui->meLog->setFixedHeight(ui->meLog->fontMetrics().lineSpacing() * 4 + 2 * ui->meLog->frameWidth() + 8);
    ui->cxGrid1->horizontalHeader()->setHighlightSections(false);
    ui->cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->cxGrid1->verticalHeader()->setDefaultSectionSize(ui->cxGrid1->fontMetrics().height() + 6);
    connect(ui->cxGrid1, &QAbstractItemView::activated, this, &TErrorLogGridForm::showWholeError);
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
    columns_ = new ValidationColumns(new db::DataSetModel(LogData, this), LogData, this);
    ui->cxGrid1->setModel(columns_);
    ui->cxGrid1->setColumnWidth(0, 139);
    ui->cxGrid1->setColumnWidth(1, 326);
}

void TErrorLogGridForm::exportFiles(const QString& fileName)
{
    ErrorLogWindow::exportFiles(fileName);
    if (!columns_)
        return;
    QStringList headings;
    for (int column = 0; column < columns_->columnCount(); ++column)
        headings << columns_->headerData(column, Qt::Horizontal).toString();
    QList<QStringList> rows;
    for (int row = 0; row < columns_->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columns_->columnCount(); ++column)
            cells << columns_->index(row, column).data(ValidationColumns::WholeTextRole).toString();
        rows << cells;
    }
    SaveGridText(GridFileName(fileName), headings, rows);
}

// The grid shows a finding's first line; the whole text opens below its cell.
void TErrorLogGridForm::showWholeError(const QModelIndex& index)
{
    if (index.column() != 1)
        return;
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("meValidazione"));
    memo->setWindowFlags(Qt::Popup);
    memo->setAttribute(Qt::WA_DeleteOnClose);
    memo->setReadOnly(true);
    memo->setPlainText(index.data(ValidationColumns::WholeTextRole).toString());
    const QRect cell = ui->cxGrid1->visualRect(index);
    memo->setGeometry(QRect(ui->cxGrid1->viewport()->mapToGlobal(cell.bottomLeft()), QSize(cell.width(), 120)));
    memo->show();
}

void ShowErrorLogGrid(const QString& Errors, db::DataSet* LogData, qint64 Ricevuta)
{
    TErrorLogGridForm form;
    form.SetLog(Errors, Ricevuta);
    if (LogData)
        form.SetLogData(*LogData);
    form.exec();
}
