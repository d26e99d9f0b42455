#pragma once

#include "widgets/BoundControl.h"
#include "widgets/DateLineEdit.h"

namespace widgets {

// A date bound to a field: typed in the process-wide short date format, with or without its
// separators, or picked from a drop-down calendar; an empty text is an empty field, shown empty.
//
//     ui->dtDataArrivo->bind(dscOspite, "DataArrivo");
class BoundDateEdit : public DateLineEdit, public BoundControl {
    Q_OBJECT

public:
    explicit BoundDateEdit(QWidget* parent = nullptr);

protected:
    void showField(const db::Field* field) override;
    void writeField(db::Field& field) override;
    void setModifiable(bool modifiable) override;
    void pick(const QDate& date) override;
};

} // namespace widgets
