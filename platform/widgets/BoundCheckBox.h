#pragma once

#include "widgets/BoundControl.h"

#include <QCheckBox>

namespace widgets {

// A flag bound to a field: ticked stores "1", unticked "0" (a Boolean field stores true and
// false); an empty field shows unticked; the Delete key empties the field. A click writes at
// once.
//
//     ui->cxDBCheckBox1->bind(dscOspite, "TASSA_DI_SOGGIORNO");
class BoundCheckBox : public QCheckBox, public BoundControl {
    Q_OBJECT

public:
    explicit BoundCheckBox(QWidget* parent = nullptr);

protected:
    void showField(const db::Field* field) override;
    void writeField(db::Field& field) override;
    void setModifiable(bool) override {}
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Delete was pressed: the field is emptied rather than ticked or unticked.
    bool emptying_ = false;
};

} // namespace widgets
