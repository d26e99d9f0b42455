#pragma once

#include "ui/ErrorLogWindow.h"

#include <memory>

namespace Ui {
class TErrorLogForm;
}

// The error-text window: one failure text, which the user may save in a text file.
class TErrorLogForm : public ErrorLogWindow {
    Q_OBJECT

public:
    explicit TErrorLogForm(QWidget* parent = nullptr);
    ~TErrorLogForm() override;

    // Shows the text, every line break made CR LF, until the window closes.
    void Execute(const QString& Errors);

private:
    std::unique_ptr<Ui::TErrorLogForm> ui;
};

// Shows the failure text in a new error-text window and waits until it closes.
void ShowErrorLog(const QString& Errors);
