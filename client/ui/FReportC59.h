#pragma once

#include "sysutils/DateTime.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TReportC59Form;
}

// Prints the ISTAT C/59 form of a past day with its progressive number, and keeps the number
// it printed as the counter "ReportC59Num". Opens on yesterday and the counter's next number.
class TReportC59Form : public QDialog {
    Q_OBJECT

public:
    explicit TReportC59Form(QWidget* parent = nullptr);
    ~TReportC59Form() override;

    sysutils::DateTime Day() const;
    int Number() const;

private:
    // Leaving the number edit: a whole number typed there becomes the number (within its
    // range), anything else gives way to the number as it was.
    void edNumberExit();
    // Refuses today and later days; prints through both engines; stores the counter only
    // after a print that did not fail, then closes.
    void btPrintClick();

    std::unique_ptr<Ui::TReportC59Form> ui;
};
