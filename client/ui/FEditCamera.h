#pragma once

#include "widgets/DataSource.h"
#include "widgets/RecordDialog.h"

#include <memory>

namespace Ui {
class TFrmEditCamera;
}

// The room dialog: edits the current row of the rooms table, which the rooms page shares.
// "Salva" stores it; every other way of closing discards the changes (a new row vanishes).
class TFrmEditCamera : public widgets::RecordDialog {
    Q_OBJECT

public:
    explicit TFrmEditCamera(QWidget* parent = nullptr);
    ~TFrmEditCamera() override;

    // Starts a new room.
    void InsertNewRecord();
    // Edits the current room (a new one when there is none).
    void EditRecord();
    // Starts a new room holding every value of the current one but its ID; nothing is stored.
    void InsertCopyRecord();

private:
    std::unique_ptr<Ui::TFrmEditCamera> ui;
    widgets::DataSource dscCamere;
    // The dialog put the rooms into edit or insert state.
    bool started = false;
};
