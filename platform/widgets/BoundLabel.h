#pragma once

#include "widgets/BoundControl.h"

#include <QLabel>

namespace widgets {

// A field's text shown as a label, never changed by the user.
//
//     ui->DBEdit3->bind(dscCamere, "CAMERA_TIPO");
class BoundLabel : public QLabel, public BoundControl {
    Q_OBJECT

public:
    explicit BoundLabel(QWidget* parent = nullptr);

protected:
    void showField(const db::Field* field) override;
    void writeField(db::Field&) override {}
    void setModifiable(bool) override {}
};

} // namespace widgets
