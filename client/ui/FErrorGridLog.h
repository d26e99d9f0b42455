#pragma once

#include "ui/ErrorLogWindow.h"
#include "widgets/DataSource.h"

#include <memory>

namespace Ui {
class TErrorLogGridForm;
}

namespace db {
class DataSet;
}

// The error-grid window: the answer of a guest send that the server refused, with the
// server's validation table; the export writes the text and, beside it, the grid.
class TErrorLogGridForm : public ErrorLogWindow {
    Q_OBJECT

public:
    explicit TErrorLogGridForm(QWidget* parent = nullptr);
    ~TErrorLogGridForm() override;

    // The text as given, below the receipt line when there is a receipt.
    void SetLog(const QString& Errors, qint64 Ricevuta);
    // Shows the identifier and the server's finding of each row; the table is only read.
    void SetLogData(db::DataSet& LogData);

protected:
    void exportFiles(const QString& fileName) override;

private:
    void showWholeError(const QModelIndex& index);

    std::unique_ptr<Ui::TErrorLogGridForm> ui;
    widgets::DataSource DataSource1;
};

// Shows a refused send in a new error-grid window and waits until it closes. LogData may be
// nullptr: the grid then stays empty and the export writes the text alone.
void ShowErrorLogGrid(const QString& Errors, db::DataSet* LogData, qint64 Ricevuta);
