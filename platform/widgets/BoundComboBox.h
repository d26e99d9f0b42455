#pragma once

#include "widgets/BoundControl.h"

#include <QComboBox>

namespace widgets {

// What the pick list and the lookup list share: the user may open or scroll the list only
// while the data source takes changes, and a choice is written at once.
class BoundComboBox : public QComboBox, public BoundControl {
    Q_OBJECT

public:
    void showPopup() override;

protected:
    explicit BoundComboBox(QWidget* parent);

    // The item showing the field's value, -1 for none.
    virtual int itemOf(const db::Field& field) const = 0;
    // Writes the chosen item (or -1) into the field.
    virtual void writeItem(db::Field& field, int item) = 0;

    void showField(const db::Field* field) override;
    void writeField(db::Field& field) override;
    void setModifiable(bool) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The user chose an item: it is written into the field at once.
    void chosen(int item);
};

} // namespace widgets
