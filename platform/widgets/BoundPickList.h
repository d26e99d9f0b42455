#pragma once

#include "widgets/BoundComboBox.h"

namespace widgets {

// A fixed list of texts (the combo box's items, given in Designer) bound to a field that
// stores the chosen text; a stored text not in the list shows no item.
//
//     ui->cbMezzoTrasporto->bind(dscOspite, "Mezzo");
class BoundPickList : public BoundComboBox {
    Q_OBJECT

public:
    explicit BoundPickList(QWidget* parent = nullptr);

protected:
    int itemOf(const db::Field& field) const override;
    void writeItem(db::Field& field, int item) override;
};

} // namespace widgets
