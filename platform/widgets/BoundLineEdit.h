#pragma once

#include "widgets/BoundControl.h"

#include <QLineEdit>

namespace widgets {

// A text edit bound to a field (promote a QLineEdit to it in Designer); with echo mode
// Password it is the masked password edit. Read-only while the data source refuses changes.
// Unless the design limits the length, a text field's size does.
//
//     ui->edCognome->bind(dscOspite, "Cognome");
class BoundLineEdit : public QLineEdit, public BoundControl {
    Q_OBJECT

public:
    explicit BoundLineEdit(QWidget* parent = nullptr);

protected:
    void showField(const db::Field* field) override;
    void writeField(db::Field& field) override;
    void setModifiable(bool modifiable) override;
};

} // namespace widgets
