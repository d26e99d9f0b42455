#pragma once

#include "widgets/BoundLineEdit.h"

namespace widgets {

// A money amount bound to a field: two decimals after a comma, right-aligned; either a
// comma or a point typed is the decimal point; an empty text empties the field.
//
//     ui->EdPrezzoPranzo->bind(dscPrezzi, "IMP_PRANZO");
class BoundCurrencyEdit : public BoundLineEdit {
    Q_OBJECT

public:
    explicit BoundCurrencyEdit(QWidget* parent = nullptr);

protected:
    void showField(const db::Field* field) override;
    void writeField(db::Field& field) override;
};

} // namespace widgets
